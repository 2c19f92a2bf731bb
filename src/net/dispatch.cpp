// What happens to a reply: the commands that the connection handles itself, the error codes and the resends.
#include "net/bridges/ios_module.h"
#include "net/requests/common.h"
#include "net/socket.h"

using namespace net;

namespace {

enum ReplyError {
    kRefused = 13,  // what was asked is not allowed
    kMachineOccupied = 20,
    kRestrictedCountry = 31,
    kPlayingElsewhere = 32,
    kDuplicateLogin = 44,
    kMaintenance = 50,
};

constexpr int kMaxResends = 3;
constexpr int64_t kSlowReplyMs = 1000;

// The game's rules refusing a request, which is worth a web-log record only when it was slow.
bool isRoutineError(int code) { return code >= 10 && code <= 29; }

void onCoinAdd(CPacketData& packet) {
    const Money amount = packet.ReadBigInt();
    engine::logInfo("CGameNetwork::OnDataReady() / ------------ADD COIN : %" PRId64, amount);
    if (amount > 0) creditConfirmed(amount);
}

void onRevisionCoin(CPacketData& packet) {
    packet.ReadBigInt();
    engine::logInfo("CGameNetwork::OnDataReady() / serverLastUpdateTime OK : %d", packet.ok());
    packet.ReadBigInt();
    engine::logInfo("CGameNetwork::OnDataReady() / serverTimeStamp : %d", packet.ok());
    const int64_t revision = packet.ReadBigInt();
    const int64_t resultSeconds = packet.ReadBigInt();
    if (!packet.complete()) return;

    setRevision(revision, resultSeconds);
    advanceResultSeq();
    engine::logInfo("CGameNetwork::OnDataReady() / Server Revision OK : %" PRId64 ", %" PRId64, revision,
                    resultSeconds);
}

}  // namespace

void CGameNetwork::OnDataReady() {
    engine::logInfo("CGameNetwork::OnDataReady()");
    const std::optional<Bytes> frame = m_Socket->takeReply();
    if (!frame || !m_CurrentPacket) return;

    // Held here, so that a handler may cancel, clear or reconnect while it reads the packet.
    PacketPtr packet = std::move(m_CurrentPacket);
    if (!packet->ReceiveData(*frame)) return handleMalformed(std::move(packet));
    if (packet->errorCode() != 0) return handleError(std::move(packet));
    m_ResendCount = 0;
    handleBuiltIn(*packet);
}

void CGameNetwork::handleBuiltIn(CPacketData& packet) {
    switch (packet.command()) {
        case Command::LogOut:
            engine::logInfo("CGameNetwork::OnDataReady() / Logout");
            OnClearDataPacket();
            return InitSocket();
        case Command::HeartBeat: return onHeartBeat(packet);
        case Command::CoinAdd: return onCoinAdd(packet);
        case Command::RevisionCoin: return onRevisionCoin(packet);
        default: return;
    }
}

void CGameNetwork::handleMalformed(PacketPtr packet) {
    engine::logError("CGameNetwork::OnDataReady() / receive data - false.");
    m_ResendCount = 0;
    noteUnconfirmed(*packet);
    // Nothing tells where the next frame starts. A login is not tried again: it would only meet the same.
    if (m_LoggedIn) reconnect();
}

void CGameNetwork::handleError(PacketPtr packet) {
    engine::logError("CGameNetwork::OnDataReady() / Receive Error - %d / command : %d", packet->errorCode(),
                     number(packet->replyCommand()));
    const int resends = std::exchange(m_ResendCount, 0);
    switch (packet->errorCode()) {
        case kMachineOccupied: return showNotice(Notice::MachineOccupied);
        case kMaintenance: return showNotice(Notice::Maintenance);
        case kRestrictedCountry: return core::post("USER_POPUP_RESTRICTED_COUNTRY");
        case kPlayingElsewhere: return core::post("USER_POPUP_DUPLICATE_ALERT");
        case kDuplicateLogin:
            return packet->reply().handlesFailure() ? packet->reply().fail(*packet)
                                                    : core::post("USER_LOGIN_DUPLICATE");
    }
    if (resends == kMaxResends) return giveUp(*packet);

    m_ResendCount = resends + 1;
    engine::logInfo("ReSend PacketNumber:%d", m_PacketNumber);
    SendData(std::move(packet));
}

void CGameNetwork::giveUp(CPacketData& packet) {
    noteUnconfirmed(packet);
    const bool signInRefused = packet.command() == net::Command::Login && packet.errorCode() == kRefused &&
                               !player().m_IsSingleLogin;
    if (packet.reply().handlesFailure()) {
        packet.reply().fail(packet);
    } else if (signInRefused) {
        // Not the network: told that it was, the player would try again in vain.
        core::post("USER_LOGIN_REFUSED");
    } else if (!player().m_AllowDuplicate) {
        core::post("USER_POPUP_DISCONNECTION");
    }

    const int64_t latency = nowMs() - packet.m_SendTime;
    if (latency > kSlowReplyMs || !isRoutineError(packet.errorCode())) {
        CIOSModule::sendCommonLog("", "", player().m_UserId, std::to_string(number(packet.replyCommand())),
                                  std::to_string(packet.errorCode()), std::to_string(latency));
    }
    engine::logInfo("error 3 over");
}

void CGameNetwork::showPopup(Popup popup, int variant) {
    if (m_presenter) m_presenter->showPopup(popup, variant);
}

void CGameNetwork::showNotice(Notice notice) {
    if (m_presenter) m_presenter->showNotice(notice);
}
