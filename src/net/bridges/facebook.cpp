/*
 * Passes requests to the Facebook bridge and turns its answers into notifications. FacebookPlugin
 * keeps the callbacks of a post or an app request while Java works on it, and
 * DefaultFacebookDelegate runs the one it is given; for login, user data, friends and invitations
 * it posts an event instead. The friend list comes one person at a time and is gathered before it
 * is announced.
 */
#include "net/bridges/facebook.h"

#include "core/notification_center.h"
#include "engine/log.h"

namespace hostplugin {

engine::Ref<net::Dictionary> asDictionary(const net::Json& value) {
    if (!value.IsObject()) return nullptr;
    auto dictionary = engine::make<net::Dictionary>();
    for (const auto& [name, member] : value.GetObject()) {
        const std::string key = name.GetString();
        if (member.IsBool()) {
            dictionary->values[key] = member.GetBool();
        } else if (member.IsString()) {
            dictionary->values[key] = std::string(member.GetString());
        } else if (member.IsInt64()) {
            // IsInt64() must be asked before IsNumber(), which is true of whole numbers too: 5
            // would otherwise be stored as 5.0. An integer too large for 64 signed bits does end
            // up as a double.
            dictionary->values[key] = member.GetInt64();
        } else if (member.IsNumber()) {
            dictionary->values[key] = member.GetDouble();
        }
    }
    return dictionary;
}

void DefaultFacebookDelegate::onSessionOpened() { core::post("fb_session_found"); }

void DefaultFacebookDelegate::onLoginCancel() { core::post("fb_login_cancel"); }

void DefaultFacebookDelegate::onGetUserData(const net::Json& user) {
    // A user that is not an object is announced with a null dictionary, so observers must expect
    // one.
    core::post("fb_complete_event", asDictionary(user));
}

void DefaultFacebookDelegate::onGetFriendListCompleted(const net::Json& person, int total) {
    if (total == 0) {
        core::post("USER_GET_INVITABLE_FRIENDS_NONE");
        return;
    }
    auto info = CInviteFriendInfo::create();
    info->friendId = net::textMember(person, "id");
    info->friendName = net::textMember(person, "name");
    info->pictureUrl = net::textMember(person, "url");
    m_received.push_back(std::move(info));
    // With a total of 3, the first two persons return here and the third completes the list. The
    // exchange below leaves m_received empty for the next list.
    if (std::ssize(m_received) < total) return;

    auto list = engine::make<net::InvitableFriends>();
    list->friends = std::exchange(m_received, {});
    core::post("USER_GET_INVITABLE_FRIENDS_SUCCESS", std::move(list));
}

void DefaultFacebookDelegate::onGetFriendListFailed(const Callback&) {
    m_received.clear();  // or the next list would open with the part of this one that arrived
    core::post("USER_GET_INVITABLE_FRIENDS_FAIL");
}

void DefaultFacebookDelegate::onInviteCompleted(const Callback&) { core::post("invite_completed"); }

void DefaultFacebookDelegate::onInviteFailed(const Callback&) { core::post("invite_failed"); }

void DefaultFacebookDelegate::onInviteCanceled(const Callback&) { core::post("invite_canceled"); }

void FacebookPlugin::postPhotoSync(Text text, Text path, Callback onComplete, Callback onFailed) {
    // Stored before the call, so that an answer that comes at once finds this request's callbacks.
    expectAnswer(std::move(onComplete), std::move(onFailed));
    call("postPhotoSync", text, path);
}

void FacebookPlugin::postFeedSync(const net::TextMap& story, Callback onComplete, Callback onFailed) {
    expectAnswer(std::move(onComplete), std::move(onFailed));
    call("postFeedSync", net::toJson(story) + "\n");
}

void FacebookPlugin::requestFriend(Text text, Callback onComplete, Callback onFailed) {
    expectAnswer(std::move(onComplete), std::move(onFailed));
    call("requestFriend", text);
}

void FacebookPlugin::publishPlayGame(int gameType, Text name) const {
    engine::logInfo("FacebookPlugin::publishPlayGame");
    call("publishPlayGame", gameType, name);
}

// An earlier pair that is still waiting is dropped without being run.
void FacebookPlugin::expectAnswer(Callback onComplete, Callback onFailed) {
    m_onComplete = std::move(onComplete);
    m_onFailed = std::move(onFailed);
}

}  // namespace hostplugin
