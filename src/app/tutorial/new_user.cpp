/*
 * Leads a new player through the lobby and then through a machine, one touch per step. Both start
 * functions register what the steps need and then perform the first step themselves. From there
 * onTouchBegan passes the stored status to setStatus, which performs that step and stores the next
 * one. A step clears the pieces of the one before, closes the mask's holes, cuts new ones and adds
 * frames, hands and balloons, whose tags are what the later clean-up goes by. Popups from the
 * popup manager suspend the tour.
 */
#include "app/tutorial/new_user.h"

#include "app/loading/loading_game.h"
#include "app/scenes.h"
#include "core/resource_manager.h"
#include "core/singleton.h"
#include "core/sound.h"
#include "core/user_info.h"
#include "engine/log.h"
#include "engine/nine_slice.h"
#include "engine/user_defaults.h"
#include "hud/bottom_bar.h"
#include "hud/game_top.h"
#include "popups/machine/machine_select.h"
#include "popups/machine/slot_download.h"
#include "slot/room.h"
#include "ui/common_utils.h"

using namespace engine;

namespace {

constexpr int kDepth = 100'000;
constexpr int kTouchPriority = ui::kPopupTouch - 1;  // before every button, whenever that was made
constexpr int kPointerTag = 100;
constexpr int kFrameTag = 14;
constexpr int kSecondFrameTag = 15;
// A balloon takes three tags in a row: 112 to 114 for the first, 116 to 118 for this one. With the
// hands at 110 and 111, all lie within the 110 to 119 that clearHands sweeps.
constexpr int kSecondBalloonTag = 116;
constexpr int kHandDepth = 100;
constexpr int kBalloonDepth = 1000;
constexpr int kDimOpacity = 224;
constexpr float kHandInset = 20;  // from the screen's right edge, on the bottom bar
constexpr Color4 kFrameColor{255, 255, 0};
constexpr int kMachineListTab = 1;

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

// Searches the whole tree below the node, since a control may sit at any depth under nodes that
// are not layers.
bool hasControlAt(const Node& node, Vec2 world) {
    const auto* layer = dynamic_cast<const Layer*>(&node);
    if (layer && layer->wouldTakeTouch(world)) return true;
    return std::ranges::any_of(node.children(),
                               [=](const Node* child) { return hasControlAt(*child, world); });
}

class MachineTutorial final : public slot::Tutorial {
    void explainMachine(slot::Room& room, Callback<> ended) override {
        TutorialnewUser::startInMachine(room, std::move(ended));
    }
};

// The balloons of the machine steps write where their middle stands.
void logBalloonCentre(Vec2 centre) { logInfo("sprCenter x= %f , y  = %f", centre.x, centre.y); }

}  // namespace

slot::Tutorial& app::machineTutorial() { return *core::singleton<MachineTutorial>(); }

void TutorialnewUser::startInLobby(Node& lobby, CTopBaseinterface& top, CBottomInterface& bottom,
                                   TutorialManagerDelegate* delegate) {
    if (lobby.childByTag<TutorialnewUser>(kTag)) return;
    auto* tutorial = lobby.addChild(create(), kDepth, kTag);
    tutorial->addClearSprite(kClearTopBar, top);
    tutorial->addClearSprite(kClearBottomBar, bottom);
    const Size screen = winSize();
    const float topHeight = top.getTopSize().height;
    // The rectangle is measured from the lower left: on a screen 640 high, a bar 90 high starts at
    // y = 550.
    tutorial->m_topBar = {top.position().x, screen.height - topHeight, screen.width, topHeight};
    tutorial->m_bottomBar = {bottom.position().x, bottom.position().y, screen.width,
                             bottom.getBottomSize().height};
    tutorial->setTutoDelegate(delegate);
    // Comes last because showTopBar reads m_topBar. It leaves kBottomBar as the step for the first
    // touch.
    tutorial->setStatus(kTopBar);
}

void TutorialnewUser::startInMachine(slot::Room& room, Callback<> ended) {
    auto* tutorial = room.host().addChild(create(), kDepth, kTag);
    if (room.m_TopBar) tutorial->addClearSprite(kClearTopBar, *room.m_TopBar);
    // Must be in place before kBetList, which points at it; the tag lets showJackpots remove it
    // again.
    tutorial->addChild(room.MakeBetSelectPopup(), 0, kPopupTag);
    // The tutorial leaves the host before the room's own callback runs.
    tutorial->setcallFunctionND([tutorial, ended = std::move(ended)] {
        tutorial->removeFromParent();
        ended();
    });
    tutorial->setStatus(kBetList);
}

Ref<Scene> TutorialnewUser::scene() {
    Ref<Scene> scene = Scene::create(create());
    // No step is performed here, so the status is still -1.
    scene->setTag(kSceneTag);
    return scene;
}

