// The Davudu Duvaz machine: its reels and pays (machine.cpp), the zombie that lands on the middle reel, with
// the reel-stop events and the hit test that looks ahead to a third scatter (zombie.cpp), the show of its
// infection and of the multiplier counted in as one lump (infection.cpp), and the free spins with a zombie
// fixed in the middle reel (bonus.cpp).
#pragma once

#include "slot/families/hero.h"
#include "titles/davududuvaz/rules.h"

namespace davududuvaz {

const slot::Title& title();

// What a spin's zombie did, for the show that follows its scoring.
class CZombieLogicController {
public:
    void InitValues() { *this = {}; }
    void SetSymbolToWildStatus(bool changed) { m_SymbolToWild = changed; }
    bool IsSymbolToWildStatus() const { return m_SymbolToWild; }
    void SetExistZombieWild(bool exists) { m_ZombieWild = exists; }
    bool ExistZombieWild() const { return m_ZombieWild; }
    void SetWinStatus(bool won) { m_Won = won; }
    bool IsWinStatus() const { return m_Won; }
    void SetMutiCount(int multiplier) { m_Multiplier = multiplier; }
    int GetMultiCount() const { return m_Multiplier; }

private:
    bool m_SymbolToWild = false;
    bool m_ZombieWild = false;
    bool m_Won = false;
    int m_Multiplier = 0;
};

class CZombieBonusIn : public CAniFileObserver {
public:
    // Null when init() fails.
    static engine::Ref<CZombieBonusIn> create() {
        auto intro = engine::make<CZombieBonusIn>();
        return intro->init() ? intro : nullptr;
    }
    CZombieBonusIn()
        : CAniFileObserver("davududuvaz/icon_ccbi/", "openingbonus.ccbi",
                           "USER_SLOT_DAVUDUDUVAZ_BONUS_IN_DONE") {
        setEndDelay(0.1f);
    }
    // Empty until it plays.
    bool init() { return true; }
};

// The green glow over the last reel while it turns on for a third scatter; it tells nobody of its end. Its
// file is read at its own resolution, unlike the intro's and the infection's.
class CZombieGreenReel : public CAniFileObserver {
public:
    CZombieGreenReel() : CAniFileObserver("davududuvaz/icon_ccbi/", "greenreel.ccbi") {
        setUseCallbackStatus(false);
        setResolutionScale(1);
    }
};

class CZombieInfectionArea : public CAniFileObserver {
public:
    static constexpr const char* kEndNotice = "USER_SLOT_DAVUDUDUVAZ_ZOMBIE_AREA_END";
    CZombieInfectionArea() : CAniFileObserver("davududuvaz/icon_ccbi/", "infection.ccbi", kEndNotice) {
        setTimeOut(4);
    }
};

class CDavuduDuvaz : public CSlotBaseHero {
public:
    static constexpr int kHoldSteps = 50;  // the last reel turns on under the green glow

    explicit CDavuduDuvaz(const slot::Title& title);
    // A machine of this title, opened: its values set and its screen built.
    static engine::Ref<CDavuduDuvaz> create(const slot::Title& own = title()) {
        return slot::opened<CDavuduDuvaz>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CDavuduDuvaz>(own, login);
    }

    void InitPost() override;
    bool RunReel() override;
    void dropSpinArt();
    // Every symbol on the reels bright, or faded.
    // A free spin's reels stand still and faded as it starts.
    void ClearReelDisplaySprite();
    void GenerateNextReel() override;
    bool CheckIfHitReel(const Stops& targets) override;
    // The landings are StoppedSpin()'s.
    void OnReelLanded(int /*reel*/) override {}
    int Scatter_CountFunc(int reels) override;
    void EnableScatterEffect(int reel, int scatters) override;
    void StoppedSpin() override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // A pair of stacked symbols is drawn once, by its upper cell, over both; its lower cell draws nothing. A
    // pair that the window's top row begins stands there, reaching beyond the window, where no row above it
    // is drawn.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    // At rest, a pair lights when a line pays through its lower cell alone.
    void LightPairsFromBelow();
    std::string CurrentFeature() const override;

    // The zombie (zombie.cpp)
    // Free spins fix the zombie in rows 1 and 2 of the middle reel; a landed zombie infects its ring.
    void CheckCalcPayoutBefore();
    bool CheckZombieReel();
    // Two scatters on the first and middle reels of a candidate; the first time in a spin this moves the last
    // reel's stop of the candidate on.
    bool CheckScatterPrediction(const Stops& targets);
    void ZombieCheckFunc();
    void AppearGreenEffect();
    void HideGreenEffect();

