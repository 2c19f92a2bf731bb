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
constexpr int kStepTag = 110;                        // on all that a step adds, and the next removes
constexpr int kPointerTag = 100;
constexpr int kHandDepth = 100;
constexpr int kBalloonDepth = 1000;
constexpr Color4 kDim{0, 0, 0, 224};
constexpr Color4 kFrameColor{255, 255, 0};
constexpr int kMachineListTab = 1;

CUserInfo& player() { return *CUserInfo::sharedInstance(); }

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

void TutorialnewUser::startInLobby(Node& lobby, const CTopBaseinterface& top, const CBottomInterface& bottom,
                                   TutorialManagerDelegate* delegate) {
    if (lobby.childByTag<TutorialnewUser>(kTag)) return;
    auto* tutorial = lobby.addChild(create(), kDepth, kTag);
    const Size screen = winSize();
    tutorial->m_topBar = {0, screen.height - top.getTopSize().height, screen.width, top.getTopSize().height};
    tutorial->m_bottomBar = {0, 0, screen.width, bottom.getBottomSize().height};
    tutorial->setTutoDelegate(delegate);
    tutorial->setStatus(kTopBar);
}

void TutorialnewUser::startInMachine(slot::Room& room, Callback<> ended) {
    auto* tutorial = room.host().addChild(create(), kDepth, kTag);
    if (room.m_TopBar) tutorial->addClearSprite(kClearTopBar, *room.m_TopBar);
    tutorial->addChild(room.MakeBetSelectPopup(), 0, kPopupTag);
    tutorial->setcallFunctionND([tutorial, ended = std::move(ended)] {
        tutorial->removeFromParent();
        ended();
    });
    tutorial->setStatus(kBetList);
}

TutorialnewUser::TutorialnewUser() {
    setTouchPriority(kTouchPriority);
    schedule("step aside", 0, [this] { setVisible(!isInterrupted()); });
}

// The welcome, a download or a notice needs the screen for itself.
bool TutorialnewUser::isInterrupted() { return player().m_IsNewUser || ui::popupManager().IsExistPopup(); }

// Popups switch nothing off during the tutorial, so it goes on shielding what lies around their buttons.
bool TutorialnewUser::wouldTakeTouch(Vec2 world) const {
    const CPopupBase* popup = ui::popupManager().top();
    return !popup || !hasControlAt(*popup, world);
}

bool TutorialnewUser::onTouchBegan(const Touch& touch) {
    if (isInterrupted()) return wouldTakeTouch(touch.location);
    if (CommonUtils::hitTestPoint(touchArea(), touch.location)) setStatus(getStatus());
    return true;
}

void TutorialnewUser::setStatus(int step) {
    int next = step + 1;
    switch (step) {
        case kTopBar: showTopBar(); break;
        case kBottomBar: showBottomBar(); break;
        case kHotSlot: showHotSlot(); break;
        case kRooms: next = showRooms() ? kEnterMachine : kRooms; break;
        case kEnterMachine: enterMachine(); break;
        case kBetList: showBetList(); break;
        case kJackpots: showJackpots(); break;
        case kSpinButton:
            showSpinButton();
            next = kEnd;
            break;
        case kEnd: callBackEvent(); [[fallthrough]];
        default: next = step;
    }
    TutorialManager::setStatus(next);
}

// In the lobby

void TutorialnewUser::showTopBar() {
    beginStep();
    addFrame(m_topBar);
    addHand({m_topBar.maxX() - 150, m_topBar.y});
    setMakeRectTextSprite("You can check your chips & level and\n adjust your game settings.", 500,
                          {winSize().width / 2, winSize().height - 200});
}

void TutorialnewUser::showBottomBar() {
    beginStep();
    addFrame(m_bottomBar);
    addHand({m_bottomBar.maxX() - 60, m_bottomBar.maxY()}, 180);
    setMakeRectTextSprite(
        "Exchange gifts with your friends!\n Also,don't miss out on incredible daily bonuses too!", 700,
        winSize().center() + Vec2{0, -140});
}

void TutorialnewUser::showHotSlot() {
    const Vec2 machine = winSize().center() + Vec2{-352, 105};
    beginStep();
    addSpotlight(machine, 2);
    addHand(machine + Vec2{120, 0}, -90);
    setMakeRectTextSprite("Then let's play our hottest\n slot right now!", 400,
                          winSize().center() + Vec2{0, -70});
}

