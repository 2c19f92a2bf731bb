/*
 * The popup takes a typed promotion code, has the server judge it and acts on the verdict. Input
 * is cleaned as it is typed, and pressing apply sends it. The reply either changes the picture
 * above the field, leaving the popup open for another try, or stores the event and its reward in
 * the shared user information, tells the delegate which kind of reward came and closes.
 */
#include "popups/shop/promo_code.h"

#include "engine/log.h"
#include "net/event_reward.h"
#include "ui/ui.h"

using namespace engine;

namespace {

// Matched against the reply's result number, so the order is fixed: 0 is expired, 1 valid, 2
// already used, 3 unknown.
enum CodeResult { kExpired, kValid, kAlreadyUsed, kUnknown };

constexpr int kMaxCodeLength = 6;
constexpr int kDailyWheelEvent = 13;
constexpr const char* kPrompt = "common/buychips/promo_title01.png";

}  // namespace

CPromoCode::CPromoCode() {
    addPanel("common/buychips/promo_bg.png")->setPosition(winSize().center() - Vec2{2.5f, 200});
    addCloseButton({this, &CPromoCode::OnCloseBtnClick}, {10, 10});
    m_title = ui::addImage(m_panel, kPrompt, ui::topOf(m_panel, 45));

    m_code = m_panel->addAt(EditBox::create({370, 50}, "common/buychips/edit_box.png"), {245, 78});
    m_code->setTouchPriority(ui::kPopupTouch);
    m_code->setFont(ui::kBoldFont, 33);
    m_code->setPlaceholder("            Enter code");
    m_code->setMaxLength(kMaxCodeLength);
    m_code->onChanged = [this](const std::string& text) {
        if (const std::string clean = CMiscFunc::CheckNameString(text); clean != text) m_code->setText(clean);
    };
    ui::addButton(m_panel, "common/buychips/btn_apply.png", {570, 78}, {this, &CPromoCode::OnApplyBtnClick});
}

void CPromoCode::OnOpen() {
    CPopupBase::OnOpen();
    m_code->beginEditing();
}

void CPromoCode::OnApplyBtnClick() {
    if (m_code->text().empty()) return showTitle(kPrompt);
    // Ends the blinking an unknown code started. It may stop halfway through a fade, hence the
    // full opacity; the picture itself stays until the reply.
    m_title->stopAllActions();
    m_title->setOpacity(255);
    engine::logInfo("promo code: %s", m_code->text().c_str());
    ui::network().CheckPromoCode(m_code->text(), {this, &CPromoCode::OnReceive_CodeCallback});
}

void CPromoCode::OnReceive_CodeCallback(CPacketData& reply) {
    const std::int64_t event = reply.ReadBigInt();
    const int result = reply.ReadTinyInt();
    // A reply cut short changes nothing, and the player can apply again.
    if (!reply.complete()) return;
    if (result == kExpired) showTitle("common/buychips/promo_title02_sorry.png");
    if (result == kAlreadyUsed) showTitle("common/buychips/promo_title04_oopsyou.png");
    if (result == kUnknown) blinkErrorMessage();
    if (result != kValid) return;

    CUserInfo& user = *CUserInfo::sharedInstance();
    user.m_EventIdx = event;
    // Takes the rest of the reply, so it must follow the two reads above and precede the check of
    // m_EventValue2.
    net::readEventReward(reply);
    m_delegate.call(&CPromoCodeDelegate::closePromoAccept, this,
                    user.m_EventValue2 == kDailyWheelEvent ? CPromoCodeDelegate::kLuckyWheel
                                                           : CPromoCodeDelegate::kChips);
    ClosePopup();
}

void CPromoCode::showTitle(const char* picture) {
    m_title->stopAllActions();
    m_title->setOpacity(255);
    m_title->setImage(picture);
}

// Going through showTitle first stops an earlier blink, so two loops never run on one title.
void CPromoCode::blinkErrorMessage() {
    showTitle(kPrompt);
    m_showsFirstError = false;
    changeErrorMessage();
    // The pictures swap while the title is invisible: first after 2 + 0.3 + 0.3 = 2.6 seconds,
    // then every 3.2.
    m_title->runAction(
        repeatForever(sequence(delay(2), fadeTo(0.3f, 0), delay(0.3f), call([this] { changeErrorMessage(); }),
                               fadeTo(0.3f, 255), delay(0.3f))));
}

void CPromoCode::changeErrorMessage() {
    m_showsFirstError = !m_showsFirstError;
    m_title->setImage(m_showsFirstError ? "common/buychips/promo_title03_oops.png"
                                        : "common/buychips/promo_title05_check.png");
}
