/*
 * Builds the shared pieces of a top bar on a sprite that the derived class supplies, then keeps
 * them in step with the player record. Construction makes this bar the current one for the popup
 * manager, the player record and the shop, and sends the first mail request. The derived class
 * must add the menu with its option item, the balance, the membership button and the gauge before
 * an update arrives, since the update paths use those pointers unchecked. The option item and the
 * settings panel take turns: opening the panel hides the item, and folding or removing it brings
 * the item back.
 */
#include "hud/top_base.h"

#include <map>

#include "core/jackpot_party.h"
#include "engine/particles.h"
#include "hud/balance_label.h"
#include "hud/indicators.h"
#include "hud/level_gauge.h"
#include "hud/parts.h"
#include "hud/ports.h"
#include "ui/ui.h"

using namespace engine;
using hud::player;

namespace {

constexpr float kJackpotAlarmSeconds = 120;
constexpr float kDropDownSeconds = 0.5f;
constexpr int kDropDownZ = 10'000'000;
constexpr int kBarZ = 1;
constexpr int kUnderBarZ = -1;
constexpr int kBalanceZ = 1;  // in its holder

// Ties a button's tag to the popup it opens, and doubles as the list of what refreshShopButtons
// removes. A shop button under a tag missing here would be left behind at a rebuild, and a tap on
// it would make at() throw in btnClickNotRequestEvent.
const std::map<int, PopupKind> kShopButtons{
    {TOPTAG_BUYCHIP, PopupKind::BuyChip},
    {TOPTAG_SPECIAL_OFFER, PopupKind::SpecialOffer},
    {TOPTAG_SEASON_OFFER, PopupKind::SeasonOffer},
    {TOPTAG_BEST_DEAL, PopupKind::FirstPurchaseOffer},
    {TOPTAG_RETENTION_OFFER, PopupKind::RetensionOffer},
    {TOPTAG_PUSH_OFFER, PopupKind::PushOffer},
};

}  // namespace

CTopBaseinterface::CTopBaseinterface(const Ref<Sprite>& bar, Ease dropDownExit)
    : m_bar(bar), m_dropDownExit(dropDownExit) {
    addChild(bar, kBarZ, kBarTag);
    // On the visible bar, so that it slides out from under it in the lobby too, whose bar sits at the foot
    // of the window and is only drawn at its top.
    auto* partyEnd = bar->addChild(CPushJackpotPartyEndLayout::create(), kUnderBarZ);

    ui::popupManager().setTopInstace(this);
    player().setDelegate(this);
    CBuyChipInterface::sharedInstance()->setTopInstance(this);
    requestMailCounts();
    schedule(&CTopBaseinterface::checkJackpotAlarm, kJackpotAlarmSeconds);
    setTouchPriority(hud::kBarTouch);
    // onTouchBegan claims every touch just to dismiss the balloon, so swallowing would keep those
    // touches from whatever comes after the bar.
    setSwallowsTouches(false);
    setTouchEnabled(true);

    ui::observe(this, "USER_ENTERFOREGROUND", &CTopBaseinterface::OnEnterForeGround);
    ui::observe(this, "USER_POPUP_CREATE_INBOX_CLOSE", &CTopBaseinterface::OnRefreshNewMailCount);
    ui::observe(this, "USER_PUSH_JACKPOTPARTY_END", [partyEnd] {
        partyEnd->Show();
        CJackpotPartyInfo::sharedInstance()->InitJackpotParty();
    });
}

// Building

void CTopBaseinterface::addMenu(Vec2 at, int z) { m_menu = addAt(Menu::create(), at, z, kMenuTag); }

MenuItem* CTopBaseinterface::addMenuItem(TOPTAG tag, const char* stem, int disabledPicture, Vec2 at) {
    const auto picture = [stem](int number) { return format("%s_%02d.png", stem, number); };
    const auto item = MenuItemSprite::create(picture(1), picture(2), picture(disabledPicture),
                                             {this, &CTopBaseinterface::btnClickRequestEvent});
    item->setAnchorPoint({});
    return m_menu->addAt(item, at, 0, tag);
}

