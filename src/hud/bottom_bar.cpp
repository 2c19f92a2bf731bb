/*
 * Lays out the lobby's bottom bar, keeps its strip of bonus buttons moving and opens the popups
 * behind the buttons. The stamp, the box and a paid wheel claim go through controlBottomEvent(),
 * which turns the lobby's touches off, waits briefly and then calls an opener; friends and gifts
 * open directly. Popups report back through the delegate methods, which ask the lobby for fresh
 * information or a new balance. m_claim and m_wheelDue carry a paid spin from the button's reply
 * to the opening of its wheel.
 */
#include "hud/bottom_bar.h"

#include "core/slot_info_manager.h"
#include "core/user_info.h"
#include "popups/lobby_server_manager.h"
#include "popups/reward.h"
#include "ui/ani_node.h"
#include "ui/images.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kBadgeZ = 1;  // over its button
constexpr int kStripCopies = 3;
constexpr float kNarrowWindow = 960;

// The strip repeats itself, so that it can jump between offsets that look the same.
constexpr float kStripEnd = -1891.9f;
// The jump from the end moves the strip by 1762.9 and the one from the start by 881, about half as
// far. Both must match whole repeats of the buttons, so a change in button widths needs new
// offsets.
constexpr float kStripEndTwin = -129;
constexpr float kStripStartTwin = -881;

enum GiftBoxTab { kSendTab = 0, kCollectTab = 2 };

std::string picture(const std::string& name) { return "common/bottom/" + name; }

void addRunningLights(Node* parent, const char* stem, Vec2 at, Vec2 anchor) {
    std::vector<std::string> frames;
    for (int frame = 1; frame <= 4; ++frame) frames.push_back(picture(format("%s_%02d.png", stem, frame)));
    Sprite* lights = ui::addImage(parent, frames.front(), at);
    lights->setAnchorPoint(anchor);
    lights->runAction(CommonUtils::getSeqAction(CommonUtils::kForever, 0.2f, frames));
}

}  // namespace

CBottomInterface::CBottomInterface() {
    const auto addAlongBottom = [this](const char* name, float sunk, int z, Tag tag) {
        Sprite* sprite = ui::addImage(this, picture(name), {winSize().width / 2, -sunk}, z, tag);
        sprite->setAnchorPoint(kAnchorBottom);
        return sprite;
    };
    // The strip goes into this sprite at 0, beneath the bar at 2 and the frame at 3, which
    // therefore draw over the passing buttons.
    Sprite* center = addAlongBottom("bottom_centerbg.png", 2, 0, kCenterTag);
    // Set before anything calls getBottomSize(), which reads m_bar; the lights and the end buttons
    // below depend on it.
    m_bar = addAlongBottom("bottom_bg.png", 0, 2, kBarTag);
    Sprite* frame = addAlongBottom("bottom_centerFront.png", 2, 3, kFrameTag);

    addRunningLights(frame, "light_line", ui::topOf(frame), kAnchorTop);
    addRunningLights(m_bar, "light_line_left", {0, getBottomSize().height}, kAnchorTopLeft);
    addRunningLights(m_bar, "light_line_right", ui::topRightOf(m_bar), {1, 1});
    frame
        ->addAt(CCustomAniNode::create("common/top_interface/buy_button/", "Bottom_light.ccbi"),
                ui::topOf(frame, 6))
        ->runAnimationForSequenceNamed();
    addEndButtons();
    addStrip(center, frame);
    // Here and not in the wheel buttons, which would each claim the spin.
    ui::observe(this, "USER_DAILYBONUS_EVENT", &CBottomInterface::setBottomBonusEvent);
}

