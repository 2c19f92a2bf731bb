// The Dodez Orivare machine: its reels and pays (machine.cpp), the reel stops and waits (stops.cpp), the
// sunset wilds' multipliers (multipliers.cpp), the bison run (bison_run.cpp) and the free spins (bonus.cpp).
#pragma once

#include "engine/log.h"
#include "slot/families/hero.h"
#include "titles/dodezorivare/rules.h"

namespace dodezorivare {

const slot::Title& title();

// The free spins' intro: one of three files, by the number of free spins won.
class CDodezOrivareBonusIn : public CAniFileObserver {
public:
    ~CDodezOrivareBonusIn() override { engine::logInfo("~CDodezOrivareBonusIn()"); }
    CDodezOrivareBonusIn()
        : CAniFileObserver("dodezorivare/bonus/", "bonus_in_01.ccbi",
                           "USER_SLOT_DODEZORIVARE_BONUS_IN_DONE") {}

    static const char* fileFor(int freeSpins);
    void setFreeSpinCount(int count);
    int freeSpinCount() const { return m_FreeSpinCount; }

private:
    int m_FreeSpinCount = 0;
};

class CDodezOrivare : public CSlotBaseHero {
public:
    ~CDodezOrivare() override { engine::logInfo("~CDodezOrivare()"); }
    using CSlotBaseHero::CSlotBaseHero;

    // A machine of this title, opened: its values set and its screen built, the start picture on the reels.
    static engine::Ref<CDodezOrivare> create(const slot::Title& own = title()) {
        return slot::opened<CDodezOrivare>(own);
    }
    void InitPost() override;
    bool RunReel() override;
    // Not while a reel wait holds the reels.
    void OnSpinClick() override;
    // A bonus symbol always starts a bison run, and so counts as a hit; two scatters already start a wait.
    bool CheckIfHitReel(const Stops& targets) override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    // The framework's search and thinning of the jackpot, with the thinning's chance unrounded.
    bool ControlJackpotRetry(Stops& targets) override;
    void ControlWinningRate(Stops& targets) override;
    // Whether the first `reels` reels of the targets' window hold more than one scatter.
    bool CheckPredictionReelWait(const Stops& targets, int reels);
    // After a re-draw, moves the later reels' targets on by the scatter waits that the window will bring.
    void PredictReelWaits(Stops& targets);
    void StoppedSpin() override;
    // Landed scatters have their own light and sound (CheckScatterEffectRun).
    void EnableScatterEffect(int /*reel*/, int /*scatters*/) override {}
    void makeWinLineDrawer() override;
    void makeWinLineDrawer2() override;
    // A sunset wild that stands on a winning line: its symbol and its cell.
    struct stPumpIconInfo {
        int id = 0;
        int reel = 0;
        int row = 0;
    };
    // The sunset wilds of the winning lines, reel by reel and row by row.
    std::vector<stPumpIconInfo> PumpIcons() const;
    // Also for sunset wilds that all stayed 1x: they show, and the count ends a moment later.
    bool HasMultiplierShow() const override;
    std::vector<Handover> MultiHandovers() const override;
    // A sprite stands on a cell of the window, as the reels' own symbols do.
    void setReelIconPosition(CSlotIcon* sprite, int reel, int row);
    CDodezOrivareBonusIn* BonusIn() const { return static_cast<CDodezOrivareBonusIn*>(m_BonusIntro); }

    // The bison run of the last spin: the cells it turned into buffalo wilds, bonus symbols first.
    bool m_bisonRunActive = false;
    std::vector<Cell> m_changedCells;
    int m_reelWaitSteps = 0;
    int m_prevSpinningReels = kReels - 1;  // the reels still spinning, as StoppedSpin last saw them
    int m_awardedSpins = 0;
    // The window as it landed, before the bison run changed it: the reels show it until the run is over.
    slot::Window m_landedWindow;
    std::vector<CSlotIcon*> m_scatterAppear;  // the lit scatters of this spin