// The item is made first and placed afterwards because its width is needed. Its anchor is the
// lower left corner, so the width comes off as well as the margin: in a window 960 wide, an item
// of 60 with a margin of 10 goes to x = 890.
void CTopBaseinterface::addOptionItem(float rightMargin, float y) {
    MenuItem* item = addMenuItem(TOPTAG_OPTION, "common/top_interface/renewal/option", 3, {});
    item->setPosition(winSize().width - item->contentSize().width - rightMargin, y);
}

void CTopBaseinterface::addBalance(Node* holder, Vec2 at, float fontSize, Size box, Vec2 anchor) {
    Label* label = ui::addText(holder, "", at,
                               {.size = fontSize,
                                .font = "Calibri-Bold",
                                .box = box,
                                .align = HAlign::Right,
                                .anchor = anchor,
                                .outline = 2,  // readable over the sparkle of a rise
                                .z = kBalanceZ,
                                .tag = kBalanceTag});
    // Has to hang on the holder itself, because showBalanceEffect finds the holder again as the
    // parent of m_balance.
    m_balance = holder->addChild(make<CBalanceLabel>(label));
}

void CTopBaseinterface::addMembershipButton(Node* parent, Vec2 at) {
    m_membership =
        ui::addButton(parent, hud::gradePicture(), at, {this, &CTopBaseinterface::callMemberShipDetail},
                      {.priority = hud::kButtonTouch, .tag = TOPTAG_MEMBERSHIP});
}

void CTopBaseinterface::addLevelGauge(Vec2 at) {
    const CUserInfo& user = player();
    m_gauge =
        m_bar->addAt(CLevelInterfaceNew::create(user.m_Level, user.m_Exp, user.m_ExpNext), at, 0, kGaugeTag);
}

// The button is left at the origin and returned, so that the caller can place it.
ui::Button* CTopBaseinterface::addShopButton(Node* parent, TOPTAG tag, std::string_view picture, Size size) {
    ui::Button* button =
        ui::addButton(parent, picture, {}, {this, &CTopBaseinterface::btnClickNotRequestEvent},
                      {.size = size, .priority = hud::kButtonTouch, .tag = tag});
    // A purchase rebuilds the buttons while its popup still covers the bar.
    button->setTouchEnabled(isTouchEnabled());
    return button;
}

// Removal looks among the bar's own children, so addShopButtons must put its buttons directly on
// m_bar; under another parent they would survive and pile up with each refresh.
void CTopBaseinterface::refreshShopButtons() {
    for (const auto& [tag, kind] : kShopButtons) m_bar->removeChildByTag(tag);
    addShopButtons();
}

// The balance

void CTopBaseinterface::setCoinUpdate(Money balance) {
    // Stores the new balance and yields the old one in a single step, so the same balance sent
    // twice gives a change of 0 the second time. From 1000 to 1500 the change is 500 and the
    // sparkle runs; from 1500 to 1200 it is -300 and just the label follows.
    const Money change = balance - std::exchange(player().m_DisplayCoin, balance);
    m_balance->follow(change);
    if (change > 0) showBalanceEffect(change);
}

Money CTopBaseinterface::balanceOnScreen() const { return m_balance->value(); }

void CTopBaseinterface::showBalanceEffect(Money) {
    ParticleConfig config = ParticleConfig::flower();
    config.angle = {0, 20};
    config.count = 100;
    config.rate = 100;
    config.life.mean = 0.8f;
    config.removeWhenDone = true;
    // It sweeps the bar behind the balance, whose digits stay readable over it while they roll.
    Node* holder = m_balance->parent();
    // The points are written in the bar's space while the sparkle is a child of the holder, so
    // they pass through world space and stay right wherever the holder sits.
    const auto onHolder = [&](Vec2 onBar) {
        return holder->convertToNodeSpace(m_bar->convertToWorldSpace(onBar));
    };
    auto* sparkle =
        holder->addAt(ParticleSystem::create("common/common/glow_sprite.png", config), onHolder({327, 38}));
    sparkle->setScale(1.5f);
    // Sweeps 197 units of the bar to the left in 0.7 seconds, rests for 0.2 and then removes
    // itself.
    sparkle->runAction(sequence(moveTo(0.7f, onHolder({130, 38})), delay(0.2f), removeSelf()));
}

