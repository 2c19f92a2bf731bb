// The bridge to the Facebook session on the device: login, stories, friends and invitations.
#pragma once

#include <string>
#include <vector>

#include "core/money.h"
#include "net/bridges/json.h"
#include "net/bridges/plugin_base.h"
#include "net/bridges/social_records.h"

namespace hostplugin {

using Callback = engine::Callback<>;

// Null unless the value is an object. Nested and null members are skipped.
engine::Ref<net::Dictionary> asDictionary(const net::Json& value);

// Called on the main thread.
class FacebookDelegate {
public:
    virtual ~FacebookDelegate() = default;
    virtual void onSessionOpened() = 0;
    virtual void onLoginCancel() = 0;
    virtual void onGetUserData(const net::Json& user) = 0;
    virtual void onPostPhotoComplete(Text text, const Callback& callback) = 0;
    virtual void onPostPhotoFailed(Text text, const Callback& callback) = 0;
    virtual void onPostFeedComplete(const Callback& callback) = 0;
    virtual void onPostFeedFailed(const Callback& callback) = 0;
    virtual void onRequestFriendCompleted(const Callback& callback) = 0;
    virtual void onRequestFriendFailed(const Callback& callback) = 0;
    // Once for each of `total` friends.
    virtual void onGetFriendListCompleted(const net::Json& person, int total) = 0;
    virtual void onGetFriendListFailed(const Callback& callback) = 0;
    virtual void onInviteCompleted(const Callback& callback) = 0;
    virtual void onInviteFailed(const Callback& callback) = 0;
    virtual void onInviteCanceled(const Callback& callback) = 0;
    virtual void OnRequestFriend(const Callback&) {}
};

// Runs the requester's callback after a post or an app request, and turns the other answers into
// notifications.
class DefaultFacebookDelegate : public FacebookDelegate {
public:
    void onSessionOpened() override;
    void onLoginCancel() override;
    void onGetUserData(const net::Json& user) override;
    void onPostPhotoComplete(Text, const Callback& callback) override { callback(); }
    void onPostPhotoFailed(Text, const Callback& callback) override { callback(); }
    void onPostFeedComplete(const Callback& callback) override { callback(); }
    void onPostFeedFailed(const Callback& callback) override { callback(); }
    void onRequestFriendCompleted(const Callback& callback) override { callback(); }
    void onRequestFriendFailed(const Callback& callback) override { callback(); }
    void onGetFriendListCompleted(const net::Json& person, int total) override;
    void onGetFriendListFailed(const Callback&) override;
    void onInviteCompleted(const Callback&) override;
    void onInviteFailed(const Callback&) override;
    void onInviteCanceled(const Callback&) override;

private:
    std::vector<engine::Ref<CInviteFriendInfo>> m_received;
};

// Main thread only.
class FacebookPlugin : public AnsweringPlugin<FacebookDelegate> {
public:
    static constexpr const char* kJavaClass = "hostbridge/facebook/FacebookBridge";

    FacebookPlugin() : AnsweringPlugin(kJavaClass) {}

    bool isSessionOpened() const { return call<bool>("isSessionOpened"); }
    void openSession() const { call("openSession"); }
    void closeSession() const { call("closeSession"); }
    void getUserData() const { call("getUserData"); }

    // These three share one pair of callbacks: a late answer runs those of the newest request.
    void postPhotoSync(Text text, Text path, Callback onComplete, Callback onFailed);
    void postFeedSync(const net::TextMap& story, Callback onComplete, Callback onFailed);
    void requestFriend(Text text, Callback onComplete, Callback onFailed);

    void publishLevelUp(int level) const { call("publishLevelUp", level); }
    void publishJackpot(Money amount, Text text) const { call("publishJackpot", amount, text); }
    void publishPlayGame(int gameType, Text name) const;

    void getFriendList() const { call("getFriendList"); }
    void getInvitableFriend() const { getFriendList(); }
    void inviteFriends(Text recipients, Text message) const { call("inviteFriends", recipients, message); }

    const Callback& __getOnComplete() const { return m_onComplete; }
    const Callback& __getOnFailed() const { return m_onFailed; }
    const Callback& __getOnCanceled() const { return m_onCanceled; }

private:
    void expectAnswer(Callback onComplete, Callback onFailed);

    Callback m_onComplete;
    Callback m_onFailed;
    const Callback m_onCanceled;  // no request brings one
};

}  // namespace hostplugin
