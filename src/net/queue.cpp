// The request queue: what leaves next, the batching of spin reports, the time-outs and the heartbeat.
#include <algorithm>
#include <array>

#include "net/requests/common.h"
#include "net/socket.h"

using namespace net;

namespace {

constexpr int64_t kReplyTimeOutMs = 8'000;
constexpr int64_t kDelayedReplyTimeOutMs = 24'000;
constexpr int64_t kTimeOutCheckMs = 1'000;
constexpr int64_t kHeartbeatMs = 30'000;
constexpr int kMaxCountedTimeOuts = 3;

// Requests that are given up when they keep timing out. Any other is sent until it is answered.
constexpr std::array kCountedCommands{Command::CheckBeforePurchase, Command::JackpotPartyInfo,
                                      Command::SuperFreeSpinEvent,  Command::SpinathonLive,
                                      Command::SpinathonHistory,    Command::MessageCount,
                                      Command::FanpageLike,         Command::JackpotInfo,
                                      Command::FriendRequestList,   Command{2045},
                                      Command::SpecialOffer,        Command{2104},
                                      Command::SeasonOffer};

// Requests that tell the server of chips which have already moved on the device.
constexpr std::array kChipReports{Command::SlotResult,        Command::SlotResultBatch,
                                  Command::SlotJackpot,       Command::VideoPokerResult,
                                  Command::VideoPokerJackpot, Command::VideoPokerMyPot};

constexpr size_t kMaxBatchSize = 50;
// The user index, game kind and store type, which a batch states once for all its reports.
constexpr size_t kSharedReportFields = 8 + 2 + 1;

bool isAmong(Command command, std::span<const Command> commands) {
    return std::ranges::find(commands, command) != commands.end();
}

auto carries(Command command) {
    return [command](const PacketPtr& packet) { return packet && packet->command() == command; };
}

}  // namespace

bool CGameNetwork::enqueue(PacketPtr packet) {
    m_PacketQueue.push_back(std::move(packet));
    return true;
}

bool CGameNetwork::replaceQueued(PacketPtr packet) {
    DeleteQueueRequest(packet->command());
    return enqueue(std::move(packet));
}

// A request that states the balance must reach the server before a purchase changes it there.
bool CGameNetwork::replaceAheadOfPurchase(PacketPtr packet) {
    if (!CheckQueueRequest(Command::UpdatePurchase)) return replaceQueued(std::move(packet));
    DeleteQueueRequest(packet->command());
    m_PacketQueue.push_front(std::move(packet));
    return true;
}

void CGameNetwork::DeleteQueueRequest(Command command) {
    if (m_PacketQueue.empty()) return;
    engine::logInfo("CGameNetwork::DeleteQueueRequest(%d)", number(command));
    // The handlers are let go last: what they captured may use the queue as it is destroyed.
    std::vector<Reply> silenced;
    for (const PacketPtr& packet : m_PacketQueue) {
        if (packet->command() == command) silenced.push_back(packet->takeReply());
    }
    std::erase_if(m_PacketQueue, carries(command));
}

bool CGameNetwork::CheckQueueRequest(Command command) const {
    return std::ranges::any_of(m_PacketQueue, carries(command));
}

bool CGameNetwork::isInFlight(Command command) const { return carries(command)(m_CurrentPacket); }

void CGameNetwork::OnClearDataPacket() {
    restartHeartbeat();
    m_ResendCount = 0;
    // Both are emptied before the first failure handler runs, which may queue or clear again.
    const PacketPtr inFlight = std::move(m_CurrentPacket);
    for (PacketPtr& packet : std::exchange(m_PacketQueue, {})) packet.reset();
}

void CGameNetwork::OnClearDataPacketIndex(Command command) {
    if (isInFlight(command)) CleanCurrentPacket();
}

void CGameNetwork::CancelRequest(Command command) {
    DeleteQueueRequest(command);
    OnClearDataPacketIndex(command);
}

void CGameNetwork::CleanCurrentPacket() {
    engine::logInfo("CGameNetwork::CleanCurrentPacket() / RELEASE");
    m_ResendCount = 0;
    m_CurrentPacket.reset();
}

void CGameNetwork::noteUnconfirmed(const CPacketData& packet) {
    if (isAmong(packet.command(), kChipReports)) m_balanceInDoubt = true;
}

// Takes the packet in flight back: it goes to the end of the queue, unless it must not be sent twice.
void CGameNetwork::recallCurrentPacket() {
    PacketPtr packet = std::move(m_CurrentPacket);
    if (!packet) return;
    m_ResendCount = 0;
    noteUnconfirmed(*packet);
    // A balance that falls behind later reports is out of date when it arrives.
    if (packet->command() == Command::RevisionCoin && !m_PacketQueue.empty()) m_balanceInDoubt = true;
    if (!packet->m_NoResend && packet->command() != Command::NeverResent) enqueue(std::move(packet));
}

