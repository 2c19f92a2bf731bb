// The Rezida Dezar 2 machine: its reels (machine.cpp), the sixth reel of multipliers (multiply.cpp), the
// result and its count (result.cpp), the respin (respin.cpp), the bonus spins (bonus.cpp) and the light
// that runs along a won line, with the sounds (line_mover.cpp).
#pragma once

#include "core/sound.h"
#include "engine/layer.h"
#include "slot/bonus_reel.h"
#include "slot/variants.h"
#include "titles/rezidadezar2/rules.h"

namespace rezidadezar2 {

const slot::Title& title();

// A light that runs once along a won line, and is then gone.
class CRezidaDezar2LineMover : public engine::Layer {
public:
    static constexpr float kFirstLeg = 0.1f;
    static constexpr float kLeg = 0.2f;

    static engine::Ref<CRezidaDezar2LineMover> create(const std::string& folder) {
        auto mover = engine::make<CRezidaDezar2LineMover>(folder);
        return mover->init() ? mover : nullptr;
    }
    explicit CRezidaDezar2LineMover(std::string folder) : m_Folder(std::move(folder)) {}
    ~CRezidaDezar2LineMover() override { Dispose(); }

    // A plain layer: its light comes with scene().
    bool init() { return true; }

    // The seven points of each line, in the effect layer's points.
    void setLinePoints(std::vector<std::array<engine::Vec2, 7>> points) { m_LinePoints = std::move(points); }
    void scene(int line);
    void initializeBetLine(int line);
    void move();
    void Dispose();

    CSlotIcon* m_LightIcon = nullptr;
    int m_LineIndex = 0;
    int m_PointIndex = 0;

private:
    std::string m_Folder;
    std::vector<std::array<engine::Vec2, 7>> m_LinePoints;
    std::array<engine::Vec2, 7> m_Path{};
};

class CRezidaDezar2 : public CSlotBaseExt40 {
public:
    // What the machine plays: normal spins, bonus spins, a bonus being entered or ending, or a respin.
    enum class Mode { Normal, Bonus, BonusEntry, BonusEnding, Respin };

    static constexpr int kDimmed = 102;
    static constexpr int kOverIcons = 7;
    static constexpr int kWindUpSteps = 7;  // of the five reels, before they run
    static constexpr int kWaitSteps = 50;
    static constexpr int kLastWindowSteps = 7;  // the steps of a spin that still run on the last result
    static constexpr float kLoopFrame = 0.1f;

    using CSlotBaseExt40::CSlotBaseExt40;

    // A machine of this title, made and set up: its values, its screen and the music of its mode.
    static engine::Ref<CRezidaDezar2> create(const slot::Title& own = title()) {
        auto machine = engine::make<CRezidaDezar2>(own);
        machine->init();
        return machine;
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        const engine::Ref<CRezidaDezar2> machine = create(own);
        machine->SetLoginData(login);
        return engine::Scene::create(machine);
    }
    // The room opened and the framework's screen built with the values; then the title's own screen.
    void init() {
        CSlotBaseExt40::init();
        InitScreen();
    }

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    // The reels' symbols stand still, won or not: what a win plays, it plays on the effect layer.
    CSlotIcon* GetIconObjectByID(int id, bool /*animate*/, bool alwaysNew = false) override {
        return CSlotBaseExt40::GetIconObjectByID(id, false, alwaysNew);
    }
    void cpFakeReel();
    bool RunReel() override;
    bool IsCanAutoRun() override;
    void FixOutcome() override;
    // The framework's landing is not used: StoppedSpin takes each reel's stop.
    void OnReelLanded(int /*reel*/) override {}
    // Counts the reels still moving in this frame.
    bool SetOffsetArray(Offsets& offsets, bool moved) override;
    void StoppedSpin() override;
    void CommonEnterFrame() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    slot::LineWins WithFourJackpotLines(const slot::LineWins& wins) const;
    void CalculateScore() override;
    void OnJackPotClose() override;
    std::string CurrentFeature() const override;
    void makeWinLineDrawer() override;
    // The seven points of each line that its light runs along and the drawer draws, in the window's points.
    std::vector<std::array<engine::Vec2, 7>> LinePoints() const;

    void InitScreen();
    engine::Ref<CSlotIcon> GetIconObjectByIDforScene(int id) const;
    void removeScene();
    void removeCache(const std::string& name);

    // multiply.cpp: the sixth reel
    void BuildMultiplyReel();
    void UpdateMultiplyReel();
    void ChangeMultiplyReel();
    void SetMultiplyReelPreCalculate();
    void GenerateMultiplyNextReel();
    // Sets the sixth reel off towards the stop that the scoring drew.
    void RunMultiplyReel();
    void LastDisplayReelMultiply(const std::array<int, kMultiplyRows>& values,
                                 const std::vector<int>& hitRows, bool respinForm, bool plain);
    void ClearReelMultiply();
    engine::Ref<CSlotIcon> GetIconObjectMultiplyByID(int value) const;
    void StoppedSpinMultiplyReel();
    bool CheckIfJackpot_RespinCheck() const;

    // result.cpp
    void DisplayResult();
    void LastDisplayReel();
    // Whether the result lights the cell.
    bool isSymbolHit(int reel, int row) const { return IsHit({reel, row}); }
    void IncreaseWinMoney();
    void calCoinDesc();
    void WinCoinSpritePumping();
    void WinCoinSpritePumping2();
    void WinCoinPumpingDelay();
    void DelayedEffectOff();
    void popup_ShareBigHit();
    void popup_ShareBigHitClose() { m_IsBigHitMission = false; }
    // The reels' symbols and the result's own on the effect layer stand still.
    void StopReel();

