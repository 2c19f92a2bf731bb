// The Vireroz'e Deviviz machine: its reels, drawing and controls (machine.cpp), the scoring and the win's
// display (result.cpp), the wheel bonus (wheel.cpp) and the trident respin (respin.cpp).
#pragma once

#include <optional>

#include "slot/observers.h"
#include "slot/title.h"
#include "slot/variants.h"
#include "titles/virerozedeviviz/rules.h"

namespace virerozedeviviz {

const slot::Title& title();

// A landing highlight's animation file; it goes away 0.9 s after its timeline ends.
class CVirerozeDevivizReelEffect : public engine::Sprite {
public:
    enum Kind { TridentKind = 0, ScatterKind = 1 };

    static engine::Ref<CVirerozeDevivizReelEffect> create();
    ~CVirerozeDevivizReelEffect() override;

    void init() {}
    void play(int kind);
    void onEndPlay();
    void onDelayExit();
    void stop();
    engine::Animation* node() const { return m_Node; }

    engine::Animation* m_Node = nullptr;
};

// The respin's banner: its "in" animation, then its "out", then gone.
class CVirerozeDevivizRespin : public engine::Sprite {
public:
    static engine::Ref<CVirerozeDevivizRespin> create();
    ~CVirerozeDevivizRespin() override;

    void init();
    void play();
    void onEndPlay();
    void onDelayExit();
    void stop();
    engine::Animation* node() const { return m_Node; }

    engine::Animation* m_Node = nullptr;
    int m_State = 0;  // 0: "in" comes next, 1: "out"
};

// One of the bonus's wheels. Its result is drawn before it turns; the turn only shows it.
class CVirerozeDevivizWheel : public engine::Sprite {
public:
    static constexpr std::array<const char*, 3> kDoneNotices{"USER_SLOT_VIREROZEDEVIVIZ_WHEEL1_DONE",
                                                             "USER_SLOT_VIREROZEDEVIVIZ_WHEEL2_DONE",
                                                             "USER_SLOT_VIREROZEDEVIVIZ_WHEEL3_DONE"};

    static engine::Ref<CVirerozeDevivizWheel> create(std::string folder);
    explicit CVirerozeDevivizWheel(std::string folder) : m_Folder(std::move(folder)) {}
    ~CVirerozeDevivizWheel() override;

    void init() {}
    void setType_(int type);
    // Draws the segment and starts the turn; the value is known at once.
    int runWheel();
    void OnCheckBar();
    void OnStop();
    float TargetRotation() const;

    float m_SpinTime = 5;
    std::array<int, kWheelSegments> m_Values{};
    int m_ResultValue = 0;
    int m_ResultIndex = 0;
    CObjectSlot* m_Pointer = nullptr;
    engine::Sprite* m_WheelPicture = nullptr;
    int m_Type = 3;
    std::array<bool, 4> m_TickSounds{};
    int m_PresetIndex = -1;  // the segment drawn beforehand, if any

private:
    std::string m_Folder;
};

class CVirerozeDeviviz : public CSlotBaseExt50r120 {
public:
    static constexpr int kDimmed = 50;
    static constexpr int kStackDimmed = 150;
    static constexpr int kHoldSteps = 70;
    static constexpr int kNoMusic = CSoundBase::kNoSound;

    using CSlotBaseExt50r120::CSlotBaseExt50r120;

    // A machine of this title, made and set up.
    static engine::Ref<CVirerozeDeviviz> create(const slot::Title& own = title()) {
        return slot::opened<CVirerozeDeviviz>(own);
    }
    // The room opened, then the title's values and its screen: its name, game type and folder come from its
    // row of the catalogue.
    void init() { CSlotBaseExt50r120::init(); }

    // The machine (machine.cpp)

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void OnAutoPlayClick() override;
    // A result is a feature's for the server only in free spins: the trident respin in the base game is
    // reported as a plain spin.
    bool IsFeatureSpin() const override { return m_FreeSpinMode; }
    void OnSpinClick() override;
    void CheckButtonStatus() override;
    void GenerateNextReel() override;
    bool IsCanAutoRun() override;
    void OnEnterFrame() override;
    bool RunReel() override;
    void DrawBettingLine(int line) override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    CSlotIcon* GetIconObjectByID(int id, bool winning, bool alwaysNew = false) override;
    void ClearReel() override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    void OnJackPotClose() override;
    void DecreaseReelSpinCount() override;
    void makeWinLineDrawer() override;
    std::string CurrentFeature() const override;
    std::string ShownFeature() const override;
    bool IsAtRest() const override;

    // The stopped window, its winners lit and, after a win, the rest dimmed.
    void LastDisplayReel();
    void StopReel();
    void ClearColorTranform(bool bright);
    void cleanTridentWildIndexArr();
    static bool isContain(const engine::Node& parent, const engine::Node* child);
    void OnMaxBetClick();
    bool IsUpdateBet() const;
    void playSoundBubble();
    engine::Vec2 CellCorner(Cell cell) const;

    // Scoring and the win's display (result.cpp)

    void StoppedSpin() override;
    // The landing steps are StoppedSpin's: the framework's count of each reel's scatters is not run.
    void OnReelLanded(int /*reel*/) override {}
    void CalculateScore() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    slot::Window PlayedWindow() const override;
    int Scatter_CountFunc(int reels) override;
    int Trident_CountFunc(int reels);
    void EnableScatterEffect(int reel, int count) override;
    void EnableTridentEffect(int reel, int count);
    void ChangeValue();
    void SecondCalculate_Score();
    void showPayline();
    void ShowPayoutResult();
    void DelayedDrawBettingLine();
    void CheckMultiAdjust();
    void calCoinDesc(bool jackpot);
    bool IncreaseMultiMoney();
    void FinishCount();
    void CheckAndDispalyBalance();
    void ShareBigHitWithSound(Money amount);
    void ProcessBigWinBalance() { CheckAndDispalyBalance(); }
    void playBigwinEffect();
    void stopBigwinEffect();
    void displayEndBonusMoney(Money amount);
    void stopBonusReel();
    void stopScatter();
    void stopTrident();
    void playWinSound();
    void SoundBigWin();

