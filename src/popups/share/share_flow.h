// Posting a story to the social feed: checks the network, asks the server once for a share code, posts, and
// reports how it went. A popup keeps one as a child, so whatever is under way is dropped when it closes.
//
//     m_share = addChild(ShareFlow::create({.kind = ShareKind::LevelUp,
//                                           .story = [this](const ShareInfo& info) { return storyOf(info); },
//                                           .onShared = {this, &CLevelUpPopup::OnClickCloseBtn}}));
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/money.h"
#include "engine/node.h"

class CPacketData;

namespace ui {
class Wait;
}

namespace popups {

enum class ShareKind { DailyBonus = 1, Win = 2, LevelUp = 5 };

// The server's answer.
struct ShareInfo {
    int kind = 0;
    std::string code;  // empty when the story carries no gift
    Money bonus = 0;   // for each friend who follows the link
};

// See CIOSModule::OnShareWithoutImage.
struct Story {
    std::string kind;
    std::string amount;
    std::string title;
    std::string picture;
};

// Names the gift if there is one, and else the win. Game type 0 is video poker.
Story winStory(std::string kind, Money win, int gameType, const ShareInfo& info);

struct SharePlan {
    using Done = engine::Callback<>;

    std::optional<ShareKind> kind;  // without one the server is not asked
    std::function<Story(const ShareInfo&)> story;
    // In place of `story`, for one that the platform posts by another call.
    std::function<void(const ShareInfo&, Done shared, Done failed)> post;
    bool busyIndicator = true;
    bool asksEachTime = false;          // rather than keep the server's answer for another try
    bool repostsAtOnce = false;         // a kept answer, at each press, without the busy indicator
    bool checksNetwork = true;          // before asking, else a request made offline waits for the network
    bool reportsOffline = false;        // with the disconnection notice
    bool offlineStaysUnderWay = false;  // a press while offline leaves the share refused until the popup goes
    bool refusedStaysUnderWay = false;  // so does a request refused, dropped or answered short, which is
                                        // then the network's to report
    std::string sharedMessage;          // each in a message box, unless empty
    std::string failedMessage;
    bool nativeAlerts = false;  // the two messages in the phone's own alert rather than a message box
    Done onShared;
    Done onFailed;  // of the request or of the post; being offline is neither
    // Takes the server's answer in place of the flow, which goes on once it is handed back by share().
    engine::Callback<CPacketData&> reply;
};

class ShareFlow : public engine::Node {
public:
    static engine::Ref<ShareFlow> create(SharePlan plan) { return engine::make<ShareFlow>(std::move(plan)); }

    explicit ShareFlow(SharePlan plan) : m_plan(std::move(plan)) {}

    // Does nothing while under way, an earlier post still unanswered included. After a failure it may be
    // started again, and keeps the server's answer; a plan that reposts it at once posts it again straight
    // away.
    void start();
    bool isUnderWay() const { return m_underWay; }
    // The server's answer, if it is whole.
    static std::optional<ShareInfo> read(CPacketData& packet);
    // Keeps the answer for another try, and posts.
    void share(ShareInfo info);

    void cleanup() override;

private:
    void OnReceive_ShareType(CPacketData& packet);
    void OnReceiveFail_ShareType();
    void ShareToTimeline();
    void OnShareSuccess();
    void OnShareFailed();
    void tell(const std::string& message, const char* title) const;
    void finish();

    SharePlan m_plan;
    std::optional<ShareInfo> m_info;
    std::shared_ptr<ui::Wait> m_indicator;
    bool m_underWay = false;
};

}  // namespace popups
