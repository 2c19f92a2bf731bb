/*
 * Plays a social network that answers through the game's own callbacks, before the Java call has
 * returned. Each request reads its public Outcome when it is made, so a test can change it between
 * calls. The id and token are drawn once in the network's vault; the device's memory holds only
 * whether a session is open, and the keystore gets a copy of the token.
 */
#include "host/desktop/phone/social.h"

#include "core/settings.h"
#include "net/bridges/answers.h"
#include "net/bridges/ios_module.h"
#include "net/bridges/plugins.h"

namespace desktop {
namespace {

using namespace hostplugin::FacebookBridgeExport;
using Answer = std::function<void()>;

// With the prefix "1" from userId() an id has 15 digits, as many as the default friends' ids,
// which begin with 2 and so never equal it.
constexpr int kIdDigits = 14;
constexpr int kTokenDigits = 40;
constexpr const char* kSession = "socialSession";

void answer(Outcome outcome, const Answer& succeeded, const Answer& failed, const Answer& cancelled = {}) {
    switch (outcome) {
        case Outcome::Succeed: return succeeded();
        case Outcome::Fail: return failed();
        // Requests without a callback for cancelling take this as failure. openSession passes
        // onLoginCancel as its failure, so Fail and Cancel look the same there.
        case Outcome::Cancel: return cancelled ? cancelled() : failed();
        case Outcome::NeverAnswer: return;
    }
}

}  // namespace

// The bodies keep `this`, so the account must stay where it was built for as long as the table is
// used.
SocialAccount::SocialAccount(MethodTable& table, Vault& memory, Vault& keystore, Vault& network)
    : m_memory(memory), m_keystore(keystore), m_network(network) {
    const JavaClass facebook{table, hostplugin::FacebookPlugin::kJavaClass};
    offerSession(facebook);
    offerSharing(table);
    facebook("getFriendList", [this] {
        answer(
            friendList, [this] { listFriends(); }, onGetFriendListFailed);
    });
    facebook("inviteFriends",
             [this](Text, Text) { answer(invitation, onInviteCompleted, onInviteFailed, onInviteCanceled); });
}

std::string SocialAccount::userId() const {
    // Has to come before identifier(), which would draw a new id and leave nothing to adopt.
    adopt("id", m_memory.get("socialId"));
    return m_network.identifier("id", "1", kIdDigits);
}

void SocialAccount::adopt(const std::string& key, const std::string& kept) const {
    // A value the network already holds wins over the kept one. The method can be const because
    // the vault is held by reference.
    if (!kept.empty() && m_network.get(key).empty()) m_network.set(key, kept);
}

void SocialAccount::offerSession(const JavaClass& facebook) {
    facebook("isSessionOpened", [this] { return !m_memory.get(kSession).empty(); });
    facebook("closeSession", [this] { m_memory.set(kSession, ""); });
    facebook("openSession", [this] {
        // Stored before the answer, so that a callback asking isSessionOpened sees the new state.
        // Any outcome but Succeed also closes a session that was open.
        m_memory.set(kSession, login == Outcome::Succeed ? "open" : "");
        // The token must be in the keystore before onSessionOpened, where the game may already
        // look for it.
        if (login == Outcome::Succeed) issueToken();
        answer(login, onSessionOpened, onLoginCancel);
    });
    facebook("getUserData", [this] {
        issueToken();  // also for a session that was opened before there were tokens
        onGetUserData(net::toJson(net::TextMap{{"userid", userId()},
                                               {"nickname", firstName + " " + lastName},
                                               {"firstname", firstName},
                                               {"lastname", lastName},
                                               {"gender", gender}}));
    });
}

// The same for the account's life, as it stands for the account and not for one session.
void SocialAccount::issueToken() {
    const std::string where = std::string(net::signInToken::kService) + "/" + net::signInToken::kKey;
    adopt("token", m_keystore.get(where));
    // Cheap to repeat: identifier() returns the token drawn before, and set() writes nothing when
    // the value is the same. It also puts back a token that was removed from the keystore.
    m_keystore.set(where, m_network.identifier("token", "", kTokenDigits));
}

void SocialAccount::offerSharing(MethodTable& table) {
    const JavaClass facebook{table, hostplugin::FacebookPlugin::kJavaClass};
    facebook("postFeedSync", [this](Text) { answer(sharing, onPostFeedComplete, onPostFeedFailed); });
    facebook("requestFriend",
             [this](Text) { answer(sharing, onRequestFriendCompleted, onRequestFriendFailed); });
    facebook("postPhotoSync", [this](Text text, Text) {
        // Capturing by reference is sound here, as answer() calls one of these before it returns
        // or not at all.
        answer(
            sharing, [&] { onPostPhotoComplete(text); }, [&] { onPostPhotoFailed(text); });
    });

    // The game expects no answer to these.
    facebook("publishLevelUp", [](int) {});
    facebook("publishJackpot", [](Money, Text) {});
    facebook("publishPlayGame", [](int, Text) {});

    const JavaClass helper{table, hostplugin::HelperPlugin::kJavaClass};
    helper("canPresentFbShare", [] { return true; });
    helper("shareTimelineWithUrl", [](Text) {});
    helper("showLikeBtn", [](int) {});
}

void SocialAccount::listFriends() const {
    // An empty list still gets one answer, with a count of 0. Otherwise there is one answer per
    // friend, each with the full count: six friends give six calls that all say 6.
    if (friends.empty()) onGetFriendListCompleted("{}", 0);
    for (const auto& [id, name] : friends) {
        const net::TextMap person{{"id", id}, {"name", name}, {"url", core::settings().socialPicture(id)}};
        onGetFriendListCompleted(net::toJson(person), static_cast<int>(friends.size()));
    }
}

}  // namespace desktop
