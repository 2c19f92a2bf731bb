// The new player's tutorial. Its first half points out the lobby's bars and leads into the default machine; a
// second instance there shows the bets, the jackpots and the spin button. Each step waits for one touch.
#pragma once

#include <map>

#include "app/tutorial/manager.h"
#include "core/slot_info.h"
#include "popups/game_enter.h"
#include "popups/machine/slot_download.h"
#include "slot/ports.h"

class CBottomInterface;
class CTopBaseinterface;

// Neither of its delegates' calls does anything here.
class TutorialnewUser : public TutorialManager,
                        public CSlotDownloadPopupDelegate,
                        public COnGameEnterDelegate {
public:
    // The status is the step that the next touch performs.
    enum ENUMTUTOTAG {
        kTopBar,
        kBottomBar,
        kHotSlot,
        kRooms,
        kEnterMachine,
        kBetList,
        kJackpots,
        kSpinButton,
        kEnd = 9,
    };

    // The keys of the touch and clear sprites.
    static constexpr int kClearTopBar = 1;
    static constexpr int kClearBottomBar = 2;
    static constexpr int kHotSlotSpot = 3;
    static constexpr int kRoomSpot = 4;
    static constexpr int kWholeScreen = 7;
    static constexpr int kSpinSpot = 9;

    static constexpr int kTag = 100;
    static constexpr int kSceneTag = 10000;
    // The machine that comes with the game.
    static constexpr int kGameType = core::kBuiltInSlotType;

    // Does nothing in a lobby that has one already.
    static void startInLobby(Node& lobby, CTopBaseinterface& top, CBottomInterface& bottom,
                             TutorialManagerDelegate* delegate);
    static void startInMachine(slot::Room& room, engine::Callback<> ended);

    static engine::Ref<TutorialnewUser> create() { return engine::make<TutorialnewUser>(); }
    static engine::Ref<engine::Scene> scene();
    TutorialnewUser();

    // A node of the screen that the creator hands over under its key, such as the top bar as kClearTopBar.
    void addClearSprite(int tag, engine::Node& node) { m_clearSprites[tag] = &node; }
    engine::Node* clearSprite(int tag) const { return find(m_clearSprites, tag); }
    // A node whose bounding box is where a step's touch counts.
    void addTouchSprite(int tag, engine::Node& node) { m_touchSprites[tag] = &node; }
    engine::Node* touchSprite(int tag) const { return find(m_touchSprites, tag); }

    // Performs a step.
    void setStatus(int step) override;
    int getStatus() const override { return TutorialManager::getStatus(); }
    void setTouchSpriteArea(const engine::Node& sprite) override {
        TutorialManager::setTouchSpriteArea(sprite);
    }
    void initWithClearRect(const engine::Rect& rect) override { TutorialManager::initWithClearRect(rect); }
    void showPopup(int kind, int priority) override { TutorialManager::showPopup(kind, priority); }
    void callBackEvent() override { TutorialManager::callBackEvent(); }

    void callbackSlotDownloadPopupClose(int, int) override {}
    void callBackEnterGame(int) override {}
    void callMachinCheck(int) override {}
    void callBackBuyChipPopup() override {}
    void callBackEnterVipEntry() override {}

    bool wouldTakeTouch(engine::Vec2 world) const override;
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    using Sprites = std::map<int, engine::Ref<engine::Node>>;

    static engine::Node* find(const Sprites& sprites, int tag) {
        const auto found = sprites.find(tag);
        return found == sprites.end() ? nullptr : found->second.get();
    }
    static bool isInterrupted();

    void addMaskSprite(int tag, engine::Vec2 at, float scale);

    void showTopBar();
    void showBottomBar();
    void showHotSlot();
    bool showRooms();
    void enterMachine();
    void showBetList();
    void showJackpots();
    void showSpinButton();

    void clearHands();
    void freshMask();
    void addFrame(const engine::Rect& rect, int tag);
    void addSpotlight(int tag);
    engine::Sprite* addHand(int tag = kHandTag);
    void addHand(engine::Vec2 fingertip, float degrees = 0, int tag = kHandTag);
    void setMakeRectTextSprite(const char* text, float width, engine::Vec2 centre,
                               int firstTag = kBalloonTag);

    static constexpr int kHandTag = 110;
    static constexpr int kBalloonTag = 112;

    engine::Ref<engine::Sprite> m_dim;  // the whole screen, darkened
    Sprites m_clearSprites;
    Sprites m_touchSprites;
    engine::Rect m_topBar;
    engine::Rect m_bottomBar;
    // While a touch performs the next step. The touch comes before the frame's actions, so what the step
    // times starts among them and runs from the next frame.
    bool m_touched = false;
};

namespace app {

// For slot::ports().
slot::Tutorial& machineTutorial();

}  // namespace app