// The dimming sprite is never added as a child. It is painted into the mask and also lends its
// bounding box, the whole screen, as a touch area, so the first steps accept a touch anywhere.
TutorialnewUser::TutorialnewUser() : m_dim(Sprite::create()) {
    setTouchPriority(kTouchPriority);
    const Size screen = winSize();
    m_dim->setPosition(screen.center());
    m_dim->setColor(kBlack);
    m_dim->setOpacity(kDimOpacity);
    m_dim->setTextureRect({{}, screen});
    freshMask();
    for (const int key : {kClearTopBar, kClearBottomBar, kWholeScreen}) addTouchSprite(key, *m_dim);
    setTouchSpriteArea(*m_dim);
    // Where the lobby shows the machine that comes with the game, its first room, and the spin button.
    addMaskSprite(kHotSlotSpot, screen.center() + Vec2{-352, 105}, 2);
    addMaskSprite(kRoomSpot, {screen.width / 2 - 205, 270}, 1.5f);
    addMaskSprite(kSpinSpot, {877, 44}, 0.8f);
    // Hides the tour during an interruption and shows it again afterwards, so no step has to deal
    // with that.
    schedule("step aside", 0, [this] { setVisible(!isInterrupted()); });
}

void TutorialnewUser::addMaskSprite(int tag, Vec2 at, float scale) {
    const auto sprite = Sprite::create("tutorial/mask.png");
    sprite->setPosition(at);
    sprite->setScale(scale);
    // The same sprite serves as hole and as touch area, so the player touches just where the mask
    // is open.
    addClearSprite(tag, *sprite);
    addTouchSprite(tag, *sprite);
}

// The welcome, a download or a notice needs the screen for itself.
bool TutorialnewUser::isInterrupted() { return player().m_IsNewUser || ui::popupManager().IsExistPopup(); }

// Popups switch nothing off during the tutorial, so it goes on shielding what lies around their buttons.
bool TutorialnewUser::wouldTakeTouch(Vec2 world) const {
    // Without a popup every touch is taken. With one, a touch on a control of the topmost popup is
    // let through and the rest are kept.
    const CPopupBase* popup = ui::popupManager().top();
    return !popup || !hasControlAt(*popup, world);
}

bool TutorialnewUser::onTouchBegan(const Touch& touch) {
    // No step advances during an interruption.
    if (isInterrupted()) return wouldTakeTouch(touch.location);
    if (CommonUtils::hitTestPoint(touchArea(), touch.location)) {
        // Set only around this call: the first step, performed by a start function, does not come
        // from a touch and can start its animations directly.
        m_touched = true;
        setStatus(getStatus());
        m_touched = false;
    }
    // A touch beside the area is swallowed as well, so it cannot reach the buttons below.
    return true;
}

void TutorialnewUser::setStatus(int step) {
    // Most steps lead to the following number: performing kHotSlot, 2, stores kRooms, 3, for the
    // next touch.
    int next = step + 1;
    switch (step) {
        case kTopBar: showTopBar(); break;
        case kBottomBar: showBottomBar(); break;
        case kHotSlot: showHotSlot(); break;
        // While the package is missing the status stays at kRooms, so the next touch tries again.
        case kRooms: next = showRooms() ? kEnterMachine : kRooms; break;
        case kEnterMachine: enterMachine(); break;
        case kBetList: showBetList(); break;
        case kJackpots: showJackpots(); break;
        case kSpinButton:
            showSpinButton();
            // The enum skips 8, so step + 1 would not reach kEnd, which is 9.
            next = kEnd;
            break;
        case kEnd: callBackEvent(); [[fallthrough]];
        // A step without a case, such as the initial -1, is stored unchanged, so touches do not
        // move it on.
        default: next = step;
    }
    TutorialManager::setStatus(next);
}

// In the lobby

void TutorialnewUser::showTopBar() {
    clearHands();
    initWithClearRect(m_topBar);
    addFrame(m_topBar, kFrameTag);
    addHand({m_topBar.maxX() - 150, m_topBar.y});
    setMakeRectTextSprite("You can check your chips & level and\n adjust your game settings.", 500,
                          {winSize().width / 2, winSize().height - 200});
}

void TutorialnewUser::showBottomBar() {
    clearHands();
    removeChildByTag(kFrameTag);
    // Has to come before the new hole is cut, because it closes all holes, including the top
    // bar's.
    freshMask();
    initWithClearRect(m_bottomBar);
    addFrame(m_bottomBar, kFrameTag);
    Sprite* hand = addHand();
    hand->setRotation(180);  // pointing down at the bar
    // The position is that of the hand's middle, so half its size is added: a hand 80 wide has its
    // middle 60 from the right edge and rests on the bar's upper edge.
    hand->setPosition({winSize().width - kHandInset - hand->contentSize().width / 2,
                       m_bottomBar.maxY() + hand->contentSize().height / 2});
    setMakeRectTextSprite(
        "Exchange gifts with your friends!\n Also,don't miss out on incredible daily bonuses too!", 700,
        winSize().center() + Vec2{0, -140});
}

