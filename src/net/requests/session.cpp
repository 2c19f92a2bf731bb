// What follows a login and keeps the session in order: the balance, the journal, the device's facts.
#include "core/free_spins.h"
#include "core/local_storage.h"
#include "net/bridges/ios_module.h"
#include "net/requests/common.h"

using namespace net;

namespace {

constexpr int kGuestStampReminder = 1;
constexpr int kSocialStampReminder = 3;
constexpr int kSecondsPerDay = 24 * 60 * 60;

bool isFreeSpinEventRunning() {
    return CSuperFreeSpinInfo::sharedInstance()->GetSuperFreeSpinRunEnabled() ||
           CCustomFreeSpinInfo::sharedInstance()->GetCustomFreeSpinRunEnabled();
}

// A journal is worth sending only if it belongs to this player, is newer than the server's
// revision, and holds a balance that is not negative and differs from the current one. Revision 12
// against 10 with 500 against 700 coins is sent; with 700 on both sides it is not.
bool isNewsToServer(const CLocalStorage::Record& journal) {
    const CUserInfo& user = player();
    return journal.userIdx == user.m_UserIdx && journal.revision > user.m_ServerRevision &&
           journal.balance >= 0 && journal.balance != user.m_Coin;
}

}  // namespace

// Zero and negative values count as not known yet, so an early call does not fix a wrong index in
// the cache. Once the cache is positive, m_UserIdx is no longer consulted here.
int64_t CGameNetwork::GetUserIndex() {
    if (m_UserIndexCache <= 0) m_UserIndexCache = player().m_UserIdx;
    return m_UserIndexCache;
}

// Shared with CheckBeforePurchase, so that both send the same fields in the same order. The
// balance sent is m_ServerCoin, which can differ from m_Coin.
PacketPtr CGameNetwork::balanceRequest(Command command, Reply reply) {
    const CUserInfo& user = player();
    return request(command, reply, BigInt{user.m_ServerCoin}, Int{user.m_GameKind}, Int{user.m_GameType},
                   storeType());
}

bool CGameNetwork::UpdateRevisionCoin() {
    if (isFreeSpinEventRunning() || isInFlight(Command::RevisionCoin)) return false;
    if (player().m_ServerCoin > 0) return replaceAheadOfPurchase(balanceRequest(Command::RevisionCoin, {}));
    // With no positive balance there is nothing to report, so a request still queued is dropped,
    // and this counts as success.
    DeleteQueueRequest(Command::RevisionCoin);
    return true;
}

bool CGameNetwork::LogOut() {
    if (!m_LoggedIn) return false;
    // Needed only when results are numbered beyond the revision the server has. The outcome is
    // ignored, so the logout is queued even when a free spin event holds the balance back.
    if (player().m_NextResultSeq > player().m_ServerRevision) UpdateRevisionCoin();
    return enqueue(request(Command::LogOut, {}));
}

void CGameNetwork::CheckLocalStorage() {
    const CLocalStorage::Record journal = CLocalStorage::sharedInstance()->GetStoredBalance();
    if (isNewsToServer(journal)) {
        // When the journal is sent, the relogin message is left to these two callbacks; otherwise
        // it is posted at once.
        const Reply reply{this, &CGameNetwork::OnSendLocalStorageCallBack,
                          &CGameNetwork::OnFailLocalStorageCallBack};
        replaceAheadOfPurchase(request(Command::LocalStorage, reply, BigInt{journal.balance},
                                       Int{journal.gameKind}, Int{journal.gameType}, storeType(),
                                       TinyInt{1}));
    } else {
        core::post("USER_NETWORK_RELOGIN");
    }
    CLocalStorage::sharedInstance()->ClearStored();
}

void CGameNetwork::OnSendLocalStorageCallBack(CPacketData& packet) {
    const int64_t revision = packet.ReadBigInt();
    const int64_t resultSeconds = packet.ReadBigInt();
    if (!packet.complete()) return;
    setRevision(revision, resultSeconds);
    advanceResultSeq();

    // The balance is optional. If it is absent, complete() turns false and the coin values stay as
    // they are, while the relogin still goes ahead.
    const Money balance = packet.ReadBigInt();
    if (packet.complete()) {
        player().m_DisplayCoin = balance;
        player().m_ServerCoin = balance;
        player().updateCoin(balance);
    }
    core::post("USER_NETWORK_RELOGIN");
}

void CGameNetwork::OnFailLocalStorageCallBack() { core::post("USER_NETWORK_RELOGIN"); }

bool CGameNetwork::UpdateDeviceInfo() {
    if (!m_LoggedIn || CheckQueueRequest(Command::DeviceInfo)) return false;
    const CUserInfo& user = player();
    return enqueue(request(Command::DeviceInfo, {}, String{user.m_DeviceToken}, String{user.m_AppVersion},
                           TinyInt{CIOSModule::GetNotificationStat()}, storeType(),
                           String{user.m_DeviceModel}, String{user.m_OsVersion}));
}

bool CGameNetwork::SendGMTtimeZone(int timezone, std::string_view city) {
    // A string_view need not end in a zero, which %s relies on, so the log is given a std::string.
    engine::logInfo("CGameNetwork::SendGMTtimeZone() timezone : %d / city : %s", timezone,
                    std::string(city).c_str());
    return replaceQueued(request(Command::TimeZone, {}, Int{timezone}, String{city}));
}

void CGameNetwork::SetDailyStampLocalPush() {
    const int reminder = player().m_IsSingleLogin ? kGuestStampReminder : kSocialStampReminder;
    // The earlier reminder is cleared first, so a repeated call sets it anew, 86400 seconds ahead.
    // Guests and social logins use different numbers, so clearing one leaves the other alone.
    CIOSModule::clearLocalPush(reminder);
    CIOSModule::setLocalPush(reminder, kSecondsPerDay);
}
