/*
 * Builds the requests about the player's own record, rewards and downloadable packages, and reads
 * some of the replies. A method packs its arguments in a fixed order into a packet with request(),
 * hands it to enqueue or replaceQueued and returns the bool it gets back. Most answers go to the
 * Reply passed in by the caller. GetUserInfo, RequestPushOn and GetResourceInfo bind callbacks of
 * this class instead, which write to the shared player() record or, for packages, to UserDefaults
 * and then to ResourceManager.
 */
#include "core/resource_manager.h"
#include "engine/user_defaults.h"
#include "net/requests/common.h"

using namespace net;

namespace {

// A package's name becomes the name of a folder that is filled and deleted.
bool isPlainName(std::string_view name) {
    // The empty test must come first, since front() on an empty view is undefined. The dot test
    // turns away "." and "..", and with them names such as ".cache"; the slash test turns away
    // "a/b". What passes, such as "slots_2", is a single path component.
    return !name.empty() && name.front() != '.' && name.find('/') == std::string_view::npos;
}

}  // namespace

bool CGameNetwork::UpdateUserInfo(int kind, int value) {
    return enqueue(request(Command::UpdateUserInfo, {}, TinyInt{kind}, Int{value}, storeType()));
}

bool CGameNetwork::GetLobbyInfo(Reply reply) {
    return enqueue(request(Command::LobbyInfo, reply, storeType(), guestFlag()));
}

bool CGameNetwork::IncreaseExp(int exp, Reply reply) {
    return enqueue(request(Command::IncreaseExp, reply, TinyInt{exp}));
}

bool CGameNetwork::UpdateDailyStamp(Reply reply) {
    return enqueue(request(Command::DailyStamp, reply, storeType()));
}

bool CGameNetwork::UpdateDailyBonusGame(int reward, Reply reply) {
    PacketPtr packet = request(Command::DailyBonus, reply, Int{reward}, storeType(), guestFlag());
    // Has to be set before the move below, which gives the packet away.
    packet->SetDelayedResponse(true);
    return replaceQueued(std::move(packet));
}

bool CGameNetwork::UpdateEventDailyBonusGame(int reward, int64_t eventIdx, Reply reply) {
    return replaceQueued(request(Command::EventDailyBonus, reply, Int{reward}, BigInt{eventIdx}));
}

bool CGameNetwork::GetMysteryBoxReward(int store, Reply reply) {
    return replaceQueued(request(Command::MysteryBoxReward, reply, TinyInt{store}));
}

bool CGameNetwork::OnGetWelcomeBackReward(int bonus, Reply reply) {
    return replaceQueued(request(Command::WelcomeBackReward, reply, Int{bonus}, storeType()));
}

bool CGameNetwork::RequestPushOn() {
    // The caller gets only the queue's answer from this call; the status itself arrives later in
    // m_PushOnRewardStatus.
    return replaceQueued(request(Command::PushOn, {this, &CGameNetwork::CheckPushOnRewardCallback}));
}

void CGameNetwork::CheckPushOnRewardCallback(CPacketData& packet) {
    player().m_PushOnRewardStatus = packet.ReadTinyInt();
    engine::logInfo("CGameNetwork::CheckPushOnRewardCallback() PushOnRewardStatus : %d",
                    player().m_PushOnRewardStatus);
}

bool CGameNetwork::GetPushOnReward(Reply reply) {
    return replaceQueued(request(Command::PushOnReward, reply));
}

bool CGameNetwork::SetPushNotification(bool on, Reply reply) {
    const std::string token = player().m_DeviceToken;
    // The log sees the token only through masked(), while the packet carries it whole.
    engine::logInfo("UUID %s", masked(token));
    return enqueue(request(Command::PushNotification, reply, String{token}, TinyInt{on}));
}

bool CGameNetwork::sendTutorialFinish() { return replaceQueued(request(Command::TutorialFinish, {})); }

bool CGameNetwork::CheckMembershipLevelUp(Reply reply) {
    return replaceQueued(request(Command::CheckMembershipLevelUp, reply));
}

void CGameNetwork::OnCheckMembershipLevelUp(CPacketData& packet) {
    // Only the value 1 raises the popup; other values are dropped without a message.
    if (packet.ReadTinyInt() == 1) core::post("USER_POPUP_MEMBERSHIP_LEVEL_UP");
}

bool CGameNetwork::UpdateMembershipLevelUp(int level, Reply reply) {
    return replaceQueued(request(Command::UpdateMembershipLevelUp, reply, TinyInt{level}));
}

bool CGameNetwork::GetBonusRemainDate(Reply reply) {
    return enqueue(request(Command::BonusRemainDate, reply));
}

bool CGameNetwork::GetUserInfo() {
    return replaceQueued(request(Command::UserInfo, {this, &CGameNetwork::OnGetUserInfoCallback}));
}

void CGameNetwork::OnGetUserInfoCallback(CPacketData& packet) {
    // The fields are read into locals first, so that a short packet leaves the player record as it
    // was and not half updated.
    const Money coin = packet.ReadBigInt();
    // Read only to step over the field; without it the level and both experience values would be
    // taken from the wrong place.
    packet.ReadInt();
    const int level = packet.ReadTinyInt();
    const int exp = packet.ReadInt();
    const int expNext = packet.ReadInt();
    if (!packet.complete()) return;

    CUserInfo& user = player();
    // Both fields take the same figure, so any gap between them ends with this reply.
    user.m_ServerCoin = coin;
    user.m_Coin = coin;
    user.m_Level = level;
    user.m_Exp = exp;
    user.m_ExpNext = expNext;
    advanceResultSeq();
}

bool CGameNetwork::GetUserCoinAdd() { return replaceQueued(request(Command::CoinAdd, {})); }

bool CGameNetwork::GetResourceInfo() {
    if (CheckQueueRequest(Command::ResourceInfo)) return false;
    return enqueue(request(Command::ResourceInfo, {this, &CGameNetwork::OnGetResourceInfoCallback}, Int{1}));
}

void CGameNetwork::OnGetResourceInfoCallback(CPacketData& packet) {
    auto& defaults = engine::UserDefaults::instance();
    std::vector<core::Package> packages;
    // A count of zero or less skips the loop, and checkResource then gets an empty list.
    for (int left = packet.ReadShortInt(); left > 0; --left) {
        core::Package package;
        packet.ReadInt();
        package.url = packet.ReadString();
        package.zipSize = packet.ReadInt();
        package.unzipSize = packet.ReadInt();
        package.name = packet.ReadString();
        // Nothing after a truncated entry can be trusted to line up, so reading stops, but the
        // entries before it are kept: a count of 3 with data for 2 passes on two packages.
        if (!packet.complete()) break;
        // The fields of this entry have been read in full, so skipping it leaves the packet at the
        // start of the next one.
        if (!isPlainName(package.name)) {
            engine::logError("CGameNetwork: refused the package name \"%s\"", package.name.c_str());
            continue;
        }
        // The keys are made from the name: "slots" gives slots_url, slots_zip and slots_unzip.
        // This has to happen before the package is moved into the list.
        defaults.setString(package.name + "_url", package.url);
        defaults.setInt(package.name + "_zip", package.zipSize);
        defaults.setInt(package.name + "_unzip", package.unzipSize);
        packages.push_back(std::move(package));
    }
    defaults.flush();
    ResourceManager::sharedInstance()->checkResource(packages);
}