// Without the machine's package the step before stays on the screen, to be touched again after the download.
bool TutorialnewUser::showRooms() {
    player().m_SelectedGameKind = core::kSlotGame;
    player().m_SelectedGameType = kGameType;
    if (!ResourceManager::sharedInstance()->canPlayGame(kGameType)) {
        CSlotDownloadPopup::show(kGameType, nullptr);
        return false;
    }
    beginStep();
    core::sound().PlayInstanceSound("sound/Common_Popup.mp3");
    player().m_LobbyTab = kMachineListTab;
    CommonUtils::setTouchControl(
        addChild(CMachineSelectPopup::create(core::kSlotGame, kGameType), 0, kPopupTag), false);
    const Vec2 room{winSize().width / 2 - 205, 270};
    addSpotlight(room, 1.5f);
    addHand(room + Vec2{70, 70}, -120);
    setMakeRectTextSprite("You can check the jackpots and\nselect a machine. Ready to start?", 400,
                          winSize().center() + Vec2{150, -70});
    return true;
}

void TutorialnewUser::enterMachine() {
    removeChildByTag(kTouchAreaTag);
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
    beginStep();
    addFrame(lowestBet);
    setTouchRectArea(lowestBet);
    addHand({770, lowestBet.y + 15});
    const Vec2 centre = winSize().center() + Vec2{0, -70};
    setMakeRectTextSprite("The jackpot amount is determined by the bet\nyou choose.Please choose your bet.",
                          600, centre);
    logBalloonCentre(centre);
}

void TutorialnewUser::showJackpots() {
    beginStep();
    removePopup();
    addFrame({50, 0, 610, 90});
    addFrame({350, 378, 574, 182});
    addHand({875, 385});
    addHand({100, 85}, 180);
    for (const auto& [text, centre] : {std::pair{"Current jackpots", winSize().center() + Vec2{150, -30}},
                                       std::pair{"Choose your bet", winSize().center() + Vec2{-170, -150}}}) {
        setMakeRectTextSprite(text, 300, centre);
        logBalloonCentre(centre);
    }
}

void TutorialnewUser::showSpinButton() {
    const Vec2 button{877, 44};
    beginStep();
    addSpotlight(button, 0.8f);
    addHand(button - Vec2{80, 0}, 90);
    const Vec2 centre{winSize().width - 110, winSize().height / 2 - 160};
    setMakeRectTextSprite("Spin now!", 150, centre);
    logBalloonCentre(centre);
}

// The pieces of a step

// A dark screen, on which any touch goes on.
void TutorialnewUser::beginStep() {
    while (Node* piece = childByTag(kStepTag)) removeChild(piece);
    removeChildByTag(kPointerTag);
    fillMask(kDim);
    setTouchRectArea({{}, winSize()});
}

void TutorialnewUser::addFrame(const Rect& rect) {
    setClearRect(rect);
    setRectLine(rect, kFrameColor, 5, kStepTag);
}

// A soft hole with a ring pulsing in it, which is also where to touch.
void TutorialnewUser::addSpotlight(Vec2 centre, float scale) {
    const auto hole = Sprite::create("tutorial/mask.png");
    hole->setPosition(centre);
    hole->setScale(scale);
    setClearSprite(*hole);
    setTouchSpriteArea(*hole);

    const auto pointer = Sprite::create("tutorial/pointer.png");
    pointer->setPosition(centre);
    pointer->setScale(0);
    addSpriteNode(pointer, kPointerTag);
    setSpriteAnimation(sequence(fadeIn(0), easeIn(scaleTo(1.2f, scale), 0.3f), fadeOut(0.3f), scaleTo(0, 0)),
                       true, kPointerTag);
}

// It points up, unless turned clockwise.
void TutorialnewUser::addHand(Vec2 fingertip, float degrees) {
    auto* hand = addAt(Sprite::create("tutorial/touch.png"), fingertip, kHandDepth, kStepTag);
    hand->setAnchorPoint({0.5f, 1});
    hand->setRotation(degrees);
    hand->runAction(repeatForever(sequence(fadeOut(0.5f), fadeIn(0.5f))));
}

void TutorialnewUser::setMakeRectTextSprite(const char* text, float width, Vec2 centre) {
    auto* middle = addAt(NineSlice::create("tutorial/center.png"), centre, kBalloonDepth, kStepTag);
    const Size size{width, middle->contentSize().height};
    middle->setContentSize(size);
    ui::addImage(middle, "tutorial/left.png", {0, size.height / 2})->setAnchorPoint({1, 0.5f});
    ui::addImage(middle, "tutorial/right.png", {width, size.height / 2})->setAnchorPoint({0, 0.5f});
    ui::addText(middle, text, size.center(), {.size = 24, .font = ui::kBoldFont, .box = size});
}
