/*
 * Sends the requests for mail, gifts, friends, the profile and a change of device. A method writes
 * its arguments in a fixed order into one packet, queues it and returns the queue's answer;
 * replies go to the caller's Reply and are not read here. Lists of indices are appended by
 * withIndices after their count. Two methods leave this path: GetFriendList asks the iOS module,
 * and RegisterDevice hands its packet straight to SendData.
 */
#include "net/bridges/ios_module.h"
#include "net/requests/common.h"

using namespace net;

namespace {

constexpr size_t kMaxRegisteredDeviceId = 127;

// A guest is sent as the fixed text "mobile" in place of a user id. The literal is wrapped in a
// string_view so that both arms of the conditional can meet in one type.
String senderId() { return {player().m_IsSingleLogin ? std::string_view("mobile") : player().m_UserId}; }

// Writes no count of its own, so the caller must have written it as the last field before the
// call. An empty span adds nothing. The packet is taken and returned by value, so the result of
// request() can pass straight through.
PacketPtr withIndices(PacketPtr packet, std::span<const int64_t> indices) {
    for (const int64_t index : indices) packet->WriteBigInt(index);
    return packet;
}

}  // namespace

bool CGameNetwork::GetMessageInfo(int start, Reply reply) {
    return enqueue(request(Command::MessageInfo, reply, Int{start}));
}

bool CGameNetwork::GetMessageCountInfo(int lastMailIdx, Reply reply) {
    return replaceQueued(request(Command::MessageCount, reply, Int{lastMailIdx}));
}

bool CGameNetwork::GetSendGiftList(int start, int count, Reply reply) {
    // The start is an int in the signature but travels as a BigInt, so its width in the packet is
    // not that of the parameter.
    return replaceQueued(request(Command::SendGiftList, reply, guestFlag(), BigInt{start}, Int{count}));
}

bool CGameNetwork::SendGift(int64_t friendIdx, int kind, Reply reply) {
    return replaceQueued(request(Command::SendGift, reply, senderId(), BigInt{friendIdx}, TinyInt{kind}));
}

bool CGameNetwork::SendGiftToAll(int kind, std::span<const int64_t> friends, Reply reply) {
    // Sent as a ShortInt, where CollectGiftAll uses an Int; the two packets are not laid out
    // alike.
    const ShortInt count{static_cast<int>(friends.size())};
    return enqueue(
        withIndices(request(Command::SendGiftToAll, reply, senderId(), TinyInt{kind}, count), friends));
}

bool CGameNetwork::GetCollectGiftInfo(Reply reply) {
    return replaceQueued(request(Command::CollectGiftInfo, reply));
}

bool CGameNetwork::CollectGift(int64_t giftIdx, Reply reply) {
    return enqueue(request(Command::CollectGift, reply, BigInt{giftIdx}));
}

bool CGameNetwork::CollectGiftAll(std::span<const int64_t> gifts, Reply reply) {
    // Tells the reader where the list ends: gifts 41 and 57 travel as 2, 41, 57.
    const Int count{static_cast<int>(gifts.size())};
    return replaceQueued(withIndices(request(Command::CollectGiftAll, reply, count), gifts));
}

// Nothing is queued here, and with no Reply and no result the caller learns nothing from the call
// itself.
void CGameNetwork::GetFriendList() { CIOSModule::GetFriendList(); }

bool CGameNetwork::GetNewVmcFriendList(bool guest, int start, int count, Reply reply) {
    return replaceQueued(request(Command::NewFriendList, reply, Int{guest}, Int{start}, Int{count}));
}

bool CGameNetwork::GetVmcInviteFriendList(int start, int count, Reply reply) {
    // A list request already in flight is left to finish, and false tells the caller that no new
    // page was asked for. The other friend list requests here have no such check.
    if (isInFlight(Command::InviteFriendList)) return false;
    return replaceQueued(request(Command::InviteFriendList, reply, Int{start}, Int{count}));
}

bool CGameNetwork::GetVmcFriendList(int start, int count, Reply reply) {
    return enqueue(request(Command::FriendList, reply, Int{start}, Int{count}));
}

