#include "popups/bonus/x2_chance.h"

#include "popups/bonus/parts.h"

using namespace engine;
using namespace popups::bonus;

namespace {

constexpr int kPanelZ = 1;
// Ahead of the wheel's buttons beneath.
constexpr int kButtonTouch = INT_MIN + 70;

}  // namespace

CDailyBonusX2ChancePopup::CDailyBonusX2ChancePopup(Money amount) {
    constexpr int kClickers = 5;
    m_won = "$" + withCommas(amount);
    const Vec2 middle = ui::centerOf(addPanel(kMediumPanel, kPanelZ));
    ui::addImage(m_panel, "common/bonus/x2chance_c.png", middle);
    // Each box stands on its lower left corner, its middle 140 points right of the panel's.
    const auto addAmount = [&](const std::string& text, Size box, float middleY) {
        CVMText* label = m_panel->addAt(
            CVMText::create(ui::kBoldFont, 34, box, HAlign::Center, VAlign::Center, {255, 246, 95}),
            middle + Vec2{140 - box.width / 2, middleY - box.height / 2});
        label->SetLabelAnchorPoint(kAnchorBottomLeft);
        label->SetText(text);
    };
    addAmount("$" + withCommas(amount / kClickers), {193, 53}, 10);
    addAmount(m_won, {230, 53}, -80);
    ui::addButton(m_panel, ui::kCloseButton, ui::topRightOf(m_panel, {35, 38}),
                  {this, &CDailyBonusX2ChancePopup::OnCloseBtnClick},
                  {.zoom = false, .easyTouch = true, .priority = kButtonTouch, .z = 10});
    ui::addButton(m_panel, "common/bonus/btn_share.png", ui::bottomOf(m_panel, 45),
                  {this, &CDailyBonusX2ChancePopup::OnShareBtnClick}, {.priority = kButtonTouch});

    m_share = addChild(popups::ShareFlow::create(
        {.kind = popups::ShareKind::DailyBonus,
         .post = [this](const popups::ShareInfo& info, Callback<> shared,
                        Callback<> failed) { ShareToTimeline(info, shared, failed); },
         .reportsOffline = true,
         .offlineStaysUnderWay = true,
         // A failed request is the network's to report. The share stays refused, but its busy indicator
         // goes: left up, it would hold the popup for good.
         .refusedStaysUnderWay = true,
         .sharedMessage = "Successfully shared your X2 Chance.\nCheck your timeline on Facebook.",
         .failedMessage = "Failed to share your X2Chance.",
         .onShared = {this, &CDailyBonusX2ChancePopup::OnShareSuccess},
         .reply = {this, &CDailyBonusX2ChancePopup::OnReceive_ShareType}}));
}

// A cut-short answer leaves the flow to give up and hide its busy indicator.
void CDailyBonusX2ChancePopup::OnReceive_ShareType(CPacketData& packet) {
    if (std::optional<popups::ShareInfo> info = popups::ShareFlow::read(packet))
        m_share->share(std::move(*info));
}

void CDailyBonusX2ChancePopup::ShareToTimeline(const popups::ShareInfo& info, Callback<> shared,
                                               Callback<> failed) {
    CIOSModule::OnFBDailyBonusPost(withCommas(info.bonus), m_won, player().m_NickName, info.code, shared,
                                   failed);
}

void CDailyBonusX2ChancePopup::OnCloseBtnClick() {
    ClosePopup();
    m_delegate.call(&CDailyBonusX2ChancePopupDelegate::callBackSharedPopupClose, this, 0);
}