void CGameNetwork::SendHeartBeat() {
    replaceQueued(request(Command::HeartBeat, {}));
    engine::logInfo("Send HeartBeat1");
}

void CGameNetwork::restartHeartbeat() { m_LastSendTime = nowMs(); }

void CGameNetwork::ResetHeartbeatTick() { m_LastSendTime = nowMs() - kHeartbeatMs - 1; }

void CGameNetwork::serveQueue() {
    if (!m_Connected || m_Paused) return;
    // Unanswered, a re-check would leave the connection idle for good. The loading scene times a full login.
    if (!m_LoggedIn) {
        if (isInFlight(Command::LoginRecheck)) checkTimeOut();
        return;
    }
    if (m_CurrentPacket) return checkTimeOut();
    if (m_PacketQueue.empty()) queueIdleWork();
    if (m_PacketQueue.empty()) return;
    if (PacketPtr packet = takeNextPacket()) SendData(std::move(packet));
}

void CGameNetwork::queueIdleWork() {
    // With no report left to send, the balance is exactly what the server should hold.
    if (m_balanceInDoubt && !m_FreshLogin && UpdateRevisionCoin()) {
        m_balanceInDoubt = false;
    } else if (nowMs() - m_LastSendTime > kHeartbeatMs) {
        restartHeartbeat();
        SendHeartBeat();
        engine::logInfo("Send HeartBeat2");
    }
}

PacketPtr CGameNetwork::takeNextPacket() {
    const Command head = m_PacketQueue.front()->command();
    if (head == Command::SlotResult && std::ranges::count_if(m_PacketQueue, carries(head)) > 1)
        return takeBatch();

    PacketPtr packet = std::move(m_PacketQueue.front());
    m_PacketQueue.pop_front();
    if (head != m_DropCommand) return packet;
    m_DropCommand = Command::None;
    packet->takeReply();
    return nullptr;
}

// Merges the queued spin reports, wherever they stand. Only the first one hears the reply.
PacketPtr CGameNetwork::takeBatch() {
    std::vector<PacketPtr> reports;
    bool behindBalance = false;
    for (PacketPtr& packet : m_PacketQueue) {
        behindBalance |= packet->command() == Command::RevisionCoin;
        if (packet->command() != Command::SlotResult || reports.size() == kMaxBatchSize) continue;
        // The balance that this report overtakes does not include it, and would undo it.
        m_balanceInDoubt |= behindBalance;
        reports.push_back(std::move(packet));
    }
    std::erase(m_PacketQueue, nullptr);

    PacketPtr batch =
        request(Command::SlotResultBatch, reports.front()->reply().withoutFailure(),
                ShortInt{core::kSlotGame}, storeType(), ShortInt{static_cast<int>(reports.size())});
    for (const PacketPtr& report : reports) {
        batch->WriteBtyeStream(report->requestBody().subspan(kSharedReportFields));
        batch->m_NoResend |= report->m_NoResend;
        report->takeReply();
    }
    return batch;
}

bool CGameNetwork::SendData(PacketPtr packet) {
    engine::logInfo("packet number %d", m_PacketNumber);
    if (!m_Connected) return false;

    recallCurrentPacket();  // there is one only when a login jumps the queue
    packet->ChangePakcetNumber(++m_PacketNumber, m_PacketKey);
    packet->m_SendTime = m_LastSendTime = nowMs();
    m_CurrentPacket = std::move(packet);
    if (!m_Socket->SendData(*m_CurrentPacket)) reconnect();
    return true;
}

void CGameNetwork::checkTimeOut() {
    const int64_t now = nowMs();
    if (now <= m_nextTimeOutCheck) return;
    m_nextTimeOutCheck = now + kTimeOutCheckMs;

    const int64_t limit = m_CurrentPacket->IsDelayedResponse() ? kDelayedReplyTimeOutMs : kReplyTimeOutMs;
    if (now - m_CurrentPacket->m_SendTime > limit) onTimeOut(m_CurrentPacket->command());
}

void CGameNetwork::onTimeOut(Command command) {
    if (!isAmong(command, kCountedCommands)) return core::post(kSocketClose);

    engine::logInfo("CGameNetwork delayed cmd:%d", number(command));
    if (command != m_DelayedCommand || m_DelayedCount < kMaxCountedTimeOuts) {
        m_DelayedCommand = command;
        ++m_DelayedCount;
        return core::post(kSocketClose);
    }
    m_DelayedCount = 0;
    if (command == Command::CheckBeforePurchase) return abandonPurchase();
    m_DropCommand = command;  // takes effect once the next time-out has put it back in the queue
}

void CGameNetwork::abandonPurchase() {
    endPurchase();
    core::post("USER_LOGIN_DUPLICATE");
    CleanCurrentPacket();
}