void CBottomInterface::addEndButtons() {
    const bool wide = winSize().width > kNarrowWindow;
    const std::string ending = wide ? "_1136.png" : "_960.png";
    // The distance of each button from the bar's middle: a bar 1136 wide in a wide window gives
    // 568 - 110 = 458.
    const float reach = getBottomSize().width / 2 - (wide ? 110 : 150);
    ui::addButton(m_bar, picture("friend" + ending), ui::centerOf(m_bar, {-reach, -6}),
                  [this] { openPopup(PopupKind::NewFriend); }, {.tag = kFriendsTag});
    const auto openGiftBox = [this] {
        // The count is read at the tap, so the tab follows the gifts held at that moment.
        openPopup(PopupKind::GiftBox, CUserInfo::sharedInstance()->m_GiftCount > 0 ? kCollectTab : kSendTab);
    };
    m_giftButton = ui::addButton(m_bar, picture("gift" + ending), ui::centerOf(m_bar, {reach, -6}),
                                 openGiftBox, {.tag = kGiftTag});
}

void CBottomInterface::addStrip(Node* center, Node* frame) {
    const Size window{frame->contentSize().width - 20, frame->contentSize().height};
    m_strip = center->addAt(CScrollView::create(window), {10, 0}, 0, kStripTag);
    m_strip->setDirection(ScrollDirection::Horizontal);
    m_strip->setDelegate(this);
    ScrollMenu* menu = m_strip->addChild(ScrollMenu::create(), 0, kMenuTag);
    menu->setViewFrame(frame->boundingBox());

    float width = 0;
    const auto add = [&](const Ref<Node>& button, TapHandler onTap) {
        // Taken before the item is added, so the child count is the item's index: the second
        // copy's wheel is 20 + 4 = 24. The item and the button inside it share the tag.
        const int tag = kFirstItemTag + menu->childCount();
        const Size size = button->contentSize();
        menu->addAt(MenuItem::create(size, std::move(onTap)), size.center() + Vec2{width, 0}, 0, tag)
            ->addAt(button, size.center(), 0, tag);
        // Items sit edge to edge: at 300 wide each, their centers are at 150, 450 and 750. The
        // total becomes the scrollable width.
        width += size.width;
    };
    for (int copy = 0; copy < kStripCopies; ++copy) {
        add(CDailyStampButton::create(),
            [this] { controlBottomEvent(&CBottomInterface::showBottomPopup, true); });
        const Ref<CBonusButton> wheel = CBonusButton::create();
        wheel->setDelegate(this);
        // Plain pointers, which hold only as long as the menu keeps the buttons.
        m_wheels.push_back(wheel);
        add(wheel, {wheel.get(), &CBonusButton::OnBonusBtnClick});
        const Ref<CMysteryBoxButton> box = CMysteryBoxButton::create();
        box->setDelegate(this);
        add(box, {box.get(), &CMysteryBoxButton::OnReadyBtnClicked});
    }
    m_strip->setContentSize({width, window.height});
    schedule(&CBottomInterface::setAutoScroll);
}

// Moves one unit left per call and leaves the wrap to scrollViewDidScroll().
void CBottomInterface::setAutoScroll() { m_strip->setContentOffset(m_strip->contentOffset() - Vec2{1, 0}); }

void CBottomInterface::scrollViewDidScroll(ScrollView*) {
    // The offset is read once, so at most one jump follows, and both landing points lie inside the
    // limits and do not set off another.
    const float offset = m_strip->contentOffset().x;
    if (offset <= kStripEnd) m_strip->setContentOffset({kStripEndTwin, 0});
    if (offset >= 0) m_strip->setContentOffset({kStripStartTwin, 0});
}

void CBottomInterface::updateGiftData() {
    // The old badge goes first, so that badges don't pile up and none is left when the count drops
    // to 0.
    m_giftButton->removeChildByTag(kGiftBadgeTag);
    const int gifts = CUserInfo::sharedInstance()->m_GiftCount;
    if (gifts > 0) m_giftButton->addAt(CVMNotiImg::createWithCount(gifts), {10, 70}, kBadgeZ, kGiftBadgeTag);
}

