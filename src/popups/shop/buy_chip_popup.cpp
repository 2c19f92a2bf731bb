#include "popups/shop/buy_chip_popup.h"

#include <algorithm>
#include <array>

#include "popups/shop/coupon_slot.h"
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
enum Tag {
    kPanelTag = 10,
    kListTag,
    kPromoTag = 13,
    kCloseTag = 18,
    kBuyTag,
    kCouponTag = 50,
    kLockTag = 53
};

// Each names the grade that opens its slot.
constexpr std::array<const char*, popups::kCouponSlots> kLockHints{"common/popup/coupon/txtbox_gold.png",
                                                                   "common/popup/coupon/txtbox_emerald.png",
                                                                   "common/popup/coupon/txtbox_premier.png"};

Vec2 couponPlace(int slot) { return {622 + 102.0f * slot, 452}; }

struct Grade {
    const char* name;
    int points;
};

constexpr std::array<Grade, 11> kGrades{{
    {"BRONZE", 0},
    {"SILVER", 39},
    {"GOLD", 99},
    {"PLATINUM", 499},
    {"SAPPHIRE", 999},
    {"EMERALD", 1999},
    {"DIAMOND", 2999},
    {"RUBY", 3999},
    {"BLACK", 5999},
    {"PREMIER", 7999},
    {"CHAIRMAN", 9999},
}};
constexpr int kTopGrade = kGrades.size() - 1;
constexpr int kTopPoints = kGrades.back().points;

constexpr Vec2 kBarPlace{297, 441};
constexpr float kCardScale = 0.65f;
constexpr float kStripWidth = 177;
constexpr float kCardOffset = 172;  // of the player's card and of the strip, from the bar
constexpr float kFillSeconds = 0.3f;
constexpr float kPauseSeconds = 0.2f;
constexpr int kStripTag = 24;

// The grade that somebody with these points is working towards.
int gradeAbove(int points) {
    const auto above = std::ranges::upper_bound(kGrades, points, {}, &Grade::points);
    return std::min(static_cast<int>(above - kGrades.begin()), kTopGrade);
}

Ref<Sprite> makeCard(int grade) {
    const auto card = Sprite::createWithFrame("common/popup/membership_guide/membershipcard.plist",
                                              format("membership_%02d.png", grade));
    card->setScale(kCardScale);
    return card;
}

}  // namespace

CBuyChipPopup::CBuyChipPopup() : PurchasePopup(OFFERTYPE_SHOP) {
    initWithLayer();
    initWithCardScrollView();
    initWithScrollView();
    showStanding();
}

void CBuyChipPopup::initWithLayer() {
    addPoppingPanel("common/buychips/buychips_bg.png", 0, kPanelTag);
    m_bar = m_panel->addAt(make<Node>(), kBarPlace);
    const int grade = std::clamp(CUserInfo::sharedInstance()->m_VipGrade, 0, kTopGrade);
    m_bar->addAt(makeCard(grade), {-kCardOffset, 0});
    Sprite* track = ui::addImage(m_bar, "common/buychips/img_status_arrow_bk.png", {0, 0});
    m_barSize = track->contentSize();
    m_fill = ui::addImage(track, "common/buychips/img_status_arrow_in.png", {});
    m_fill->setAnchorPoint(kAnchorBottomLeft);
    m_points = ui::addText(m_bar, "", {0, -29}, {.size = 20, .color = {0, 255, 255}, .anchor = {1, 0.5f}});
    m_barMaximumText = ui::addText(m_bar, "", {0, -29}, {.size = 20, .anchor = {0, 0.5f}});
    for (Label* label : {m_points, m_barMaximumText}) label->setShadow({1, -1});
    ui::addButton(m_panel, "common/buychips/btn_size_L.png", {kButtonColumn, 76},
                  [this] { clickButtonEvent(kBuyTag); }, {.tag = kBuyTag});
    ui::addButton(m_panel, "common/common/btn_close.png", ui::topRightOf(m_panel, {25, 25}),
                  [this] { clickButtonEvent(kCloseTag); }, {.tag = kCloseTag});
    m_couponCheck = ui::addImage(m_panel, "common/popup/coupon/cm_check_mark.png", {}, kOverListZ);
    m_couponCheck->setScale(0.5f);
    m_couponCheck->setVisible(false);
    m_hint = m_panel->addChild(Sprite::create(), kHintZ);
}

