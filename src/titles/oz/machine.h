// The Oz machine: a layer of its own beside the room, whose screens come from four scene files, with its own
// reel set and payout calculator. A spin goes: charge and report (the room's), the reels, the win shown left
// to right (and right to left in free spins) with the red shoes' multipliers, then a respin, the bonus stage,
// the next free spin, the next automatic spin or rest.
#pragma once

#include <array>

#include "engine/animation.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/menu.h"
#include "engine/progress.h"
#include "slot/room.h"
#include "titles/oz/payout.h"
#include "titles/oz/reel.h"
#include "ui/money_object.h"

namespace oz {

const slot::Title& title();

class ZEz : public engine::Layer, public slot::Room {
public:
    // Tags of the main screen.
    enum Tag {
        kJackpotText = 100,
        kLineBetText = 101,
        kTotalBetText = 102,
        kButtonMenu = 200,
        kBetButton = 201,
        kAutoButton = 202,
        kPayTableButton = 203,
        kSpinButton = 204,
        kReelHolder = 42,
        kDecoFront = 50,
        kDecoBack = 51,
        kBonusFront = 40,
        kBonusBack = 41,
        kFreeSpinPanel = 43,
        kFreeSpinEndPanel = 700,
        kLineLayer = 800,
        kBetList = 210,
        kMultiplySprite = 400,
    };
    enum UpdateState { kIdle = 0, kCountingMultiply = 2 };
    static constexpr int kLines = kLineCount;

    static engine::Ref<engine::Scene> scene(const slot::Title& title, const slot::LoginData& login);
    // Null when the screen cannot be built.
    static engine::Ref<ZEz> create(const slot::Title& title);

    explicit ZEz(const slot::Title& title);
    ~ZEz() override;

    // The screen (machine.cpp)
    bool init();
    void SetLoginData(const slot::LoginData& login) override;
    // Hands the reels and the payout what the room's login says of its jackpot, again after a reconnection.
    void TakeRoomValues(const slot::LoginData& login) override;
    // The reels take the ratios that a report's reply brings as it comes, for the spin under way too.
    void OnReceive_SlotSetTotalResult(CPacketData& reply) override;
    void update(float dt) override;
    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;
    void ccTouchesBegan(const engine::Touch& touch) { onTouchBegan(touch); }
    void ccTouchesMoved(const engine::Touch& touch) { onTouchMoved(touch); }
    void ccTouchesEnded(const engine::Touch& touch) { onTouchEnded(touch); }

    // The spin (spin.cpp)
    void onTouchSpin();
    void onTouchAutoSpin();
    void autoSpinByScheduler();
    void receiveBeginReel();
    void CheckButtonStatus() override;
    void UpdateBetLineCount() override;
    void SetSuperFreeSpinEnabled(bool enabled) override { setSuperFreeSpinEnabled(enabled); }
    void setSuperFreeSpinEnabled(bool enabled);
    // The tournament panel slides in over a closed bet list.
    void showSpinathonPopover() override;
    // After the shop or an offer has closed: automatic spins stop.
    void OnAfterPurchase() override;
    void SlotProfitAdjust();
    // Free spins, or a spin whose stop calls for a respin: the respin itself is an ordinary spin.
    bool IsFeatureSpin() const override { return m_FreeSpinMode || m_Reel->m_bRespinReady; }
    bool IsBusy() const override;
    bool IsAtRest() const override;
    std::string CurrentFeature() const override;
    engine::Node* SpinButton() const override { return m_SpinItem; }
    engine::Node* PayTableButton() const override { return m_PayTableItem; }
    const engine::MenuItem* AutoButton() const override { return m_AutoItem; }
    // The open pay table waits for its close button.
    std::optional<engine::Vec2> FeatureTap() const override;

    // Bets and the pay table (bets.cpp)
    void onTouchBet();
    void onTouchBetSubBtn(engine::Node* item);
    void CallBackSetSelectedBet(int index) override;
    void OnUpdateBet_first();
    // A bet chosen from the list, the popup or at an event's end: the texts and the share it can win.
    void OnBetChanged(int fifths) override;
    void OnEventClosed() override { OnUpdateBet_first(); }
    void seeJackPotBet();
    void MakeBetListBlackLayer();
    void onTouchPayTable();
    void onTouchPayTablePrev();
    void onTouchPayTableNext();
    void onTouchPayTableClose();
    int SetJackpotValue() override;
    // From the bet alone, during a granted event too.
    int JackpotShareFifths() const override;
    static Money betOption(Money base, int index);
    bool isPayTableOpen() const { return m_PayTableLayer != nullptr; }