// Takes no amount: the caller must have stored the new balance in the player record beforehand.
void CTopBaseinterface::onCoinupdate() {
    setCoinUpdate(player().m_Coin);
    updateTopData();
}

void CTopBaseinterface::updateTopData() {
    refreshShopButtons();
    OnRefreshNewMailCount();
    m_membership->setBackground(ControlState::Normal, hud::gradePicture());
}

// Buttons

void CTopBaseinterface::enableMenuItems(std::initializer_list<TOPTAG> tags, bool enable) {
    for (const TOPTAG tag : tags) {
        // A tag without an item is passed over, so TopEnableExceptOffer can name the lobby and
        // back items together even on a bar that has one of them.
        if (auto* item = m_menu->childByTag<MenuItem>(tag)) item->setEnabled(enable);
    }
}

void CTopBaseinterface::TopEnableExceptOffer(bool enable) {
    enableMenuItems({TOPTAG_OPTION, TOPTAG_LOBBY, TOPTAG_BACK}, enable);
}

// A touch on the membership button leaves the balloon alone, since callMemberShipDetail is what
// answers that touch.
bool CTopBaseinterface::onTouchBegan(const Touch& touch) {
    if (!m_membership->containsWorldPoint(touch.location)) removeChildByTag(kBalloonTag);
    return true;
}

void CTopBaseinterface::btnClickNotRequestEvent(Node* sender) {
    logInfo("btn tag = %d", sender->tag());
    if (sender->tag() == TOPTAG_BUYCHIP && player().m_SoundLogOn) {
        CIOSModule::sendSoundLog("1", "", player().m_UserId, "PURCHASE", "", "SOUND", "BuyButton", "0", "0",
                                 "", "");
    }
    openShopPopup(kShopButtons.at(sender->tag()));
}

void CTopBaseinterface::openShopPopup(PopupKind kind, PopupPriority priority) {
    const Ref<CPopupBase> popup = ui::PopupFactory::create(kind);
    if (!popup) return;
    // The delegates are set before the popup is shown, so that it has someone to report to from
    // the start.
    popup->SetPopupDelegate(this);
    ownPurchasePopup(*popup);
    ui::popupManager().ShowPopup(popup, kind, priority);
}

// The popup types have separate setters, so the type is probed with one cast after another, and a
// popup that matches none is left unchanged. A new kind of selling popup needs its own line here,
// and an entry in kShopButtons if a button is to open it.
void CTopBaseinterface::ownPurchasePopup(CPopupBase& popup) {
    if (auto* shop = dynamic_cast<CBuyChipPopup*>(&popup)) shop->setDelegate(this);
    if (auto* offer = dynamic_cast<CSpecialOfferPopup*>(&popup)) offer->setDelegate(this);
    if (auto* offer = dynamic_cast<CSeasonOfferPopup*>(&popup)) offer->setDelegate(this);
    if (auto* offer = dynamic_cast<CFirstPurchaseOfferPopup*>(&popup)) offer->setDelegate(this);
    if (auto* offer = dynamic_cast<CPushOfferPopup*>(&popup)) offer->setDelegate(this);
    if (auto* offer = dynamic_cast<CRetensionOfferPopup*>(&popup)) offer->setRetentionDelegate(this);
}

void CTopBaseinterface::showFirstPurchaseInfoPopup() {
    ui::popupManager().showByKind(PopupKind::FirstPurRetention);
}

void CTopBaseinterface::closePromoCodeEvent(CBuyChipPopup*, int result) {
    if (result == CPromoCodeDelegate::kChips) ui::popupManager().showByKind(PopupKind::EventCollect, 1);
    if (result == CPromoCodeDelegate::kLuckyWheel)
        m_owner.call(&CTopBaseinterfaceDelegate::callbackPromoCodeLuckyWheel, this);
}