// The grade cards, one above the other in a window one card high, beside the bar. The window and the
// cards' spacing go by the height that a card is drawn at: any less, and the window would cut the card at
// rest and show bands of the cards above and below it.
void CBuyChipPopup::initWithCardScrollView() {
    m_cardWindow = {kStripWidth, makeCard(0)->boundingBox().height};
    m_strip = m_bar->addAt(CScrollView::create(m_cardWindow), Vec2{kCardOffset, 0} - m_cardWindow.center());
    m_strip->setTag(kStripTag);
    m_strip->setDirection(ScrollDirection::Vertical);
    m_strip->setContentSize({m_cardWindow.width, m_cardWindow.height * kGrades.size()});
    m_strip->setTouchEnabled(false);
    for (int card = 0; card <= kTopGrade; ++card)
        m_strip->container()->addAt(makeCard(card),
                                    m_cardWindow.center() + Vec2{0, m_cardWindow.height * card});
    showCard(std::min(std::clamp(CUserInfo::sharedInstance()->m_VipGrade, 0, kTopGrade) + 1, kTopGrade),
             false);
}

void CBuyChipPopup::initWithScrollView() {
    m_list = m_panel->addAt(CScrollView::create(kListSize), kListOrigin);
    m_list->setTag(kListTag);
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
    // A shop that goes before its list has come takes the busy indicator with it, rather than leave it
    // over the screen below until the request ends.
    if (m_listWait) m_listWait->end();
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
    // A list cut short is taken for one that failed: its packages and coupons could not be trusted.
    if (!reply.complete()) return ClosePopup();

    // The list comes before the frame's actions. Built among its schedules, the cards' badges and count-ups
    // and the bar's preview count from the frame after it, as they do after a touch.
    scheduleOnce("list", 0, [this, products = std::move(products), unlockedSlots](float) {
        sortCouponList();
        initWithScrollItem(products);
        setmakeTopRightLayer(unlockedSlots);
        for (ProductCard* card : m_cards) {
            if (card->info().isMostPopular()) clickBuychipsItem(card);
        }
    });
}