    // The win (wins.cpp)
    void receiveEndReel();
    void calculatePayout();
    void calculateReversePayout();
    void showReverseWin();
    void applyMultiplyAward();
    void removeMultiplySprite();
    void hideWinMoney();
    void endWinAnimation();
    void initWinLine();
    void checkLineResource();
    void playWinSound();
    void DisplayWinMoney(Money amount);
    // A jackpot ends automatic spins only once its popup has closed, and only where nothing else follows.
    void DisplayJackpotWin() override;
    // The report tells the server whether the room's jackpot is four wilds.
    bool JackpotReportFlag(bool /*forParty*/) const override { return m_FourWildJackpot == 1; }
    // The big-win popup for so many line bets, graded by the room's steps.
    void DisplayBigHit(Money multiple) override { Room::DisplayBigHit(multiple); }
    void OnBigWinClose() override;
    void OnJackPotClose() override;
    // The party's own popup, whether the party is everyone's or the player's alone.
    void showJackpotPartyPopup() override;

    // The bonus stage (bonus.cpp)
    void afterScatterAnimation();
    void enterBonusStage();
    void curlBookCover();
    void curlBookCoverInside();
    void bonusStageAnimationWalk();
    void prepareBonusStage();
    void goBonusStage();
    void doFreeSpin();
    void prepareNormalStage();
    void goNormalStage();
    void onNormalStage();

    // The reels and the calculator
    ZEzReel* m_Reel = nullptr;
    engine::Ref<ZEzPayout> m_Payout;

    // Values of the room that only this machine keeps
    int m_FourWildJackpot = 0;
    Money m_LadderBase = 20'000;
    Money m_SpinWin = 0;
    Money m_FreeSpinTotal = 0;
    bool m_BonusPending = false;
    bool m_ReversePassDone = false;
    int m_UpdateState = kIdle;
    engine::Vec2 m_TouchStart;
    bool m_TouchMoved = false;

    // The screen
    engine::Animation* m_MainScreen = nullptr;
    engine::Animation* m_BonusFrame = nullptr;
    engine::Label* m_JackpotText = nullptr;
    engine::Label* m_LineBetText = nullptr;
    engine::Label* m_TotalBetText = nullptr;
    engine::Menu* m_ButtonMenu = nullptr;
    engine::MenuItem* m_SpinItem = nullptr;
    engine::MenuItem* m_BetItem = nullptr;
    engine::MenuItem* m_AutoItem = nullptr;
    engine::MenuItem* m_PayTableItem = nullptr;
    engine::Node* m_ReelHolder = nullptr;
    engine::Node* m_FreeSpinPanel = nullptr;
    engine::Node* m_FreeSpinEndPanel = nullptr;
    engine::Node* m_LineLayer = nullptr;
    engine::ProgressTimer* m_RespinGauge = nullptr;
    engine::Node* m_BetList = nullptr;
    engine::Menu* m_BetListMenu = nullptr;
    engine::Node* m_DarkLayer = nullptr;
    CVMMoneyObject* m_WinCounter = nullptr;
    std::array<engine::Sprite*, kLines> m_NormalLines{};
    std::array<engine::Sprite*, kLines> m_BonusLines{};
    std::array<engine::Sprite*, kLines> m_ReverseLines{};
    engine::Animation* m_Transition = nullptr;
    engine::Node* m_BookCover = nullptr;
    engine::Node* m_InsidePage = nullptr;
    engine::Node* m_PayTableLayer = nullptr;
    engine::Node* m_PayTable = nullptr;
    engine::MenuItem* m_PayTableClose = nullptr;
    engine::Node* m_JackpotShareBack = nullptr;
    engine::Node* m_JackpotShareTier = nullptr;

private:
    engine::Ref<engine::Animation> readScene(std::string_view file) const;
    void bindButtonMenu();
    void showFreeSpinsLeft();
    void showLines(std::array<engine::Sprite*, kLines>& lines, const char* picture, bool reverse);
    void freeLines(std::array<engine::Sprite*, kLines>& lines, const char* picture);
    void startRespin();
    void scheduleRespin(float delay);
    // A spin that a timer starts waits for the popups over the machine to close: true while it waits.
    bool HeldByAPopup(void (ZEz::*start)());
    // A granted event's first spin, which waits for the popups over the machine.
    void startEventSpin();
    void afterPopup(bool jackpot);
    // After a popup the panel is shown at once; otherwise it fades in.
    void showSeriesEnd(bool fadesIn);
    void showJackpotShare(int tier);
    void removeJackpotShare();
    void showPayTablePage(int page);
    void fillPayTable();
    bool isSwipe(engine::Vec2 from, engine::Vec2 to) const;
    Money creditSpinWin();
};

}  // namespace oz