    // Turns each landed sunset wild into a 1x to 4x wild.
    void CheckChangeWildSymbol();
    // A landed bonus symbol becomes a buffalo wild and takes two to four plain symbols with it.
    void CheckAndChangeByBonusSymbol();
    bool CheckSpecificSymbolStacked(int reels, int a, int b) const;
    bool isHitSpecificSymbol(int symbol, int reels) const;
    int getSpecificSymbolCount(int reels, int symbol) const;

private:
    slot::StripSet SpinStrips() override { return m_FreeSpinMode ? kFreeSpinStrips : kBaseStrips; }
    slot::StripSet AfterBonusStrips() const override { return kStartStrips; }
    engine::Ref<CAniFileObserver> MakeBonusIntro() const override {
        return engine::make<CDodezOrivareBonusIn>();
    }
    int BonusSpins() const override { return m_awardedSpins; }
    std::string Sound(std::string_view name) const override;
    // Each reel's stop sounds in StoppedSpin.
    void playSpinStopSound(int /*reel*/) override {}
    void ChangeWindow() override;
    void LastDisplayReel() override;
    void StopHitEffect() { m_EffectLow->removeAllChildren(); }
    void playHitSound() { PlayInstanceSound("HitLine.mp3"); }
    void playHighSymbolHitSound() { PlayInstanceSound("HitHighSymbol.mp3"); }
    void playWildHitSound() { PlayInstanceSound("HitWild.mp3"); }
    void RunFeature() override;
    // The effect layer's slots start empty, and the machine's place is kept for the bison run's shake.
    void initEffect();
    void ShowPumping(const Handover& share) override;
    // The multiplier pictures of the spin's sunset wilds, one slot per revealed wild, made hidden once each.
    void createWildMultiplyEffect(int slot, int id);
    void playWildMultiplyEffect(int slot, int reel, int row);
    void stopWildMultiplyEffect();
    void removeWildMultiplyEffect();
    void playMultiWildHitSound() { PlayInstanceSound("showMulti.mp3"); }
    // The counter has stood at the top of its pulse: it shrinks back.
    void winCoin_Pumping2();
    std::array<engine::Ref<CSlotIcon>, kReels - 2> m_multiplySprites{};
    // The way into the free spins won, and out of them once the last has been played.
    void showBonusOutro() override {
        m_freeSpinsFinished = true;
        goBonus();
    }
    void goBonus() override;
    bool m_freeSpinsFinished = false;
    void GoToBonusGameEnd();
    // A spin starts with every reel symbol at full strength but a plain sunset wild, which stays as the last
    // result left it.
    void ClearColorTranform(bool on) override { ClearColorTranform(on, SunsetWild, SunsetWild, SunsetWild); }
    // Every reel symbol that is none of the three at full strength, or faded.
    void ClearColorTranform(bool on, int kept1, int kept2, int kept3);
    // Free spins dim the reels as each starts; every effect sprite stops and goes out of sight.
    void ClearReelDisplaySprite();
    void clearDisplayReel2();
    void ProcessStartBonusGame() override;
    void AppearBonusIntroEffect() override;
    void ShowUnderBonusIntro() override;
    void ShowBonusEntry() override;
    // 0.3 s into the end, with the closing picture: the end's music once more, and the symbols still.
    void AtClosingPicture() override { ProcessEndBonusGame(); }
    void ProcessEndBonusGame();
    void ShowBaseReelsBack() override;
    // The spin and auto buttons come back live with the base game's reels, though a tap on them is refused
    // until the closing picture has gone.
    // The free-spin panel's count moves 2 right as the free spins end, to stand so as the next ones open.
    void DisplayBonusEnd() override;
    // Each count of a spin off stands on its well's middle again.
    void OnEnterFrame() override;
    engine::Vec2 SpinCountWell() const { return m_Layout.box("freeSpinNumber").center(); }
    // 2 s into the closing picture the free spins' pot goes from the counter.
    void clearWinMoneySprite() override { hideWinCoin(); }
    // The intro's buffalo staircase turns into buffalo wilds, one reel a step.
    void ProcessStartBonusGame_2_1() { ChangeStaircase(0); }
    void ProcessStartBonusGame_2_2() { ChangeStaircase(1); }
    void ProcessStartBonusGame_2_3() { ChangeStaircase(2); }
    void ProcessStartBonusGame_2_4() { ChangeStaircase(3); }
    void ChangeStaircase(int reel);
    // One of the staircase's ten buffaloes (numbered from 0, reel by reel) turns into a buffalo wild.
    void createAndPlayChangeHighSymbolWildEffect(int slot, int reel, int row);

    void checkReelWait(int stopped);
    void CheckScatterEffectRun(int stopped);
    void playReelWaitEffect(int reel, bool scatterWait);
    CSlotIcon* createReelWaitEffect(int reel, bool scatterWait);
    void stopReelWaitEffect();
    void removeReelWaitEffect();
    void playScatterAppearEffect(int reel, int row);
    // Under the rest of the show over the reels: the wait frame goes round a lit scatter's reel. A lit
    // scatter stands on its cell's middle, as the scatter it lights does: our lit picture is that scatter's
    // own art at its size, so moving it 4 left and 1 up would show the two a few points apart.
    CSlotIcon* createScatterAppearEffect(int reel, int row) {
        CSlotIcon* lit = PlayAt(*m_EffectHigh, ScatterAppear, {reel, row});
        if (lit) lit->setZOrder(kUnderTheShow);
        return lit;
    }
    static constexpr int kUnderTheShow = -1;
    void stopScatterAppearEffect();
    bool processSymbolChange(int frame);
    // Only the symbol `id` stands lit, playing its frames once; the rest fade.
    void playSpecificIcon(int id);
    void ReelSymbolChange(int reel);
    bool createAndPlayChangeBonusHighSymbol(int slot, int reel, int row);
    void removeChangeBonusHighSymbol();
    std::vector<CSlotIcon*> m_changeSprites;  // the run's change sprites, until it is over
    void createBisonRunEffect();
    void playBisonRunEffect();
    void removeBisonRunEffect();
    std::vector<CSlotIcon*> m_bisonRunners;  // on the effect layer while the run shows
    void RestoreSymbol();

    int m_scatterSeen = 0;  // scatters on the reels stopped so far
    bool m_buffaloStackSeen = false;
    engine::Vec2 m_machineHome;
    std::array<CSlotIcon*, 2> m_reelWaitSprites{};
};

}  // namespace dodezorivare