bool CGameNetwork::RequestFriendList(int64_t start, int count, Reply reply) {
    return replaceQueued(request(Command::FriendRequestList, reply, BigInt{start}, Int{count}));
}

bool CGameNetwork::RequestFriend(int64_t userIdx, Reply reply) {
    return replaceQueued(request(Command::RequestFriend, reply, BigInt{userIdx}, guestFlag()));
}

bool CGameNetwork::AnswerFriendRequest(int64_t userIdx, bool accept, Reply reply) {
    // The bool travels as 1 or 0, so a refusal is also sent and not merely left unanswered.
    return replaceQueued(request(Command::AnswerFriendRequest, reply, BigInt{userIdx}, TinyInt{accept}));
}

bool CGameNetwork::DeleteFriend(int64_t userIdx, Reply reply) {
    return enqueue(request(Command::DeleteFriend, reply, BigInt{userIdx}));
}

bool CGameNetwork::FindFriend(int64_t userIdx, Reply reply) {
    return enqueue(request(Command::FindFriend, reply, BigInt{userIdx}));
}

bool CGameNetwork::GetFriendMeList(int64_t start, int count, Reply reply) {
    // The login kind is read from the player here, while GetNewVmcFriendList takes it from its
    // caller. In both it is an Int at the head of the fields.
    return replaceQueued(
        request(Command::FriendMeList, reply, Int{player().m_IsSingleLogin}, BigInt{start}, Int{count}));
}

bool CGameNetwork::AddFriendMe(Reply reply) { return replaceQueued(request(Command::AddFriendMe, reply)); }

bool CGameNetwork::DeleteFriendMe(Reply reply) {
    return replaceQueued(request(Command::DeleteFriendMe, reply));
}

bool CGameNetwork::BanFriendMeUser(int64_t userIdx, Reply reply) {
    // PRId64 expands to the conversion that fits int64_t on the platform; a plain %d would read
    // the wrong size.
    engine::logInfo("BanFriendMeUser idx: %" PRId64, userIdx);
    return replaceQueued(request(Command::BanFriendMeUser, reply, BigInt{userIdx}));
}

bool CGameNetwork::GetUserProfile(int64_t userIdx, Reply reply) {
    return replaceQueued(request(Command::UserProfile, reply, BigInt{userIdx}));
}

bool CGameNetwork::UpdateUserProfileInfo(const ProfileUpdate& profile, Reply reply) {
    // Nothing marks which fields have changed: all five are sent on each call, so the caller has
    // to fill in the unchanged ones too.
    return replaceQueued(request(Command::UpdateProfile, reply, String{profile.name}, String{profile.message},
                                 String{profile.extra}, Int{profile.age}, Int{profile.sex}));
}

bool CGameNetwork::GetPhotoUploadKey(Reply reply) { return enqueue(request(Command::PhotoUploadKey, reply)); }

bool CGameNetwork::DeleteProfilePhoto(Reply reply) {
    return enqueue(request(Command::DeleteProfilePhoto, reply));
}

bool CGameNetwork::RequestDeviceMoveKey(Reply reply) {
    return enqueue(request(Command::DeviceMoveKey, reply));
}

bool CGameNetwork::CheckSwitchDevice(Reply reply) {
    return enqueue(request(Command::CheckSwitchDevice, reply));
}

bool CGameNetwork::RegisterDevice(int64_t userIdx, std::string_view key, Reply reply) {
    // A longer id is cut to 127 characters and a shorter one stays whole; starting at 0 is valid
    // even for an empty string. The named local keeps the text alive until SendData returns.
    const std::string deviceId = CIOSModule::ModelDeviceId().substr(0, kMaxRegisteredDeviceId);
    // Uses makePacket where the other methods use request(), and takes the user index from the
    // caller, not from the player record.
    return SendData(makePacket(Command::RegisterDevice, reply, BigInt{userIdx}, String{key}, String{deviceId},
                               Int{player().m_StoreType}));
}
