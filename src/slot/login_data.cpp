/*
 * Unpacks the server's reply into plain values. The reads follow the order and widths of the
 * packet's fields, so moving or resizing one shifts everything after it. LoginData::read hands the
 * middle of its reply to Rates::read, which also refreshes the shared CWinRatio.
 */
#include "slot/login_data.h"

#include "core/win_ratio.h"
#include "net/packet.h"

namespace slot {

std::optional<Rates> Rates::read(CPacketData& reply) {
    // Braces guarantee that the reads run from left to right; parentheses would not.
    const Rates rates{{reply.ReadInt(), reply.ReadInt()}, reply.ReadInt(), reply.ReadInt()};
    // Filled in as a copy, and stored only once the reply proves complete.
    CWinRatio record = *CWinRatio::sharedInstance();
    record.m_TargetPayout = reply.ReadInt();
    record.m_TargetPayout2 = reply.ReadShortInt();
    record.m_MinSpinCount = reply.ReadShortInt();
    record.m_MinSpinCount2 = reply.ReadShortInt();
    record.m_RatioWeight = reply.ReadShortInt();
    record.m_BoostRatio = reply.ReadShortInt();
    if (!reply.ok()) return std::nullopt;
    *CWinRatio::sharedInstance() = record;
    return rates;
}

std::optional<LoginData> LoginData::read(CPacketData& reply) {
    LoginData login;
    login.roomIdx = static_cast<int>(reply.ReadBigInt());
    login.baseBet = reply.ReadBigInt();
    login.jackpotMoney = reply.ReadBigInt();
    // Still read, to keep the following fields in step.
    reply.ReadTinyInt();  // unused
    login.roomOption = reply.ReadTinyInt();
    login.roomOption2 = reply.ReadTinyInt();
    login.roomValue = reply.ReadBigInt();
    login.jackpotDivisor = reply.ReadInt();
    login.jackpotCheckValue = reply.ReadBigInt();
    login.jackpotCheckTotal = reply.ReadBigInt();
    login.rates = Rates::read(reply).value_or(Rates{});
    login.boostBalance = reply.ReadBigInt();
    // With another count the tiers stay at zero.
    if (reply.ReadShortInt() == kJackpotTiers) {
        for (Money& tier : login.multiJackpotTiers) tier = reply.ReadBigInt();
    }
    if (!reply.ok()) return std::nullopt;
    return login;
}

}  // namespace slot
