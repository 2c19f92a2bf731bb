/*
 * Reports slot play to the server and keeps the player's m_ServerCoin in step with what is
 * reported. SlotSetTotalResult and SlotJackPotMoney build a packet, change the balance by the
 * amounts in it and queue it; for spins, book also feeds the win ratio and the local journal.
 * SlotSetTotalResult and SlotExit first check that the entry belongs to the current machine. The
 * other methods queue requests for machines, events and bonuses and leave m_ServerCoin alone.
 */
#include <algorithm>

#include "core/local_storage.h"
#include "core/win_ratio.h"
#include "net/requests/common.h"

using namespace net;

namespace {

constexpr ShortInt kSlotKind{core::kSlotGame};

// Compares positions in the enum, so the modes between these two count as well. Reordering
// SpinMode, or adding a mode in between, changes which spins cost a bet.
bool isPaidByEvent(SpinMode mode) {
    return mode >= SpinMode::SuperFreeSpin && mode <= SpinMode::CustomFreeSpinFeature;
}

// The bet and the win of a spin are booked from separate reports. From 1000 coins, a bet of 100
// leaves 900, and a later win report of 250 makes it 1150.
void book(const SpinReport& spin) {
    if (spin.kind == ReportKind::Win) {
        player().m_ServerCoin += spin.win;
        CWinRatio::sharedInstance()->Slot_RecordInOut(0, spin.win);
    } else {
        // An event spin leaves the balance alone, but its bet is still recorded in the win ratio
        // below.
        if (!isPaidByEvent(spin.mode)) player().m_ServerCoin -= spin.bet;
        CWinRatio::sharedInstance()->Slot_RecordInOut(spin.bet, 0);
    }
    // Comes after the change, so the journal that CheckLocalStorage later compares includes this
    // report.
    CLocalStorage::sharedInstance()->SetBalance(core::kSlotGame, spin.gameType, player().m_ServerCoin);
}

}  // namespace

bool CGameNetwork::SlotLogin(int room, int gameType, Reply reply) {
    // Sends m_Coin, the player's own balance, and not the m_ServerCoin that the reports below
    // adjust.
    return enqueue(request(Command::SlotLogin, reply, kSlotKind, Int{room}, TinyInt{gameType},
                           BigInt{player().m_Coin}, storeType()));
}

bool CGameNetwork::SlotExit(int room, Money coin, int entry, Reply reply) {
    if (!isCurrentMachine(entry)) return false;
    return enqueue(request(Command::SlotExit, reply, kSlotKind, Int{room}, BigInt{coin}));
}

bool CGameNetwork::SlotHeartBeat(int value, int flag, Reply reply) {
    return enqueue(request(Command::SlotHeartBeat, reply, Int{value}, TinyInt{flag}));
}

bool CGameNetwork::SlotSetTotalResult(const SpinReport& spin, Reply reply) {
    if (!isCurrentMachine(spin.entry)) return false;
    PacketPtr packet =
        request(Command::SlotResult, reply, kSlotKind, storeType(), Int{spin.room}, BigInt{spin.bet},
                BigInt{spin.win}, TinyInt{spin.gameType}, TinyInt{static_cast<int>(spin.mode)},
                TinyInt{spin.jackpotRate}, TinyInt{0}, TinyInt{spin.betLevel},
                TinyInt{static_cast<int>(spin.kind)}, Int{spin.eventIdx});
    // Depends on the kind of report alone, and must be set while the packet is still owned here.
    packet->m_NoResend = spin.kind == ReportKind::Win;
    // Stands after the entry check, so a report for a machine that is no longer current changes
    // neither the balance nor the win ratio nor the journal.
    book(spin);
    return enqueue(std::move(packet));
}

