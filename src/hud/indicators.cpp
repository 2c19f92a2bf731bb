/*
 * Draws the pot display, the party counter and the notice that ends a personal party. The pot's
 * amount is pushed in through SetText, while the counter reads the shared CJackpotPartyInfo when
 * UpdateJackpotLeft is called, so a change there shows after the next call. The time left needs no
 * call, because OnTimer rewrites it every second.
 */
#include "hud/indicators.h"

#include "core/jackpot_party.h"
#include "hud/parts.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr Vec2 kNoticeAway{801, 43};
constexpr Vec2 kNoticeOut{801, -40};

const CJackpotPartyInfo& party() { return *CJackpotPartyInfo::sharedInstance(); }

}  // namespace

CMyPotInterface::CMyPotInterface() {
    auto* panel = ui::addImage(this, "common/top_interface/renewal/mypot_bg_960.png", {50, 0});
    panel->setAnchorPoint({});
    m_amount = ui::addText(
        panel, "0", {panel->contentSize().width - 12, 20},
        {.size = 20, .font = ui::kBoldFont, .box = {160, 24}, .align = HAlign::Right, .anchor = {1, 0}});
    m_touchArea = hud::addTouchArea(panel, {0, 10, 224, 58}, {this, &CMyPotInterface::OnTouch});
    m_help = panel->addAt(Sprite::create(), {27, -45});
    m_help->setOpacity(0);
    // The help starts with the machines' text, so a poker bar has to call ChangeHelp(false).
    ChangeHelp(true);
}

void CMyPotInterface::ChangeHelp(bool slot) {
    m_help->setImage(slot ? "common/top_interface/renewal/mypotMessage.png"
                          : "common/top_interface/renewal/mypotMessage_poker.png");
}

void CMyPotInterface::OnTouch() {
    // A fade still running would go on changing the opacity after it is set to 0 below. A tap in
    // the middle of one therefore hides the help at once.
    m_help->stopAllActions();
    if (m_help->opacity() > 0) {
        m_help->setOpacity(0);
    } else {
        // The tap comes before the frame's actions, so the fade starts among them and runs from the next
        // frame.
        m_help->runAction(
            call([this] { m_help->runAction(sequence(fadeIn(0.5f), delay(3), fadeOut(0.5f))); }));
    }
}

CJackpotPartyObject::CJackpotPartyObject() {
    m_indicator = addAt(Sprite::create(), {20, 20});
    m_indicator->setAnchorPoint({0, 0.5f});
    const ui::TextStyle style{.size = 27, .font = ui::kBoldFont};
    m_count = ui::addText(this, "", {198, 20}, style);
    m_time = ui::addText(this, "", {195, 20}, style);
    UpdateJackpotLeft();
    // The clock shows the time left from the start, not a blank for its first second.
    OnTimer();
    schedule(&CJackpotPartyObject::OnTimer, 1);
}

// The two labels lie almost on the same spot, so exactly one of them is visible: the time for a
// personal party, the count for a shared one.
void CJackpotPartyObject::UpdateJackpotLeft() {
    const bool personal = party().m_PersonalParty;
    m_time->setVisible(personal);
    m_count->setVisible(!personal);
    m_count->setText(CMiscFunc::MakePriceString(party().m_JackpotLeft));
    m_indicator->setImage(personal ? "common/popup/jackpotparty/jpleft_indi_960.png"
                                   : "common/popup/jackpotparty/jpleft_960.png");
}

// Works once m_PersonalParty has been cleared, and does nothing before that. The count stays
// hidden until UpdateJackpotLeft runs.
void CJackpotPartyObject::HidePushJackpotPartyEnd() {
    if (!party().m_PersonalParty) m_time->setVisible(false);
}

void CJackpotPartyObject::OnTimer() {
    m_time->setText(CMiscFunc::GetRemainTimeFormat(hud::player().GetPushJackpotPartyRemainTime()));
}

CPushJackpotPartyEndLayout::CPushJackpotPartyEndLayout() {
    auto* panel = ui::addImage(this, "common/top_interface/subpopup/slide_bg.png", {});
    ui::addImage(panel, "common/top_interface/subpopup/text01.png", ui::centerOf(panel));
    setPosition(kNoticeAway);
    Hide();
}

void CPushJackpotPartyEndLayout::Show() {
    const auto slide = [](Vec2 to, float scale) { return spawn(moveTo(0.5f, to), scaleTo(0.5f, scale)); };
    setVisible(true);
    stopAllActions();
    // Takes 0.5 + 3.5 + 0.5 = 4.5 seconds. It ends hidden and at half size, from where the next
    // Show makes it grow again.
    runAction(sequence(slide(kNoticeOut, 1), delay(3.5f), slide(kNoticeAway, 0.5f), hide()));
}
