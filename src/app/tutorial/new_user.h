// The new player's tutorial. Its first half points out the lobby's bars and leads into the default machine; a
// second instance there shows the bets, the jackpots and the spin button. Each step waits for one touch.
#pragma once

#include <map>

#include "app/tutorial/manager.h"
#include "core/slot_info.h"
#include "slot/ports.h"

class CBottomInterface;
class CTopBaseinterface;

class TutorialnewUser : public TutorialManager {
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

    static constexpr int kTag = 100;
    static constexpr int kClearTopBar = 1;
    // The machine that comes with the game.
    static constexpr int kGameType = core::kBuiltInSlotType;

    // Does nothing in a lobby that has one already.
    static void startInLobby(Node& lobby, const CTopBaseinterface& top, const CBottomInterface& bottom,
                             TutorialManagerDelegate* delegate);
    static void startInMachine(slot::Room& room, engine::Callback<> ended);

    static engine::Ref<TutorialnewUser> create() { return engine::make<TutorialnewUser>(); }
    TutorialnewUser();

    // A node of the screen that the creator hands over under its key, such as the top bar as kClearTopBar.
    void addClearSprite(int tag, engine::Node& node) { m_clearSprites[tag] = &node; }
    engine::Node* clearSprite(int tag) const {
        const auto found = m_clearSprites.find(tag);
        return found == m_clearSprites.end() ? nullptr : found->second.get();
    }

    // Performs a step.
    void setStatus(int step) override;

    bool wouldTakeTouch(engine::Vec2 world) const override;
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    static bool isInterrupted();

    void showTopBar();
    void showBottomBar();
    void showHotSlot();
    bool showRooms();
    void enterMachine();
    void showBetList();
    void showJackpots();
    void showSpinButton();

    void beginStep();
    void addFrame(const engine::Rect& rect);
    void addSpotlight(engine::Vec2 centre, float scale);
    void addHand(engine::Vec2 fingertip, float degrees = 0);
    void setMakeRectTextSprite(const char* text, float width, engine::Vec2 centre);

    std::map<int, engine::Ref<engine::Node>> m_clearSprites;
    engine::Rect m_topBar;
    engine::Rect m_bottomBar;
};

namespace app {

// For slot::ports().
slot::Tutorial& machineTutorial();

}  // namespace app
