#include "popups/shop/buy_chip_popup.h"

#include <array>

#include "popups/shop/coupon_slot.h"
#include "popups/shop/grade_preview.h"
#include "popups/shop/product_card.h"
#include "ui/ui.h"

using namespace engine;
using popups::ProductCard;

namespace {

const ui::PopupFactory kFactory{{PopupKind::BuyChip}, &CBuyChipPopup::create};

constexpr std::size_t kMaxProducts = 8;
constexpr float kCardPitch = ProductCard::kSize.height + 3;
constexpr Size kListSize{ProductCard::kSize.width, 337};
constexpr Vec2 kListOrigin{32, 28};
enum Depth { kOverListZ = 1, kHintZ };  // on the panel
constexpr Color4 kWaitShade{30, 30, 30, 155};
constexpr float kWaitSpinnerScale = 0.5f;
constexpr float kWaitSpinnerTurnSeconds = 2;
constexpr float kButtonColumn = 783;
enum ButtonTag { kPromoTag = 13, kCloseTag = 18, kBuyTag = 19 };

// Each names the grade that opens its slot.
constexpr std::array<const char*, popups::kCouponSlots> kLockHints{"common/popup/coupon/txtbox_gold.png",
                                                                   "common/popup/coupon/txtbox_emerald.png",
                                                                   "common/popup/coupon/txtbox_premier.png"};

Vec2 couponPlace(int slot) { return {622 + 102.0f * slot, 452}; }

}  // namespace

CBuyChipPopup::CBuyChipPopup() : PurchasePopup(OFFERTYPE_SHOP) {
    initWithLayer();
    initWithScrollView();
}

void CBuyChipPopup::initWithLayer() {
    addPoppingPanel("common/buychips/buychips_bg.png");
    m_preview = m_panel->addAt(make<popups::GradePreview>(), {297, 441});
    ui::addButton(m_panel, "common/buychips/btn_size_L.png", {kButtonColumn, 76},
                  [this] { clickButtonEvent(kBuyTag); });
    ui::addButton(m_panel, "common/common/btn_close.png", ui::topRightOf(m_panel, {25, 25}),
                  [this] { clickButtonEvent(kCloseTag); }, {.easyTouch = true});
    m_couponCheck = ui::addImage(m_panel, "common/popup/coupon/cm_check_mark.png", {}, kOverListZ);
    m_couponCheck->setScale(0.5f);
    m_couponCheck->setVisible(false);
    m_hint = m_panel->addChild(Sprite::create(), kHintZ);
}

void CBuyChipPopup::initWithScrollView() {
    m_list = m_panel->addAt(CScrollView::create(kListSize), kListOrigin);
    m_list->setDirection(ScrollDirection::Vertical);
    m_list->setContentSize({kListSize.width, kCardPitch * kMaxProducts});
    m_list->setContentOffset({0, 110 - 5 * ProductCard::kSize.height});
    m_scrollBar = ScrollBar::creatScrollbar(m_list, ScrollBar::kOutsideRight);
    m_scrollBar->setVisible(false);
    m_list->setDelegate(this);
    ui::addImage(m_panel, "common/buychips/list_shadow(bottom).png", kListOrigin, kOverListZ)
        ->setAnchorPoint(kAnchorBottomLeft);
}

void CBuyChipPopup::scrollViewDidScroll(ScrollView* list) {
    m_scrollBar->setVisible(true);
    m_scrollBar->setBarRefresh(list);
}

void CBuyChipPopup::OnOpen() {
    PurchasePopup::OnOpen();
    m_listWait = ui::showBusyIndicator();
}

void CBuyChipPopup::OnAfterOpen() {
    PurchasePopup::OnAfterOpen();
    initNotifications();
}

void CBuyChipPopup::initNotifications() {
    ui::network().GetPurchaseList(CUserInfo::sharedInstance()->m_StoreType,
                                  ui::replyEnding(m_listWait, this, &CBuyChipPopup::OnReceive_GetPurchaseList,
                                                  &CBuyChipPopup::OnReceive_GetPurchaseFail));
}

void CBuyChipPopup::OnClose() {
    core::post("USER_CLOSE_BUY_CHIP");
    PurchasePopup::OnClose();
}

// The list

void CBuyChipPopup::OnReceive_GetPurchaseList(CPacketData& reply) {
    std::vector<PurchaseInfor> products;
    for (int left = reply.ReadShortInt(); left > 0 && reply.ok(); --left) {
        PurchaseInfor info = PurchaseInfor::read(reply);
        if (products.size() < kMaxProducts) products.push_back(std::move(info));
    }
    const int unlockedSlots = reply.ReadTinyInt();
    m_coupons.resize(std::clamp(reply.ReadTinyInt(), 0, popups::kCouponSlots));
    for (CouponInfo& coupon : m_coupons)
        coupon = {reply.ReadTinyInt(), reply.ReadBigInt(), reply.ReadInt(), reply.ReadInt()};
    if (!reply.complete()) return ClosePopup();

    sortCouponList();
    initWithScrollItem(std::move(products));
    setmakeTopRightLayer(unlockedSlots);
    for (ProductCard* card : m_cards) {
        if (card->info().isMostPopular()) clickBuychipsItem(card);
    }
}

