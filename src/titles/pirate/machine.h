// The Pirate machine: its reels, lines and scoring (machine.cpp), the spin cycle with the treasure-map respin
// and the line wild (respin.cpp), and the free spins with their wanted posters and the cannon (bonus.cpp).
#pragma once

#include <map>

#include "slot/observers.h"
#include "slot/slot_base.h"
#include "titles/pirate/rules.h"

namespace pirate {

const slot::Title& title();

// Node tags and symbol ids of the title's own sprites.
constexpr int kTreasureMapTag = 8000;
constexpr int kBonusInTag = 8001;
constexpr int kBoardTag = 8002;
constexpr int kFirstPosterTag = 8003;
constexpr int kBonusOutTag = 8007;
constexpr int kLineWildId = 9000;
constexpr int kCannonId = 9001;
constexpr int kSplashId = 9002;
constexpr int kFixWildId = 9003;

// The play area: the screen over the console's 80 points. The treasure map, the bonus's intro and outro and
// the cannon stand by its middle.
inline constexpr engine::Size kPlayArea{slot::kScreen.width, slot::kScreen.height - 80};

class CPirate : public CSlotBase {
public:
    static constexpr int kAutoDelay = 500;
    static constexpr int kDimmed = 100;
    static constexpr int kUsualStagger = 12;
    static constexpr int kLineWildStagger = 35;  // the reels stop later while the line wild shows

    using CSlotBase::CSlotBase;

    // A machine of this title, opened: its values set and its screen built.
    static engine::Ref<CPirate> create(const slot::Title& own = title());
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CPirate>(own, login);
    }
    // The room opened, the title's values set and its screen built, the opening strips on the reels.
    void init() { CSlotBase::init(); }

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void CheckButtonStatus() override;
    void OnEnterFrame() override;
    bool IsCanAutoRun() override;
    bool CheckIfHitReel(const Stops& targets) override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    bool RunReel() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void ClearReel() override { CSlotBase::ClearReel(); }
    void ControlWinningRate(Stops& targets) override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    // A free pooled sprite of that id, or a new one; still: reelIconSetting sets it moving where it won.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // On its cell; a won one moves, and while some cells have won, the others stand dimmed.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void DisplayReel(const Stops& stops, const Offsets& offsets, bool fixWilds);
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    void playSpinStopSound(int reel) override;
    int CheckScatter(int reel) override;
    void OnJackPotClose() override;
    std::string CurrentFeature() const override;

    // What `count` of `symbol` pay on a line of these symbols, in chips.
    Money getPayOut(int symbol, int count, slot::Line lineSymbols) const;
    // The opening strips of normal mode (false) or of the bonus, drawn at stop 0.
    void UpdateReelArray_Fake(bool bonus);
    void ProbabilitySetting();

    // respin.cpp
    void Calculate_Finish();
    void Calculate_Finish_1();
    void oneCycle_initialization();
    void PlayTreasureMap();
    void showTreasureMap();
    void addWildFix();
    void hideTreasureMap();
    void showLineWild(int reel);
    void removeLineWild();

    // bonus.cpp
    void PlayScatter();
    void showBonusIntro();
    void initBonusMode();
    void showWantedAll();
    void startBonusMultiBoardAnimation(int poster);
    void addBonusMulti(int poster);
    void changePirateMultiBoard();
    void showPirateMultiImage();
    void pirateMultiIncreaseMoney(int index);
    void multiple_AllWins_MoneyProcess();
    // The shot's multiplier and what it counts up, from the win it was fired for: the spin may have ended by
    // the time the shot lands, when a popup held the show's steps past their times.
    void multiple_AllWins_MoneyProcess1(int multiplier, Money from, Money extra);
    void removeAllWin();
    // The intro and the outro run on their files' ends and timers; a step keeps the machine busy meanwhile.
    void holdWhileBonusShowIsOn();
    void endBonusShow();
    void showPayoutEffect();
    void showBonusOutro();
    void endBonusMode();
    void StartNormalMode();

    // The spin's draws.
    int m_treasureReel = 0;
    int m_treasureRoll = 1;
    bool m_treasureAllowed = true;
    int m_lineWildReel = 0;  // 0, or the reel (1 to 3) that is wild in this spin
    int m_cannonMulti = 0;
    // The mode's chances.
    Chances m_chances = kNormalChances;
    // Of the last evaluation, in chips.
    Money m_lineTotal = 0;  // during the win show, also what has been counted in so far
    Money m_cannonWin = 0;
    std::array<bool, kPirates> m_pirateHit{};
    std::array<Money, kPirates> m_pirateWin{};
    Money m_pirateWinTotal = 0;
    Money m_totalWin = 0;
    std::map<int, int> m_pirateMulti;  // by poster tag
    int m_scatterCount = 0;
    int m_treasureCount = 0;
    float m_effectDelay = 0;
    std::int64_t m_scoredAt = 0;    // ms
    std::int64_t m_spinEndsAt = 0;  // when the show is over, from which auto-play's delay counts
    // The pending features, started one at a time once the spin is over.
    bool m_respinReady = false;
    bool m_freeSpinReady = false;
    bool m_boardReady = false;
    bool m_bonusEndReady = false;

private:
    void LoadStrips();
    engine::Vec2 CellCorner(slot::Cell cell) const;
    bool AnyFeatureReady() const {
        return m_respinReady || m_freeSpinReady || m_boardReady || m_bonusEndReady;
    }
    void StartReadyFeature();
    void ShowFreeSpinCount();
    void SwitchScreen(bool bonus);
    // Waits until so long after the score, on under a popup.
    slot::Steps& WaitFromScore(float seconds);

    StripState m_StripState;
    StripState m_LoadedState;
    bool m_HasLoadedStrips = false;
    bool m_IsShowingOpening = false;
    CSlotIcon* m_splash = nullptr;
    engine::Node* m_fixWildLayer = nullptr;
    engine::Node* m_lineWildLayer = nullptr;
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_fixWild{};
    CAniFileObserver* m_treasureMapAni = nullptr;
    CAniFileObserver* m_bonusIn = nullptr;
    CAniFileObserver* m_bonusOut = nullptr;
    engine::Animation* m_board = nullptr;
    std::array<engine::Animation*, kPirates> m_posters{};
    CSlotIcon* m_cannon = nullptr;
    // From the intro's or the outro's start until the frame loop comes back after it: the machine is busy.
    bool m_isBonusShowOn = false;
};

}  // namespace pirate