void CBuyChipPopup::initWithScrollItem(std::vector<PurchaseInfor> products) {
    for (PurchaseInfor& info : products) {
        const Vec2 place = ProductCard::kSize.center() + Vec2{0, kCardPitch * m_cards.size()};
        ProductCard* card =
            m_cards.emplace_back(m_list->container()->addAt(make<ProductCard>(std::move(info)), place));
        card->setTag(static_cast<int>(m_cards.size()) - 1);
        // A touch comes before the frame's actions. The choice is made among them, so that the preview
        // counts its times from the frame after the touch, as it does from the frame after the list.
        card->setHandler([this, card] { card->runAction(call([this, card] { clickBuychipsItem(card); })); });
    }
    if (m_cards.size() < kMaxProducts) {
        m_list->setContentSize({kListSize.width, kCardPitch * m_cards.size()});
        // Moved by the shop rather than the player: the bar stays out of sight until the player scrolls.
        m_list->setDelegate(nullptr);
        m_list->setContentOffset(m_list->minContainerOffset());
        m_list->setDelegate(this);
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
    changeLevelAction(static_cast<int>(std::ranges::find(m_cards, chosen) - m_cards.begin()));
}

// The membership bar

void CBuyChipPopup::showStanding() {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    m_barMaximum = std::max(user.m_VipPointNext, 1);
    showPoints(user.m_VipPoint);
    if (user.m_VipPoint < kTopPoints) return;
    m_points->setText("");
    m_barMaximumText->setText("MAX");
}

void CBuyChipPopup::changeLevelAction(int index) {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    m_targetPoints = user.m_VipPoint + m_cards[index]->info().membershipPoints;
    if (m_targetPoints >= kTopPoints && m_bar->runningActionCount() > 0) {
        // A purchase that reaches the top lets a preview under way fill the bar, from the player's next
        // grade on, and end there.
        m_barMaximum = std::max(user.m_VipPointNext, 1);
        return;
    }
    // Otherwise the bar starts again from where the player stands, rather than keep what an earlier card
    // previewed, also for a purchase that reaches the top and previews nothing.
    m_bar->stopAllActions();
    showStanding();
    showCard(gradeAbove(user.m_VipPoint), true);
    if (m_targetPoints < kTopPoints) OnLevelChangeAction();
}

// While the bar fills, the strip heads for the card of the grade that the purchase reaches; at each grade
// passed it shows that grade's card for a moment. A fill reads its bar and its end as they stand in each
// frame, as another card chosen on the way may move them. A fill goes no further than the points that the
// purchase reaches, also where the bar ends past them at a next grade that is none of the shop's: filled
// to its end, it would show points that the purchase does not bring.
void CBuyChipPopup::OnLevelChangeAction() {
    showCard(gradeAbove(m_targetPoints), true);
    const auto fill = tween(kFillSeconds, 0, 1, [this](double progress) {
        showPoints(static_cast<int>(std::min(m_targetPoints, m_barMaximum) * progress));
    });
    m_bar->runAction(sequence(fill, call([this] {
                                  if (m_targetPoints >= m_barMaximum) onBarFilled();
                              })));
}

void CBuyChipPopup::onBarFilled() {
    // A bar that is full at the top grade, or at points that are no grade's, has nowhere further to go, nor
    // has a purchase that reaches the top.
    if (m_barMaximum >= kTopPoints || m_targetPoints >= kTopPoints ||
        std::ranges::find(kGrades, m_barMaximum, &Grade::points) == kGrades.end())
        return;
    const int next = gradeAbove(m_barMaximum);
    m_barMaximum = kGrades[next].points;
    showCard(next, true);
    m_bar->runAction(sequence(delay(kPauseSeconds), call([this] { OnLevelChangeAction(); })));
}

void CBuyChipPopup::showPoints(int points) {
    const float share = std::clamp(static_cast<float>(points) / m_barMaximum, 0.0f, 1.0f);
    m_fill->setTextureRect({{}, Size{m_barSize.width * share, m_barSize.height}});
    m_points->setText(format("%d/", points));
    m_barMaximumText->setText(std::to_string(m_barMaximum));
}

void CBuyChipPopup::showCard(int grade, bool animated) {
    m_strip->setContentOffset({0, -m_cardWindow.height * grade}, animated);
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
                  [this] { clickButtonEvent(kPromoTag); }, {.zoom = false, .tag = kPromoTag})
        ->runAction(repeatForever(sequence(scaleTo(0.8f, 1.2f), scaleTo(0.8f, 1))));
    const int grade = std::clamp(CUserInfo::sharedInstance()->m_VipGrade, 0, kTopGrade);
    ui::addText(m_bar, kGrades[grade].name, {0, 32}, {.size = 23, .font = ui::kBoldFont});

    for (int index = 0; index < popups::kCouponSlots; ++index) {
        const popups::CouponSlot slot(index, unlockedSlots, m_coupons);
        ui::Button* button = slot.addTo(m_panel, "coupon", couponPlace(index));
        if (slot.locked) {
            button->setTag(kLockTag + index);
            button->setHandler(ControlEvent::TouchDown, [this, index] { OffClickCoupon(index); });
        }
        if (!slot.coupon) continue;
        button->setTag(kCouponTag + index);
        // Taken among the frame's actions, as a card is, so that the count-ups run from the frame after it.
        button->setHandler(ControlEvent::TouchDown, [this, slot, button] {
            button->runAction(call([this, slot, button] { OnClickCoupon(slot.coupon, button); }));
        });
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
    // Its stay counts from the frame after the touch.
    m_hint->runAction(call([this] { m_hint->runAction(sequence(delay(2), fadeOut(0.5f))); }));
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