void CBuyChipPopup::initWithScrollItem(std::vector<PurchaseInfor> products) {
    for (PurchaseInfor& info : products) {
        const Vec2 place = ProductCard::kSize.center() + Vec2{0, kCardPitch * m_cards.size()};
        ProductCard* card =
            m_cards.emplace_back(m_list->container()->addAt(make<ProductCard>(std::move(info)), place));
        card->setHandler([this, card] { clickBuychipsItem(card); });
    }
    if (m_cards.size() < kMaxProducts) {
        m_list->setContentSize({kListSize.width, kCardPitch * m_cards.size()});
        m_list->setContentOffset(m_list->minContainerOffset());
    }
}

void CBuyChipPopup::clickButtonEvent(int tag) {
    switch (tag) {
        case kPromoTag: return setPromoCode();
        case kCloseTag: ui::playClick(); return ClosePopup();
        case kBuyTag: return onBuyChipsEvent();
    }
}

void CBuyChipPopup::clickBuychipsItem(ProductCard* chosen) {
    for (ProductCard* card : m_cards) card->setChosen(card == chosen);
    m_chosenCard = chosen;
    m_preview->changeLevelAction(chosen->info().membershipPoints);
}

// Coupons and codes

// By exchanges, which decide the order of equal coupons and so which of them is spent.
void CBuyChipPopup::sortCouponList() {
    for (auto place = m_coupons.begin(); place != m_coupons.end(); ++place) {
        for (auto later = place + 1; later != m_coupons.end(); ++later) {
            if (CCouponInfoManager::SortCouponInfo(*later, *place)) std::iter_swap(place, later);
        }
    }
}

void CBuyChipPopup::setmakeTopRightLayer(int unlockedSlots) {
    ui::addButton(m_panel, "common/buychips/btn_promo_touch.png", {kButtonColumn, 326},
                  [this] { clickButtonEvent(kPromoTag); }, {.zoom = false})
        ->runAction(repeatForever(sequence(scaleTo(0.8f, 1.2f), scaleTo(0.8f, 1))));

    for (int index = 0; index < popups::kCouponSlots; ++index) {
        const popups::CouponSlot slot(index, unlockedSlots, m_coupons);
        ui::Button* button = slot.addTo(m_panel, "coupon", couponPlace(index));
        if (slot.locked)
            button->setHandler(ControlEvent::TouchDown, [this, index] { OffClickCoupon(index); });
        if (!slot.coupon) continue;
        button->setHandler(ControlEvent::TouchDown,
                           [this, slot, button] { OnClickCoupon(slot.coupon, button); });
        ui::addText(m_panel, slot.endDate("%b.%d"), couponPlace(index) - Vec2{0, 51},
                    {.size = 18, .font = ui::kBoldFont});
        if (index == 0) OnClickCoupon(slot.coupon, button);
    }
}

void CBuyChipPopup::OnClickCoupon(const CouponInfo* coupon, Node* button) {
    m_chosenCoupon = coupon == m_chosenCoupon ? nullptr : coupon;
    m_couponCheck->setVisible(m_chosenCoupon != nullptr);
    // On the coupon's lower right corner, clear of its lettering and of the date below it.
    const Size size = button->contentSize();
    m_couponCheck->setPosition(button->position() + Vec2{size.width / 2, -size.height / 2});
    for (ProductCard* card : m_cards) card->showChips(m_chosenCoupon ? coupon->m_ExtraRate : 0);
}

void CBuyChipPopup::OffClickCoupon(int slot) {
    m_hint->stopAllActions();
    m_hint->setImage(kLockHints[slot]);
    m_hint->setPosition(couponPlace(slot) + Vec2{-50, 70});
    m_hint->setOpacity(255);
    m_hint->runAction(sequence(delay(2), fadeOut(0.5f)));
}

void CBuyChipPopup::setPromoCode() {
    const auto promo = CPromoCode::create();
    promo->setDelegate(this);
    ShowInnerPopup(promo, PopupKind::PromoCode);
}

void CBuyChipPopup::closePromoAccept(CPromoCode*, int result) {
    m_delegate.call(&CBuyChipPopupDelegate::closePromoCodeEvent, this, result);
    ui::playClick();
    ClosePopup();
}

// Buying

void CBuyChipPopup::onBuyChipsEvent() {
    if (!m_chosenCard) return;
    ui::playClick();
    buy(m_chosenCard->info().product, m_chosenCoupon ? m_chosenCoupon->m_Idx : 0);
}

void CBuyChipPopup::onPurchased() {
    m_delegate.call(&CBuyChipPopupDelegate::onCoinupdate);
    CCouponInfoManager::sharedInstance()->RequestCouponInfo();
}

// The shop's own cover: the framework's, as a lighter shade over the panel alone, with a smaller and
// slower spinner.
void CBuyChipPopup::ShowAddLoadingLabel(bool show) {
    const bool wasWaiting = isWaiting();
    setWaiting(show);
    if (!show || wasWaiting) return;
    Node* cover = childByTag(kWaitCoverTag);
    cover->setColor(kWaitShade.rgb());
    cover->setOpacity(kWaitShade.a);
    cover->setContentSize(m_panel->boundingBox().size());
    cover->setPosition(m_panel->boundingBox().origin());
    Node* spinner = cover->childByTag(kSpinnerTag);
    spinner->setPosition(ui::centerOf(cover));
    spinner->setScale(kWaitSpinnerScale);
    spinner->stopAllActions();
    spinner->runAction(repeatForever(rotateBy(kWaitSpinnerTurnSeconds, 360)));
}