bool CGameNetwork::SlotJackPotMoney(const JackpotReport& jackpot, Reply reply) {
    // The capped pot is used both for the balance and in the packet, so the two agree. With a win
    // of 5000, a pot of 900 and a maximum of 600, 5600 coins are added and 600 is sent as the pot.
    const Money paidPot = std::min<Money>(jackpot.myPot, player().m_SlotMyPotMax);
    player().m_ServerCoin += jackpot.win + paidPot;
    PacketPtr packet = request(Command::SlotJackpot, reply, BigInt{jackpot.room}, TinyInt{jackpot.gameType},
                               BigInt{jackpot.win}, BigInt{paidPot}, String{jackpot.code},
                               TinyInt{jackpot.duringParty}, storeType());
    // The tier is written only when there is one. It has to stay last, since a field missing from
    // the middle would shift those after it.
    if (jackpot.tier != kNoJackpotTier) packet->WriteTinyInt(jackpot.tier);
    return enqueue(std::move(packet));
}

bool CGameNetwork::RequestIndividualSlotBoost() {
    return replaceQueued(
        request(Command::IndividualSlotBoost, {this, &CGameNetwork::OnRequestIndividualSlotBoost}));
}

void CGameNetwork::OnRequestIndividualSlotBoost(CPacketData& packet) {
    player().m_IndividualBoostSpins = packet.ReadInt();
    player().m_IndividualBoostRatio1 = packet.ReadInt();
    player().m_IndividualBoostRatio2 = packet.ReadInt();
}

bool CGameNetwork::GetCustomFreeSpinEvent(int gameType, int value2, int value3, Reply reply) {
    return enqueue(request(Command::CustomFreeSpinEvent, reply, Int{gameType}, Int{value2}, Int{value3}));
}

bool CGameNetwork::CheckCustomFreeSpinEvent(Reply reply) {
    return enqueue(request(Command::CheckCustomFreeSpinEvent, reply));
}

bool CGameNetwork::ExitCustomFreeSpinEvent() {
    return enqueue(request(Command::ExitCustomFreeSpinEvent, {}));
}

bool CGameNetwork::GetSuperFreeSpinEvent(Reply reply) {
    return replaceQueued(request(Command::SuperFreeSpinEvent, reply));
}

// Names the event to leave, while ExitCustomFreeSpinEvent sends no index.
bool CGameNetwork::ExitSuperFreeSpinEvent(int eventIdx) {
    return enqueue(request(Command::ExitSuperFreeSpinEvent, {}, Int{eventIdx}));
}

bool CGameNetwork::SpecialBonusChipInfo(int room, int gameType, Reply reply) {
    // The width of a field depends on the command: the room is a TinyInt here, an Int in SlotLogin
    // and a BigInt in SlotJackPotMoney. A field list copied from another method would change the
    // layout.
    return replaceQueued(request(Command::SpecialBonusChipInfo, reply, TinyInt{room}, TinyInt{gameType}));
}

bool CGameNetwork::OnGetSpecialBonusChip(Reply reply) {
    return replaceQueued(request(Command::SpecialBonusChip, reply, storeType()));
}

bool CGameNetwork::OnGetGamingVoucher(Money voucher, Money balance, Reply reply) {
    // Voucher and balance have the same type, so swapping them would still compile; the store type
    // goes between them.
    return replaceQueued(
        request(Command::GamingVoucher, reply, BigInt{voucher}, storeType(), BigInt{balance}));
}

bool CGameNetwork::GetMachineList(int kind, int gameType, Reply reply) {
    return replaceQueued(request(Command::MachineList, reply, TinyInt{kind}, TinyInt{gameType}));
}

bool CGameNetwork::GetMachineListExt(int kind, int gameType, Reply reply) {
    return replaceQueued(request(Command::MachineListExt, reply, TinyInt{kind}, TinyInt{gameType}));
}

bool CGameNetwork::GetVIPMachineInfo(int gameType, Reply reply) {
    // The game type is an Int here but a TinyInt in the two machine list requests.
    return replaceQueued(request(Command::VipMachineInfo, reply, Int{gameType}));
}

bool CGameNetwork::GetVIPLobbySlotTypes(Reply reply) {
    return replaceQueued(request(Command::VipLobbySlotTypes, reply, storeType()));
}

bool CGameNetwork::GetSlotPopularSortOrder(Reply reply) {
    return enqueue(request(Command::SlotPopularSortOrder, reply, storeType()));
}

bool CGameNetwork::GetJackpotInfo(Reply reply) { return replaceQueued(request(Command::JackpotInfo, reply)); }
