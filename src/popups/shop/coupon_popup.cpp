#include "popups/shop/coupon_popup.h"

#include "popups/lobby_delegates.h"
#include "popups/shop/coupon_slot.h"
#include "ui/ui.h"

using namespace engine;
using popups::kCouponSlots;

namespace {

const ui::PopupFactory kFactory{{PopupKind::Coupon, PopupKind::VipCoupon}, &CCouponPopup::create};

constexpr const char* kFrame = "common/popup/common/cm_bg_pop_720.png";
constexpr float kSlotPitch = 219.5f;
constexpr float kPairPitch = 300;

CCouponInfoManager& coupons() { return *CCouponInfoManager::sharedInstance(); }

}  // namespace

CCouponPopup::CCouponPopup(int view) {
    // The frame twice over, for a denser panel.
    addPoppingPanel(kFrame);
    ui::addImage(m_panel, kFrame, ui::centerOf(m_panel));
    ui::addImage(m_panel, "common/popup/coupon/title_coupons.png", ui::topOf(m_panel, 50));
    addCloseButton([this] { ClosePopup(); });
    ui::addButton(m_panel, "common/popup/coupon/btn_okay.png", ui::bottomOf(m_panel, 52),
                  {this, &CCouponPopup::OnOk});
    view == kMyCoupons ? setMakeCouponView() : setMakeNewCouponView();
}

void CCouponPopup::setMakeCouponView() {
    ui::addImage(m_panel, "common/popup/common/cm_bg_pop_720_inbox.png", ui::centerOf(m_panel));
    ui::addImage(m_panel, "common/popup/coupon/text_morechips.png", ui::bottomOf(m_panel, 400));
    ui::addImage(m_panel, "common/popup/coupon/line_blue.png", ui::bottomOf(m_panel, 365));
    for (int slot = 0; slot < kCouponSlots; ++slot)
        addSlot(slot, coupons().GetTotalCount(), (slot - 1) * kSlotPitch);
}

void CCouponPopup::setMakeNewCouponView() {
    ui::addImage(m_panel, "common/popup/coupon/bg_newCoupon_inbox.png", ui::centerOf(m_panel));
    const int held = std::min(coupons().GetCurrentCount(), kCouponSlots);
    const float pitch = held == 2 ? kPairPitch : kSlotPitch;
    for (int slot = 0; slot < held; ++slot) addSlot(slot, held, (slot - (held - 1) / 2.0f) * pitch);
}

// `x` counts from the middle.
void CCouponPopup::addSlot(int index, int unlockedSlots, float x) {
    const popups::CouponSlot slot(index, unlockedSlots, coupons().m_Coupons);
    slot.addTo(m_panel, "coupons_205", ui::bottomOf(m_panel, 260, x));
    const Vec2 below = ui::bottomOf(m_panel, 146, x);
    if (slot.locked) {
        ui::addImage(m_panel, format("common/popup/coupon/from_%d.png", index), below);
        return;
    }
    ui::addImage(m_panel, "common/popup/coupon/img_days_box.png", below);
    ui::addText(m_panel, slot.coupon ? "Until " + slot.endDate("%b %d") : "Coming Soon", below,
                {.size = 23, .font = ui::kBoldFont});
}

void CCouponPopup::OnOk() {
    const auto lobby = popups::ownerAs<COnGameEnterDelegate>(*this);
    ClosePopup();
    lobby.call(&COnGameEnterDelegate::callBackBuyChipPopup);
}
