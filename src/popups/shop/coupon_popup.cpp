/*
 * Shows the player's coupons in a framed panel, in one of two layouts picked at construction. The
 * constructor builds the frame, title and buttons first, then the chosen view adds its inner panel
 * and its slots to the same panel. Both views go through one slot builder and read the shared
 * coupon manager while building, so a later change there does not redraw an open popup. Either
 * button closes the popup, and the okay button then also calls the lobby.
 */
#include "popups/shop/coupon_popup.h"

#include <array>

#include "popups/lobby_delegates.h"
#include "popups/shop/coupon_slot.h"
#include "ui/ui.h"

using namespace engine;
using popups::kCouponSlots;

namespace {

const ui::PopupFactory kFactory{{PopupKind::Coupon, PopupKind::VipCoupon}, &CCouponPopup::create};

constexpr const char* kFrame = "common/popup/common/cm_bg_pop_720.png";
// The slot index is added to the last two, giving 20 to 22 for locks and 30 to 32 for coupons, so
// each needs a gap of at least kCouponSlots after it.
enum Tag { kFrameTag = 10, kCloseTag, kInnerPanelTag, kOkTag, kLockTag = 20, kCouponTag = 30 };

// On the frame, from its lower left corner.
constexpr std::array<Vec2, kCouponSlots> kCouponPlaces{{{139.5f, 250}, {359.5f, 251}, {578.5f, 251}}};
constexpr std::array<Vec2, kCouponSlots> kDayPlaces{{{140, 142}, {359, 141}, {579, 142}}};
constexpr float kNewDayDrop = 109;  // from a new coupon down to its day box
constexpr float kNewPairSpread = 150;
// The inner panels reach to within some 95 points of the frame's top, so the title stands in its header band.
constexpr float kTitleBelowTop = 50;

CCouponInfoManager& coupons() { return *CCouponInfoManager::sharedInstance(); }

}  // namespace

CCouponPopup::CCouponPopup(int view) {
    initCouponView();
    initWithType(view);
}

void CCouponPopup::OnOpen() {
    CPopupBase::OnOpen();
    // The start size for the popping action, set before the panel's first frame.
    m_panel->setScale(0.5f);
    m_panel->runAction(MakePoppingAction());
}

void CCouponPopup::OnClose() { CPopupBase::OnClose(); }

void CCouponPopup::initCouponView() {
    // The frame twice over, for a denser panel.
    addPanel(kFrame, 0, kFrameTag);
    ui::addImage(m_panel, kFrame, ui::centerOf(m_panel));
    ui::addImage(m_panel, "common/popup/coupon/title_coupons.png", ui::topOf(m_panel, kTitleBelowTop));
    ui::Button* close = addCloseButton([this] { btnClickEvent(kCloseTag); }, {-10, -10});
    close->setTag(kCloseTag);
    close->setEasyTouch(false);  // only its picture takes a tap
    ui::addButton(m_panel, "common/popup/coupon/btn_okay.png", {366, 57.5f},
                  [this] { btnClickEvent(kOkTag); }, {.tag = kOkTag});
}

void CCouponPopup::initWithType(int view) {
    // Any value other than kMyCoupons gives the new-coupon view.
    view == kMyCoupons ? setMakeCouponView() : setMakeNewCouponView();
}

void CCouponPopup::setMakeCouponView() {
    ui::addImage(m_panel, "common/popup/common/cm_bg_pop_720_inbox.png", ui::centerOf(m_panel, {0, 3}), 0,
                 kInnerPanelTag);
    ui::addImage(m_panel, "common/popup/coupon/text_morechips.png", {359, 362});
    ui::addImage(m_panel, "common/popup/coupon/line_blue.png", {359, 342.5f});
    for (int slot = 0; slot < kCouponSlots; ++slot)
        addSlot(slot, coupons().GetTotalCount(), kCouponPlaces[slot], kDayPlaces[slot]);
}

void CCouponPopup::setMakeNewCouponView() {
    // Under the coupons, which it would hide if it came after them.
    ui::addImage(m_panel, "common/popup/coupon/bg_newCoupon_inbox.png", ui::centerOf(m_panel), 0,
                 kInnerPanelTag);
    // Capped because the place table has kCouponSlots entries; with no coupons the loop adds
    // nothing and the inner panel stays empty.
    const int held = std::min(coupons().GetCurrentCount(), kCouponSlots);
    const float middle = m_panel->contentSize().width / 2;
    for (int slot = 0; slot < held; ++slot) {
        Vec2 place = kCouponPlaces[slot];
        if (held == 1) place = {middle, 250};
        // Two coupons stand 150 either side of the middle, at heights 250 and 251, which puts
        // their day boxes at 141 and 142.
        if (held == 2) place = {middle + (slot == 0 ? -kNewPairSpread : kNewPairSpread), 250.0f + slot};
        addSlot(slot, held, place, place - Vec2{0, kNewDayDrop});
    }
}

// A slot ends up in one of three states: locked, with a picture in place of the day box; holding a
// coupon, with its end date; or open but empty, which gets "Coming Soon" and no touch handler
// here.
void CCouponPopup::addSlot(int index, int unlockedSlots, Vec2 at, Vec2 dayAt) {
    const popups::CouponSlot slot(index, unlockedSlots, coupons().m_Coupons);
    ui::Button* button = slot.addTo(m_panel, "coupons_205", at);
    if (slot.locked) {
        button->setTag(kLockTag + index);
        // The handlers capture the button, not `slot`, which is a local gone by the time of a
        // touch.
        button->setHandler(ControlEvent::TouchDown, [this, button] { OffClickCoupon(button); });
        ui::addImage(m_panel, format("common/popup/coupon/from_%d.png", index), dayAt);
        return;
    }
    if (slot.coupon) {
        button->setTag(kCouponTag + index);
        button->setHandler(ControlEvent::TouchDown, [this, button] { OnClickCoupon(button); });
    }
    const Size dayBox = ui::addImage(m_panel, "common/popup/coupon/img_days_box.png", dayAt)->contentSize();
    ui::addText(m_panel, slot.coupon ? "Until " + slot.endDate("%b %d") : "Coming Soon", dayAt,
                {.size = 23, .font = ui::kBoldFont, .box = {dayBox.width, dayBox.height / 2}});
}

void CCouponPopup::btnClickEvent(int tag) {
    // Fetched before closing, so that the call below works from a local and reads nothing from
    // this popup once it has closed.
    const auto lobby = popups::ownerAs<COnGameEnterDelegate>(*this);
    ClosePopup();
    if (tag == kOkTag) lobby.call(&COnGameEnterDelegate::callBackBuyChipPopup);
}