void CBottomInterface::updateDailyEvent() {
    for (CBonusButton* wheel : m_wheels) wheel->OnDailyBonusInfo();
}

void CBottomInterface::setBottomBonusEvent() { m_wheels.front()->OnBonusEvent(); }

// The three copies run out together; one request serves them all.
void CBottomInterface::callBackWheelDue() { scheduleOnce(&CBottomInterface::requestLobbyInfo); }

// Popups

void CBottomInterface::controlBottomEvent(void (CBottomInterface::*open)(), bool pressed) {
    // Touches go off before the wait, so that a second tap can't ask for another popup meanwhile.
    CommonUtils::setTouchControl(parent(), false);
    const auto wait = [this, open] {
        after(0.2f, [this, open] {
            // From here on it is the popup manager that keeps the lobby's touches off, and gives them back.
            if (!ui::popupManager().top()) CommonUtils::setTouchControl(parent(), true);
            (this->*open)();
        });
    };
    // A tap comes before the frame's schedules, so its wait is started among the frame's actions and counts
    // from the next frame on.
    pressed ? runAction(call(wait)) : wait();
}

// A lobby that goes in the moment before its wheel opens still shows the chips that the claim booked.
void CBottomInterface::cleanup() {
    // The exchange clears the flag as it reads it, so a claim can't be credited here twice.
    if (std::exchange(m_wheelDue, false)) popups::Reward(m_claim.bonus, popups::Reward::kConfirmed).credit();
    Layer::cleanup();
}

void CBottomInterface::openPopup(PopupKind kind, int variant) {
    // From here the wheel's popup answers for the claim, and cleanup() must not credit it as well.
    if (kind == PopupKind::DailyFreeSpin) m_wheelDue = false;
    const Ref<CPopupBase> popup = ui::PopupFactory::create(kind, variant);
    if (!popup) return;
    popup->SetPopupDelegate(this);
    ui::popupManager().ShowPopup(popup, kind);
}

void CBottomInterface::callBackBonusClickevent(CBonusButton* button) {
    // Copied before the wait, since wheelClaim() hands out this member and not the button's own
    // claim.
    m_claim = button->getCurrentMoney();
    m_wheelDue = true;
    controlBottomEvent(&CBottomInterface::openBonusGamePopup);
}

void CBottomInterface::callBackCDailyFreeSpinEnd(CDailyFreeSpinPopup*) {
    m_delegate.call(&CBottomInterfaceDelegate::callBackDailyFreespinReviewClose, this);
    // Cleared while it is read, so one pending promotion opens one popup, after the lobby has been
    // told to refresh.
    if (std::exchange(CUserInfo::sharedInstance()->m_WebPromotionPending, false)) {
        ui::popupManager().showByKind(PopupKind::WebPromotion);
    }
}

void CBottomInterface::giveLobbyItsListener() {
    // A delegate that isn't also a ServerManagerDelegate leaves the manager's present listener in
    // place.
    if (auto* lobby = dynamic_cast<ServerManagerDelegate*>(m_delegate.get()))
        LobbyServerManager::sharedInstance()->m_delegate = lobby;
}

void CBottomInterface::onCloseDailyStamp(CDailyStampPopup*, const std::string& systemName, int slotType,
                                         bool canPlay) {
    giveLobbyItsListener();
    const CSlotInfoManager& catalogue = *CSlotInfoManager::sharedInstance();
    // If the newest type is 120, type 121 brings up the update popup unless the client already has
    // it. Type 80 goes to the lobby as free spins, or nowhere if it is under maintenance.
    if (slotType > CSlotInfoManager::GetNewSlotType()) {
        if (!catalogue.CheckClientHasSlot(slotType)) ui::popupManager().showByKind(PopupKind::SlotUpdate);
    } else if (!catalogue.IsMaintainedSlot(slotType)) {
        m_delegate.call(&CBottomInterfaceDelegate::callBackCustomFreeSpin, this, systemName, slotType,
                        canPlay);
    }
}