void TutorialnewUser::showHotSlot() {
    clearHands();
    removeChildByTag(kFrameTag);
    freshMask();
    addSpotlight(kHotSlotSpot);
    const Node& spot = *clearSprite(kHotSlotSpot);
    Sprite* hand = addHand();
    hand->setRotation(-90);  // pointing left at the machine
    hand->setPosition({spot.boundingBox().maxX() + 40, spot.position().y + 50});
    setMakeRectTextSprite("Then let's play our hottest\n slot right now!", 400,
                          winSize().center() + Vec2{0, -70});
}

// Without the machine's package the step before stays on the screen, to be touched again after the download.
bool TutorialnewUser::showRooms() {
    player().m_SelectedGameKind = core::kSlotGame;
    player().m_SelectedGameType = kGameType;
    if (!ResourceManager::sharedInstance()->canPlayGame(kGameType)) {
        CSlotDownloadPopup::show(kGameType, this);
        return false;
    }
    clearHands();
    // The ring of the step before has the same tag as the one addSpotlight adds below, and
    // animations are looked up by that tag.
    removeChildByTag(kPointerTag);
    freshMask();
    core::sound().PlayInstanceSound("sound/Common_Popup.mp3");
    player().m_LobbyTab = kMachineListTab;
    // The popup becomes a child of the tutorial instead of going through ShowPopup, as
    // isInterrupted would take a managed popup for an interruption.
    CommonUtils::setTouchControl(
        addChild(CMachineSelectPopup::create(core::kSlotGame, kGameType), 0, kPopupTag), false);
    addSpotlight(kRoomSpot);
    // From the upper right of the spot, turned 120 degrees anticlockwise, the hand points down and
    // to the left at it.
    addHand(clearSprite(kRoomSpot)->position() + Vec2{70, 70}, -120);
    setMakeRectTextSprite("You can check the jackpots and\nselect a machine. Ready to start?", 400,
                          winSize().center() + Vec2{150, -70});
    return true;
}

void TutorialnewUser::enterMachine() {
    // Keeps a second touch during the fade from entering the machine again.
    setTouchEnabled(false);
    player().m_GameKind = core::kSlotGame;
    player().m_GameType = kGameType;
    UserDefaults& defaults = UserDefaults::instance();
    defaults.setInt("last_game_idx", core::kSlotGame);
    defaults.setInt("last_game_subtype", kGameType);
    defaults.setBool("last_game_isset", true);
    m_delegate.call(&TutorialManagerDelegate::callBackTutorialEnd);
    app::fadeToScene(LoadingGame::scene(kGameType));
}

// In the machine

void TutorialnewUser::showBetList() {
    const Rect lowestBet{80, winSize().height / 2 + 110, 800, 90};
    clearHands();
    initWithClearRect(lowestBet);
    addFrame(lowestBet, kFrameTag);
    // Only a touch on this row goes on from here, unlike the whole screen set by the constructor.
    setTouchRectArea(lowestBet);
    addHand({770, lowestBet.y + 15});
    const Vec2 centre = winSize().center() + Vec2{0, -70};
    setMakeRectTextSprite("The jackpot amount is determined by the bet\nyou choose.Please choose your bet.",
                          600, centre);
    logBalloonCentre(centre);
}

void TutorialnewUser::showJackpots() {
    clearHands();
    removeChildByTag(kFrameTag);
    freshMask();
    removePopup();
    // Widens the touch area from the bet row back to the whole screen, so any touch leads on.
    setTouchSpriteArea(*touchSprite(kWholeScreen));
    for (const auto& [rect, tag] :
         {std::pair{Rect{50, 0, 610, 90}, kFrameTag}, std::pair{Rect{350, 378, 574, 182}, kSecondFrameTag}}) {
        initWithClearRect(rect);
        addFrame(rect, tag);
    }
    addHand({875, 385}, 0, kHandTag);
    // The second hand has a tag of its own, 111, and points down into the lower hole.
    addHand({100, 85}, 180, kHandTag + 1);
    for (const auto& [text, centre, tag] :
         {std::tuple{"Current jackpots", winSize().center() + Vec2{150, -30}, kBalloonTag},
          std::tuple{"Choose your bet", winSize().center() + Vec2{-170, -150}, kSecondBalloonTag}}) {
        setMakeRectTextSprite(text, 300, centre, tag);
        logBalloonCentre(centre);
    }
}

