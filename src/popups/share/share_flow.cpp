#include "popups/share/share_flow.h"

#include "core/slot_info_manager.h"
#include "engine/message_box.h"
#include "ui/ui.h"

using namespace engine;

namespace popups {
namespace {

constexpr int kLongestCode = 50;

}  // namespace

Story winStory(std::string kind, Money win, int gameType, const ShareInfo& info) {
    return {.kind = std::move(kind),
            .amount = CMiscFunc::MakePriceString(info.code.empty() ? win : info.bonus),
            .title = gameType == 0 ? "Video Poker"
                                   : CSlotInfoManager::sharedInstance()->GetSlotNameByType(gameType)};
}

void ShareFlow::start() {
    if (m_underWay) return;
    // Unless the plan says otherwise, nothing is under way while offline, so a press once the network is back
    // shares after all. A plan that does not check asks anyway, and its request waits for the network.
    if (m_plan.checksNetwork && CIOSModule::CheckNetworkStatus() == net::kNotReachable) {
        m_underWay = m_plan.offlineStaysUnderWay;
        if (m_plan.reportsOffline) core::post("USER_POPUP_DISCONNECTION");
        return;
    }
    if (m_plan.asksEachTime) m_info.reset();
    m_underWay = true;
    if (m_info && m_plan.repostsAtOnce) return ShareToTimeline();
    if (m_plan.busyIndicator) m_indicator = ui::showBusyIndicator();
    if (m_info || !m_plan.kind) return ShareToTimeline();

    // A refused or dropped request has failed too, unless the plan leaves the share under way.
    const auto asked = std::make_shared<ui::Wait>(guarded(this, [this] {
        if (m_info) return;
        if (!m_plan.refusedStaysUnderWay) return OnReceiveFail_ShareType();
        m_indicator.reset();
    }));
    const auto answered = [this, asked](CPacketData& packet) {
        OnReceive_ShareType(packet);
        asked->end();
    };
    // A share left under way has no failure handler: the network reports what became of the request, and
    // the reply it drops ends the wait.
    const int kind = static_cast<int>(*m_plan.kind);
    if (m_plan.refusedStaysUnderWay) return void(ui::network().CheckShareType(kind, {this, answered}));
    ui::network().CheckShareType(kind, {this, answered, [asked] { asked->end(); }});
}

std::optional<ShareInfo> ShareFlow::read(CPacketData& packet) {
    ShareInfo info;
    info.kind = packet.ReadTinyInt();
    packet.ReadString(info.code, kLongestCode);
    info.bonus = packet.ReadInt();
    if (!packet.complete()) return std::nullopt;
    return info;
}

void ShareFlow::share(ShareInfo info) {
    m_info = std::move(info);
    ShareToTimeline();
}

void ShareFlow::OnReceive_ShareType(CPacketData& packet) {
    if (m_plan.reply) return m_plan.reply(packet);
    if (std::optional<ShareInfo> info = read(packet)) share(std::move(*info));
}

void ShareFlow::OnReceiveFail_ShareType() {
    finish();
    m_plan.onFailed();
}

void ShareFlow::ShareToTimeline() {
    const ShareInfo info = m_info.value_or(ShareInfo{});
    const SharePlan::Done shared{this, &ShareFlow::OnShareSuccess};
    const SharePlan::Done failed{this, &ShareFlow::OnShareFailed};
    if (m_plan.post) return m_plan.post(info, shared, failed);
    const Story story = m_plan.story(info);
    CIOSModule::OnShareWithoutImage(story.kind, story.amount, story.title, info.code, story.picture, shared,
                                    failed);
}

void ShareFlow::OnShareSuccess() {
    finish();
    tell(m_plan.sharedMessage, "Completed");
    m_plan.onShared();
}

void ShareFlow::OnShareFailed() {
    finish();
    tell(m_plan.failedMessage, "Share");
    m_plan.onFailed();
}

void ShareFlow::tell(const std::string& message, const char* title) const {
    if (message.empty()) return;
    if (m_plan.nativeAlerts) return CIOSModule::ShowAlert(title, message);
    MessageBox::show(message, title);
}

void ShareFlow::finish() {
    m_underWay = false;
    m_indicator.reset();
}

void ShareFlow::cleanup() {
    finish();
    Node::cleanup();
}

}  // namespace popups
