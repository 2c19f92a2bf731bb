#include "host/desktop/phone/social.h"

#include "core/settings.h"
#include "net/bridges/answers.h"
#include "net/bridges/plugins.h"

namespace desktop {
namespace {

using namespace hostplugin::FacebookBridgeExport;
using Answer = std::function<void()>;

constexpr int kIdDigits = 14;
constexpr const char* kSession = "socialSession";

void answer(Outcome outcome, const Answer& succeeded, const Answer& failed, const Answer& cancelled = {}) {
    switch (outcome) {
        case Outcome::Succeed: return succeeded();
        case Outcome::Fail: return failed();
        case Outcome::Cancel: return cancelled ? cancelled() : failed();
        case Outcome::NeverAnswer: return;
    }
}

}  // namespace

SocialAccount::SocialAccount(MethodTable& table, Vault& memory) : m_memory(memory) {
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

std::string SocialAccount::userId() const { return m_memory.identifier("socialId", "1", kIdDigits); }

void SocialAccount::offerSession(const JavaClass& facebook) {
    facebook("isSessionOpened", [this] { return !m_memory.get(kSession).empty(); });
    facebook("closeSession", [this] { m_memory.set(kSession, ""); });
    facebook("openSession", [this] {
        m_memory.set(kSession, login == Outcome::Succeed ? "open" : "");
        answer(login, onSessionOpened, onLoginCancel);
    });
    facebook("getUserData", [this] {
        onGetUserData(net::toJson(net::TextMap{{"userid", userId()},
                                               {"nickname", firstName + " " + lastName},
                                               {"firstname", firstName},
                                               {"lastname", lastName},
                                               {"gender", gender}}));
    });
}

void SocialAccount::offerSharing(MethodTable& table) {
    const JavaClass facebook{table, hostplugin::FacebookPlugin::kJavaClass};
    facebook("postFeedSync", [this](Text) { answer(sharing, onPostFeedComplete, onPostFeedFailed); });
    facebook("requestFriend",
             [this](Text) { answer(sharing, onRequestFriendCompleted, onRequestFriendFailed); });
    facebook("postPhotoSync", [this](Text text, Text) {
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
    if (friends.empty()) onGetFriendListCompleted("{}", 0);
    for (const auto& [id, name] : friends) {
        const net::TextMap person{{"id", id}, {"name", name}, {"url", core::settings().socialPicture(id)}};
        onGetFriendListCompleted(net::toJson(person), static_cast<int>(friends.size()));
    }
}

}  // namespace desktop