    CZombieLogicController m_Logic;
    ZombieLanding m_Landing;  // of the last spin
    bool m_PredictionArmed = true;
    int m_CentreStop = 0;    // where the middle reel rests this spin
    int m_StoppedReels = 0;  // the reels of this spin that StoppedSpin() has seen land
    bool m_ZombieOnWin = false;
    int m_PumpSteps = 0;  // of this spin's count
    int m_ReelFastSoundId = CSoundBase::kNoSound;
    CSlotIcon* m_BonusWild = nullptr;  // the free spins' fixed zombie
    CSlotIcon* m_MultiIcon = nullptr;  // the zombie's multiplier, in its plain, pumping or hit form
    CSlotIcon* m_Grave = nullptr;      // opens under the zombie as it infects, until the final window
    CSlotIcon* m_ScatterHighlight1 = nullptr;
    CSlotIcon* m_ScatterHighlight3 = nullptr;
    CZombieGreenReel* m_GreenReel = nullptr;
    CZombieInfectionArea* m_InfectionArea = nullptr;
    engine::Sprite* m_ZombieFlash = nullptr;
    engine::Node* m_EffectLayer = nullptr;     // the zombies' own icons and the infection
    engine::Node* m_ChangeLayer = nullptr;     // symbols turning wild, over the effect layer
    engine::Node* m_TopEffectLayer = nullptr;  // over the win lines

private:
    slot::StripSet SpinStrips() override { return m_FreeSpinMode ? kFreeSpinStrips : kBaseStrips; }
    slot::StripSet AfterBonusStrips() const override { return kAfterBonusStrips; }
    engine::Ref<CAniFileObserver> MakeBonusIntro() const override { return CZombieBonusIn::create(); }
    void ChangeWindow() override { CheckCalcPayoutBefore(); }
    int CountScatters() const override { return scatterReels(m_Window); }
    void RunFeature() override { DisplayDirections(); }
    std::vector<Handover> MultiHandovers() const override;
    void ShowPumping(const Handover& share) override;
    void OnPumpStep() override;
    // The free spins' start and end play the title's own sounds; the scatters melt as they start.
    std::string Sound(std::string_view name) const override;
    bool IsBonusDue(std::int64_t since) const override;
    void ProcessStartBonusGame() override;
    // The closing comes by way of goBonus(), once the free spins are over.
    void showBonusOutro() override;
    void AtCountEnd() override;
    void LastDisplayReel() override;
    void ShowBonusEntry() override;
    void clearWinMoneySprite() override;

    void OnZombieAppearOnOff();
    void OnZombieAppearRemove();

    // The show (infection.cpp)
    void DisplayDirections();
    void AppearInfectionArea();
    void OnEndZombieArea();
    void HideInfectionArea();
    void OnZombieInfection();
    void OnProcWinStatus();
    bool m_InWinStatus = false;  // the final window is drawn for OnProcWinStatus()
    // The controls stay locked from the line pay until the zombie's lump has been counted in.
    bool m_LockedForLump = false;
    void ShowInfectedLowHits();
    void PlayPaylineSounds();
    // The zombie's multiplier icon: form 0 plain, 1 hit, 2 pumping.
    CSlotIcon* GetMultiIcon(int multiplier, int form);
    void ShowMultiIcon(int form);
    // The free spins' fixed zombie, or the landed pair's icon.
    CSlotIcon* ZombieIcon() const;
    // The middle of the zombie pair, in the window's points.
    engine::Vec2 ZombieCentre() const;

    // The free spins (bonus.cpp)
    void ClearReel3();
    // The next free spin readied: the fixed zombie stands alone on the effect layer, made anew.
    void ReadyNextFreeSpin() override { ClearReel3(); }
    void ClearReel4() { m_ChangeLayer->removeAllChildren(); }
    // Free spins won open once the show is over, as the family's do; once they are over, the end's way from
    // the last free spin's result: 201 frames in which no count ran, then the closing.
    void goBonus() override;
    bool m_FreeSpinsOver = false;
    void StartClosingBeneathABigWin();
    bool m_ClosingUnderWay = false;  // started by the last free spin's big win, ahead of the spin's end
    void ClearReel5() { m_TopEffectLayer->removeAllChildren(); }

    // Stacks (machine.cpp)
    int StackKindAt(Cell cell) const;
    int HighestDrawnRow(int reel) const;
    // Whether the pictures being set are those of the turning reels, drawn from the strips at these stops,
    // rather than the window's at rest.
    bool m_DrawingRunning = false;
    Stops m_DrawnStops{};
};

}  // namespace davududuvaz