void TutorialnewUser::showSpinButton() {
    clearHands();
    removeChildByTag(kFrameTag);
    removeChildByTag(kSecondFrameTag);
    freshMask();
    addSpotlight(kSpinSpot);
    // Turned 90 degrees clockwise, the hand points right, with its tip at x = 797, 80 short of the
    // spot's middle at 877.
    addHand(clearSprite(kSpinSpot)->position() - Vec2{80, 0}, 90);
    const Vec2 centre{winSize().width - 110, winSize().height / 2 - 160};
    setMakeRectTextSprite("Spin now!", 150, centre);
    logBalloonCentre(centre);
}

// The pieces of a step

// The hands and the balloons.
void TutorialnewUser::clearHands() {
    // Several children may carry one tag, so each tag is emptied before the next.
    for (int tag = kHandTag; tag < kHandTag + 10; ++tag) {
        while (Node* piece = childByTag(tag)) removeChild(piece);
    }
}

// Every hole closed again.
void TutorialnewUser::freshMask() {
    // The dimming is translucent, 224 of 255, so painting it over the old mask without clearing
    // would darken the screen further with each step.
    fillMask({0, 0, 0, 0});
    paintMask(*m_dim);
}

void TutorialnewUser::addFrame(const Rect& rect, int tag) { setRectLine(rect, kFrameColor, 5, tag); }

// A soft hole with a ring pulsing in it, which is also where to touch.
void TutorialnewUser::addSpotlight(int tag) {
    // The cast holds for the keys that addMaskSprite filled; the bars' keys may stand for other
    // kinds of node, and kWholeScreen has no clear sprite.
    auto& hole = static_cast<Sprite&>(*clearSprite(tag));
    setClearSprite(hole);
    const Node& area = *touchSprite(tag);
    setTouchSpriteArea(area);

    const auto pointer = Sprite::create("tutorial/pointer.png");
    pointer->setPosition(area.position());
    pointer->setScale(0);
    addSpriteNode(pointer, kPointerTag);
    // One round takes 1.5 seconds: 1.2 to grow to the hole's scale, 2 for the hot slot, and 0.3 to
    // fade, then the scale drops to 0 at once.
    Ref<Action> pulse =
        sequence(fadeIn(0), easeIn(scaleTo(1.2f, hole.scale()), 0.3f), fadeOut(0.3f), scaleTo(0, 0));
    if (!m_touched) return setSpriteAnimation(pulse, true, kPointerTag);
    // The ring is looked up again when this runs, so nothing happens if it has been removed by
    // then.
    setSpriteAnimation(call([this, pulse] { setSpriteAnimation(pulse, true, kPointerTag); }), false,
                       kPointerTag);
}

// Blinking.
Sprite* TutorialnewUser::addHand(int tag) {
    auto* hand = addChild(Sprite::create("tutorial/touch.png"), kHandDepth, tag);
    Ref<Action> blink = repeatForever(sequence(fadeOut(0.5f), fadeIn(0.5f)));
    hand->runAction(m_touched ? call([hand, blink] { hand->runAction(blink); }) : blink);
    return hand;
}

// It points up, unless turned clockwise.
void TutorialnewUser::addHand(Vec2 fingertip, float degrees, int tag) {
    Sprite* hand = addHand(tag);
    // With the anchor at the top middle, the hand turns about its fingertip, which stays on the
    // given point at any angle.
    hand->setAnchorPoint({0.5f, 1});
    hand->setPosition(fingertip);
    hand->setRotation(degrees);
}

// The middle stretches to the width; the caps stand on either side of it.
void TutorialnewUser::setMakeRectTextSprite(const char* text, float width, Vec2 centre, int firstTag) {
    // The width is that of the middle alone. At width 300, a cap 20 wide has its middle 160 from
    // the centre, so the pieces meet without a gap.
    auto* middle = addAt(NineSlice::create("tutorial/center.png"), centre, kBalloonDepth, firstTag + 1);
    const Size size{width, middle->contentSize().height};
    middle->setContentSize(size);
    for (const auto& [picture, side, tag] : {std::tuple{"tutorial/left.png", -1.f, firstTag},
                                             std::tuple{"tutorial/right.png", 1.f, firstTag + 2}}) {
        Sprite* cap = ui::addImage(this, picture, centre, kBalloonDepth, tag);
        cap->setPositionX(centre.x + side * (width / 2 + cap->contentSize().width / 2));
    }
    // The text is a child of the middle piece, so clearHands removes it along with that piece.
    ui::addText(middle, text, size.center(), {.size = 24, .font = ui::kBoldFont, .box = size});
}
