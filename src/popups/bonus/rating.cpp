/*
 * Decides whether to ask for a rating, and shows the request. The decision rests on two stored
 * values: when the popup was last dismissed, and whether the player has pressed the write button.
 * Both buttons end in OnCloseBtnClick, which stores the time, closes the popup and tells the
 * delegate.
 */
#include "popups/bonus/rating.h"

#include "engine/user_defaults.h"
#include "popups/bonus/parts.h"

using namespace engine;
using namespace popups::bonus;

namespace {

constexpr const char* kAskedAtKey = "check_rating_show_time";
constexpr const char* kWrittenKey = "is_write_rating";
constexpr int kPauseSeconds = 24 * 60 * 60;
constexpr Size kBonusBox{340, 50};
constexpr int kBonusZ = 1;
enum Tag { kBackgroundTag = 10, kThanksTag };

}  // namespace

// The write button's flag rules the popup out for good. Otherwise a full 86,400 seconds must have
// passed since the last dismissal, not since the popup was shown.
bool CRatingWritePopup::isDue() {
    UserDefaults& stored = UserDefaults::instance();
    return !stored.getBool(kWrittenKey) &&
           CMiscFunc::GetLocalTime() - stored.getInt64(kAskedAtKey) >= kPauseSeconds;
}

CRatingWritePopup::CRatingWritePopup() {
    // The panel comes first, because the other pieces are placed on it and measured from it.
    const Vec2 middle = ui::centerOf(addPanel(kMediumPanel, 0, kBackgroundTag));
    ui::addImage(m_panel, "common/bonus/thankyou_c.png", middle, 0, kThanksTag);
    // Neither button grows under the finger.
    ui::addButton(m_panel, ui::kCloseButton, ui::topRightOf(m_panel, {8, 8}),
                  {this, &CRatingWritePopup::OnCloseBtnClick}, {.zoom = false, .easyTouch = true, .z = 10});
    ui::addButton(m_panel, "common/bonus/btn_write.png", ui::bottomOf(m_panel, 50),
                  {this, &CRatingWritePopup::OnWriteBtnClick}, {.zoom = false});
    // On its lower left corner, the box's middle 55 points right of and 90 above the panel's.
    m_bonus = m_panel->addAt(
        CVMText::create(ui::kBoldFont, 34, kBonusBox, HAlign::Right, VAlign::Center, {255, 230, 74}),
        middle + Vec2{55 - kBonusBox.width / 2, 90 - kBonusBox.height / 2}, kBonusZ);
    m_bonus->SetLabelAnchorPoint(kAnchorBottomLeft);
}

void CRatingWritePopup::SetBonusCoin(Money amount) { m_bonus->SetText("$ " + withCommas(amount)); }

void CRatingWritePopup::OnCloseBtnClick() {
    UserDefaults::instance().setInt(kAskedAtKey, CMiscFunc::GetLocalTime());
    ClosePopup();
    m_delegate.call(&CRatingWritePopupDelegate::callBackRatingClose, this);
}

void CRatingWritePopup::OnWriteBtnClick() {
    ui::playClick();
    // Stored before the shared closing path, so that a delegate calling isDue from its callback
    // already gets false.
    UserDefaults::instance().setBool(kWrittenKey, true);
    OnCloseBtnClick();
    CIOSModule::OnRateView();
}
