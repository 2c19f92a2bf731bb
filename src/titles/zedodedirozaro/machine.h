// Zedodedi Rozaro: 25 lines of temple treasures with a stacked mystery block, and a cave bonus of three
// rounds in which tiles turn over into treasures, some of them doubling or quadrupling their lines.
#pragma once

#include <span>

#include "slot/families/bonus_layer.h"
#include "titles/zedodedirozaro/quaker.h"
#include "titles/zedodedirozaro/rules.h"

namespace zedodedirozaro {

const slot::Title& title();

class CZedodediRozaro : public CSlotBaseBonusLayer {
public:
    static constexpr int kCells = kReels * kRows;
    static constexpr engine::Vec2 kCongratulationsAt{389, 231};  // in the cave, which lies on the window

    using CSlotBaseBonusLayer::CSlotBaseBonusLayer;
    ~CZedodediRozaro() override;

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    // The framework's jackpot search and thinning; then a party machine lets four jackpots in five go.
    bool ControlJackpotRetry(Stops& targets) override;
    // The spin's sound plays to its end; the spin is scored once no steps are left.
    void StoppedSpin() override;
    void makeWinLineDrawer() override;
    void makeWinLineNumber() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    void EnableScatterEffect(int reel, int count) override;
    Money getPayOut(slot::Line line, int count) const override {
        return slot::priceRun({line[0], count}, line, kLineRules, kPays) * m_LineBet;
    }
    std::string CurrentFeature() const override;

    void OnEffectFireNormal(CSlotIcon& icon) const;
    // The counter's pulse as a tile's share starts to count in, from the scale the counter has.
    void CoinPumpingEffect(Money amount);

    // The cave bonus (cave.cpp)

    void scatterBonus_Process() override;
    void checkBonusFinish() override;
    void showBonusUI() override;
    void hideBonusUI() override;
    void returnNormalUI() override;
    // The congratulations that close the bonus, and their leaving.
    void createBonusResult();
    void removeBonusResult();
    void bonusReelReady();
    void CalculateFlipResult();
    void CalculateReelFlipResult(const slot::Stops& stops);
    void attachFlipIcons(const slot::Stops& stops);
    void startFlipIcons();
    bool RunFlipReel();
    void startReelFlip1() { startReelFlip(0); }
    void startReelFlip2() { startReelFlip(1); }
    void startReelFlip3() { startReelFlip(2); }
    void startReelFlip4() { startReelFlip(3); }
    void startReelFlip5() { startReelFlip(4); }
    void iconFlipEnd();
    void reelFlipEnd();
    void iconFlipSound();
    void iconFlipSoundEnd() { m_IsFlipSoundPlaying = false; }
    void changeBonusReel();
    void changeBonusReelEnd();
    void removeCache(const std::string& name) const;

    // The quake, the drop and the cave (effects.cpp)

    void clearBonusReel();
    void shakeIcons();
    void dropIcons();
    void createBonusUI();
    void showBonusCave();
    void BonusIntoCave();
    void removeBonusUI();

    int m_MysterySymbol = 0;  // of this spin; none before the first
    Money m_CaveWin = 0;      // of the rounds so far, shown with the congratulations
    ReelStrips m_CaveStrips = kBonusStrips;
    std::array<std::array<int, kRows>, kReels> m_LoopCounts{};
    int m_FlipsEnded = 0;
    bool m_IsFlipSoundPlaying = false;
    std::array<std::array<CSlotIconFlip*, kRows>, kReels> m_CellIcons{};  // the tiles turning over
    CClipQuaker* m_Quaker = nullptr;
    CClipTweener* m_Holder = nullptr;
    engine::Sprite* m_CaveEntrance = nullptr;
    engine::Sprite* m_DarkCave = nullptr;
    engine::Sprite* m_CaveLight = nullptr;
    engine::Sprite* m_X2Picture = nullptr;
    engine::Sprite* m_X4Picture = nullptr;
    std::array<CSlotIcon*, kReels> m_ScatterEffects{};  // one for each reel
    std::array<CSlotIcon*, 2> m_Torches{};              // left and right

protected:
    slot::LineWins EvaluateLines(bool checkOnly) override { return PayLines(kLineRules, kPays, checkOnly); }
    void LoadSampleStrips(bool bonus) override { CopyReelArray(bonus ? kBonusSample : kNormalSample); }
    void OnMultiplierCellShown(const CMultiWildInfo& cell) override;
    void setPumpingEffect() override { CoinPumpingEffect(m_CellMoney); }
    void OnScored() override;
    void BonusSpinStep() override;
    void setBonusUI() override;
    void setNormalUI() override;

private:
    // The cells' symbols, reel by reel from the bottom row up; none for a cell that shows nothing.
    std::vector<CSlotIcon*> CellIcons() const;
    void startReelFlip(int reel);
    void hideNormalUI();
    void removeNormalIcons();
    void removeBonusIcons();
    void removeIcons(std::span<const char* const> sheets);
    void setCaveLook(bool bonus);
    void CaveAfter(float seconds, std::function<void()> step);
    void FlipsAfter(float seconds);

    Money m_CellMoney = 0;  // of the tile being counted in
    engine::Node* m_ScatterEffectLayer = nullptr;
    engine::Node* m_CaveLayer = nullptr;
};

}  // namespace zedodedirozaro