void CTopBaseinterface::GoToLobby() {
    ui::playClick();
    // The parent's timers and actions stop before the port is called, so that they do not fire
    // while the machine is being left.
    if (Node* machine = parent()) {
        machine->unscheduleAll();
        machine->stopAllActions();
    }
    if (hud::ports().returnToLobby) hud::ports().returnToLobby();
}

// The settings drop-down

void CTopBaseinterface::toggleDropDown() { dropDown() ? removeMenuLayer() : MakeMenuLayer(); }

// Puts the panel just past the right edge and slides it in. With a window 960 wide and a panel of
// 300, its x runs from 1110 to 810.
void CTopBaseinterface::MakeMenuLayer() {
    auto* panel = m_bar->addChild(CSettingLayer::create(), kDropDownZ, kSettingsTag);
    panel->setDelegate(this);
    const Size size = panel->contentSize();

    ui::Button* close = ui::addButton(panel, "common/top_interface/renewal/close_btn.png", {}, {},
                                      {.priority = hud::kBarTouch, .tag = TOPTAG_MENU_CLOSE});
    const Size button{close->contentSize().width + 5, close->contentSize().height + 5};
    close->setContentSize(button);
    // Measured from the panel's centre, this puts the button outside the left edge with the tops
    // level: a 45 by 45 button on a 300 by 400 panel goes to (-172.5, 177.5).
    close->setPosition(-(button.width + size.width) / 2, (size.height - button.height) / 2);
    // Acts on the press rather than on the release.
    close->setHandler(ControlEvent::TouchDown, {this, &CTopBaseinterface::btnClickRequestEvent});

    const float y = dropDownY(*panel);
    panel->setPosition(winSize().width + size.width / 2, y);
    // Opened by a tap, which comes before the frame's actions: the slide starts among them, from the next
    // frame.
    panel->runAction(call([panel, to = Vec2{winSize().width - size.width / 2, y}] {
        panel->runAction(ease(Ease::BounceOut, moveTo(kDropDownSeconds, to)));
    }));
    optionItem()->setVisible(false);
    onDropDown(true);
}

void CTopBaseinterface::callBackRemoveLayer() { foldDropDown(false); }

void CTopBaseinterface::foldDropDown(bool pressed) {
    CSettingLayer* panel = dropDown();
    // A refused fold must leave before stopAllActions, which would cut off a slide under way
    // together with the call at its end that removes the panel.
    if (!panel || !panel->beginClosing()) return;
    pressed = pressed || panel->inTouch();
    optionItem()->setVisible(true);
    // A whole panel width past the edge, further out than where the opening starts: 1260 against
    // 1110 for the window of 960 and the panel of 300.
    const Vec2 away{winSize().width + panel->contentSize().width, dropDownAwayY(*panel)};
    // Ends an opening slide that is still running; otherwise two moves would pull at the panel at
    // once.
    panel->stopAllActions();
    // The panel keeps its tag until the slide ends, so dropDown() still finds it meanwhile and
    // toggleDropDown then removes it at once.
    Ref<Action> slide =
        sequence(ease(m_dropDownExit, moveTo(kDropDownSeconds, away)), call([this] { removeMenuLayer(); }));
    // A press comes before the frame's actions: the slide it asks for starts among them, from the next frame.
    if (pressed) slide = call([panel, slide] { panel->runAction(slide); });
    panel->runAction(slide);
}

// Both ways of closing end here, the slide and the toggle. The early return keeps
// onDropDown(false) from being sent when no panel was open, and the option item is shown again for
// the toggle, which skips foldDropDown.
void CTopBaseinterface::removeMenuLayer() {
    if (!dropDown()) return;
    m_bar->removeChildByTag(kSettingsTag);
    optionItem()->setVisible(true);
    onDropDown(false);
}

void CTopBaseinterface::onDropDown(bool open) { m_gauge->setTouchable(!open); }