    // respin.cpp
    static constexpr int kRespinBannerId = 1000;
    static constexpr float kMusicAfterRespin = 2.5f;
    // `counted`: frames of its first stage that have already gone by, before a big win's popup.
    void StartRespin(int counted = 0);
    void RespinProcess_prepare();
    void RespinProcess_scene();
    void RespinProcess_CenterReelscene();
    void RespinProcess_Run();
    void RespinProcess_DelaySound();

    // bonus.cpp
    void BonusInProcess_PlayScatter();
    void BonusInProcess_PlayOpening();
    void BonusInProcess_PrepareBonusRun();
    void BonusInProcess_RunBonusMode();
    void BonusOutProcess_Prepare();
    void BonusOutProcess_PlayClosing();
    void BonusOutProcess_DisplayLastWinMoney();
    void BonusOutProcess_RunNormalMode();
    void setUIbyType();
    void displayBonusSpinLeft(int count);
    // The award's banner, a second into the opening.
    void showBonusSpin7();
    void showBonusSpin10();
    void showBonusSpin20();
    void showBonusSpin(int award);

    // line_mover.cpp: the sounds and the music
    void LazyPlayBackGroundMusic();
    // The music loops in place of what plays.
    void playRespinMultiplyWildPumping() { PlayInstanceSound("snd_respin_payout_pump.mp3"); }
    void playScatterAppearSound() { PlayInstanceSound("snd_symbol_scatter.mp3"); }
    void playRespinReelDelaySound() { PlayInstanceSound("snd_respin_3dr_reel.mp3"); }
    void play6thReelHitSound() { PlayInstanceSound("snd_line_pump.mp3"); }
    void playMultiplePayoutSound() { PlayInstanceSound("snd_hit_2x_payout.mp3"); }
    void playReelStopSound() { PlayInstanceSound("snd_stop_reel.mp3"); }
    void playRespinPopupSound() { PlayInstanceSound("snd_popup_respin.mp3"); }
    void playScatterHitSound() { PlayInstanceSound("snd_change_scatter.mp3"); }
    void playEnterBonusPopupSound() { PlayInstanceSound("snd_bonus_intro.mp3"); }
    void playPaylineEffectSound() { PlayInstanceSound("snd_line_move.mp3"); }
    void playWinCoin() { PlayInstanceSound("snd_hit_payline.mp3"); }
    void playRespinSound() { PlayBackgroundMusic("BGM_respin_reel.mp3"); }
    void playBonusSound() { PlayBackgroundMusic("BGM_bonus_reel.mp3"); }
    void playNormalSound() { PlayBackgroundMusic("BGM_reel_spin.mp3"); }
    void playBonusEndSound();

    Mode m_Mode = Mode::Normal;
    // The sixth reel, its values top row first; a marked one carries + kRespinMark.
    BonusReel* m_MultiplyReel = nullptr;
    engine::Node* m_MultiplyOverLayer = nullptr;  // its values at rest
    std::array<int, kMultiplyRows> m_MultiplyWindow{};
    std::array<int, kMultiplyRows> m_MultiplyResult{};
    std::vector<int> m_MultiplyHitRows;
    int m_MultiplyPos = 0;  // top-down, as its strip is printed
    int m_MultiplyStopPos = 0;
    int m_SavedMultiplyPos = 0;
    bool m_MultiplySpinning = false;
    bool m_IsMultiplied = false;   // the sixth reel has stopped for this spin
    bool m_IsBigWinDue = false;    // the count has ended and its big win's popup is on its way
    int m_FramesBeforeBigWin = 0;  // the machine's own frames from the count's end to that popup
    int m_MovingReels = 0;
    // The stops not yet taken, from the first reel's: -1 once the last has stopped.
    int m_StopsHandled = kReels - 1;
    int m_RespinDraw = 100;
    int m_RespinRow = 0;  // -1: none
    int m_RespinWildPos = 0;
    bool m_IsRespinInBonus = false;
    bool m_IsRespinSpin = false;  // this spin is the respin itself
    bool m_IsRespinDue = false;   // its stages are over, the respin not yet begun

    MultipliedWins m_Wins;
    Money m_LineWin = 0;
    Money m_MultiplyBonusWin = 0;
    int m_ScatterCount = 0;
    int m_BonusEntryCount = 0;
    slot::Window m_PredictedWindow;
    slot::Window m_LastWindow;  // as the last result showed it, the respin's wilds and all
    Stops m_SavedStops{};
    bool m_HasLastWindow = false;

    engine::Node* m_EffectLayer = nullptr;
    engine::Node* m_LineMovers = nullptr;  // the lights that run along won lines
    CSlotIcon* m_RespinBanner = nullptr;
    CSlotIcon* m_ReelWaitEffect = nullptr;
    CSlotIcon* m_PayoutEffect = nullptr;
    std::vector<engine::Ref<engine::Texture>> m_ScenePictures;  // of the sheets that removeScene() dropped

private:
    void PrepareIcons();
    void ShowStrips();
    void preCalculatePlayLines();
    void checkReelWait(int reel);
    void playScatterAppear(int reel);
    int getSpecificSymbolCount(int reels, int symbol) const { return m_Window.count(symbol, reels); }
    CSlotIcon* PlayOnEffectLayer(int id, engine::Vec2 at, int z = 0);
    CSlotIcon* AddReelWaitEffect(engine::Vec2 at);
    engine::Vec2 MultiplyCell(int row) const;
    void FinishSpin();
    void EndRespin();
    void StartBonusEntry(int counted = 0);
    void StartBonusExit(int counted = 0);
};

}  // namespace rezidadezar2