    // The wheel bonus (wheel.cpp)

    void goBonus();
    void GoToBonusGame();
    void ProcessStartBonusGame();
    void ProcessEndBonusGame();
    void playScatter();
    void runBonusAction();
    void moveUpWheel();
    void bonusActionOff();
    void runWheel();
    void OnWheelResult1() { OnWheelResult(1); }
    void OnWheelResult2() { OnWheelResult(2); }
    void OnWheelResult3() { OnWheelResult(3); }
    void OnWheelResult(int type);
    void playWheelLineBet1() { playWheelLineBet(1); }
    void playWheelLineBet2() { playWheelLineBet(2); }
    void playWheelLineBet3() { playWheelLineBet(3); }
    void playWheelLineBet(int type);
    void moveWheelLineBet();
    void DisplayBonusWinCoin();
    void bonusEnd();
    void moveDownWheel();
    void removeWheel();
    void disappearWheelAndStone();

    // The trident respin (respin.cpp)

    void checkTridentWild();
    void playAndMoveTridentWild();
    void playAndMoveTridentWild2();
    void playAndMoveTridentWild3();
    void setTridentSymbol();
    void moveTridentStack();
    float setTridentEndIconY(int id, int reel, bool second) const;
    void stopTridentAction();
    void StopTridentMusic();

    // The state of play

    Money m_ReferenceRoomBet = 20'000;  // a room of this base bet raises to the higher max bet
    int m_BonusStage = 0;  // 0 without the wheel bonus; its steps count up from 1, its end from 100
    bool m_IsWheelBonusPending = false;
    std::int64_t m_BonusStartTime = 0;  // ms; 0 until the wheel bonus's time runs
    bool m_IsRespinMode = false;        // the respin's strips are in play
    bool m_IsTridentPending = false;
    bool m_IsFeatureBusy = false;  // from the trigger until the respin starts
    int m_TridentFrames = 0;
    bool m_IsTridentMusic = false;
    std::array<std::array<int, kRows>, kReels> m_TridentWild{};  // 0, or the stack's id in its cells
    std::array<int, 3> m_TridentStartRows{};
    std::vector<engine::Vec2> m_BonusSymbolPositions;
    bool m_IsFeatureTrigger = false;
    bool m_IsJackpotSpin = false;  // the spin's lines won the jackpot; its popup stands in for a big win's
    Money m_LinePayout = 0;
    Money m_MultiplierExtra = 0;
    Money m_CountedWin = 0;
    Money m_BonusWin = 0;
    int m_LinesShown = 0;
    int m_ScatterCount = 0;
    int m_TridentCount = 0;
    int m_WinSoundTick = 1;
    bool m_IsBonusPaid = false;
    bool m_IsReelWaitPlayed = false;
    int m_StopCountdown = 4;
    Stops m_StartPositions{};
    std::array<std::array<int, kRows>, kReels> m_PreviousWindow{};
    bool m_KeepsPicture = false;
    int m_MusicIndex = 0;
    int m_SpinMusic = kNoMusic;
    std::array<int, 3> m_WheelSegments{};
    std::array<int, 3> m_WheelResults{};
    int m_WheelsDone = 0;
    bool m_IsBonusEnd = false;  // the total has grown: the exit may begin

    engine::Node* m_OverlayLayer = nullptr;
    engine::Sprite* m_ReelBack = nullptr;
    CVMButton* m_MaxBetButton = nullptr;
    std::array<engine::Sprite*, 3> m_ScatterHighlights{};
    std::array<engine::Sprite*, 3> m_TridentHighlights{};
    std::array<CVirerozeDevivizReelEffect*, 3> m_ScatterEffects{};
    std::array<CVirerozeDevivizReelEffect*, 3> m_TridentEffects{};
    CVMMoneyObject* m_BonusPayout = nullptr;
    CVMMoneyObject* m_WheelTotal = nullptr;
    std::array<CVirerozeDevivizWheel*, 3> m_Wheels{};
    std::array<engine::Sprite*, 3> m_WheelFrames{};
    std::array<engine::Sprite*, 3> m_WheelLineBets{};
    engine::Sprite* m_Rock = nullptr;
    CObjectSlot* m_Opening = nullptr;
    engine::Sprite* m_Congratulations = nullptr;
    std::array<CObjectSlot*, 2> m_Coins{};
    std::array<CObjectSlot*, 3> m_MaxBetEffects{};
    CVirerozeDevivizRespin* m_RespinBanner = nullptr;

private:
    // What a hit cell lights: the trident stack over it, or the symbol.
    bool IsCoveredByTrident(Cell cell) const { return m_TridentWild[cell.reel][cell.row] > 0; }
    bool IsWinningCell(Cell cell) const;
    // A turning reel also shows the row above the window; the landed window alone is drawn once it stops.
    int DrawTopRow() const {
        return m_SpinState == slot::SpinState::Spinning && !m_DrawingLanded ? kRows : kRows - 1;
    }
    void StartRespinHold();
    void ShowControls(bool show);
    std::vector<CSlotIcon*> OverlayIcons(bool (*which)(int id)) const;
    Stops m_DrawStops{};
    bool m_DrawingLanded = false;
    const Table* m_LoadedStrips = nullptr;  // none: the opening strips
    std::optional<Stops> m_PictureKeptAt;   // the start positions whose picture the strips hold
};

}  // namespace virerozedeviviz
