// The Duzud Ove machine: its reels and hooks (machine.cpp), the result and its count (result.cpp), the J-wild
// (jwild.cpp) and the free spins with their jelly multipliers (free_spins.cpp).
#pragma once

#include "slot/families/pumped.h"
#include "titles/duzudove/rules.h"

namespace duzudove {

const slot::Title& title();

// The intro of a jelly level: init() points it at its file, which play() reads when it is wanted.
class CDuzudOveBonusIn : public CPumpedBonusIn {
public:
    CDuzudOveBonusIn(const char* file, const char* notice) : CPumpedBonusIn({}, {}, notice), m_File(file) {}

    bool init() {
        setFilePath("duzudove/bonus/");
        setFileFullName(m_File);
        return true;
    }

protected:
    // A failed init() yields none.
    template <class Intro>
    static engine::Ref<Intro> createIntro() {
        auto intro = engine::make<Intro>();
        return intro->init() ? intro : nullptr;
    }

private:
    const char* m_File;
};

class CDuzudOveBonusIn2 : public CDuzudOveBonusIn {
public:
    static engine::Ref<CDuzudOveBonusIn2> create() { return createIntro<CDuzudOveBonusIn2>(); }
    CDuzudOveBonusIn2() : CDuzudOveBonusIn("bonus_in_02.ccbi", "USER_SLOT_DUZUDOVE_BONUS_IN_02_DONE") {}
};

class CDuzudOveBonusIn4 : public CDuzudOveBonusIn {
public:
    static engine::Ref<CDuzudOveBonusIn4> create() { return createIntro<CDuzudOveBonusIn4>(); }
    CDuzudOveBonusIn4() : CDuzudOveBonusIn("bonus_in_04.ccbi", "USER_SLOT_DUZUDOVE_BONUS_IN_04_DONE") {}
};

class CDuzudOve : public CSlotBasePumped {
public:
    // The J-wild's pictures beside the ids that the lines read: after the burst, and of a single cell.
    static constexpr int kBrokenX2 = 201;
    static constexpr int kSingleX2 = 202;
    static constexpr int kBrokenX3 = 301;
    static constexpr int kSingleX3 = 303;

    using CSlotBasePumped::CSlotBasePumped;

    // A machine of this title, made and set up.
    static engine::Ref<CDuzudOve> create(const slot::Title& title);

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void OnSpinClick() override;
    void OnClickBet() override;
    void CheckButtonStatus() override;
    bool IsCanAutoRun() override;
    bool IsAtRest() const override;
    bool RunReel() override;
    bool CheckIfFreeSpin(const Stops& targets) override;
    bool CheckIfHitReel(const Stops& targets) override;
    bool IsControlWinningRate() override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    std::string CurrentFeature() const override;

    // The J-wild, of the spin under way or the last one.
    JWildIndex m_JWildIndex;
    int m_JWildMultiplier = 2;
    bool m_IsJWildActive = false;  // on the screen, and not yet burst
    bool m_IsJWildRequest = false;
    bool m_IsJWildStepping = false;
    int m_SeedGate = 1;                    // the seed shows at 0
    std::vector<slot::Cell> m_BurstCells;  // the winning cells under a J-wild picture, in their order

    // The spin's result.
    bool m_IsJWildInWin = false;
    bool m_IsJellyInWin = false;

    // The free spins.
    int m_JellyLevel = 0;
    int m_FreeSpinSymbols = 0;       // of this spin
    int m_FreeSpinSymbolsSoFar = 0;  // of this run of free spins
    Money m_SeriesWin = 0;           // of the last run of free spins, shown in the base game after it
    FreeSpinGates m_FreeSpinGates;

    // m_FixedLayer holds the J-wild's pictures, over its cells.
    engine::Node* m_DropLayer = nullptr;  // its growth and bursts
    engine::Node* m_RevealLayer = nullptr;
    CDuzudOveBonusIn* m_BonusIn2 = nullptr;
    CDuzudOveBonusIn* m_BonusIn4 = nullptr;
    engine::Sprite* m_Banner = nullptr;
    engine::Sprite* m_BannerSpins = nullptr;

    // The J-wild's picture over a cell; null where there is none.
    CSlotIcon* JWildSpriteAt(slot::Cell cell) const;

private:
    // machine.cpp
    StripState CurrentStrips() const;
    void DrawGates();
    void DisplayFinalReel();
    int ScattersToSound(int reel) const override;

    // result.cpp
    void SecondCalculate_Score();
    int RestAfterPayout() const override;
    int BalanceAfterExtra() const override;
    void AwardFreeSpinsOfSpin() override;
    void OnExtraCounted() override;
    float BeforeBigWin() const override;
    void ShowPumpPeak() override;
    void AfterBalance() override;
    // The J-wild's step, which the frame step looks for every frame.
    bool OwnStepFollows() const override { return m_IsJWildRequest && m_IsJWildActive; }
    // The way in begins at the payout display, before the trigger's win is credited, whatever the multipliers
    // still count; its first wait counts from there.
    bool TimesEntryFromCount() const override { return false; }
    bool EntersWhenDue() const override { return true; }
    int MultiplierUnits() const;

    // jwild.cpp
    void HoldJWild();
    void StartJWildSpin();
    void CheckJWild();
    void CleanFixedIcon();
    void fixIcon();
    void increaseFixIcon(int reel, int row, float x, float y, float angle, bool flip);
    void restoreJwild();
    void QueueBursts();
    void hitJwildBom(slot::Cell cell);
    void hitJwildBom2(slot::Cell cell);
    void changeJwildHitToStop();
    CSlotIcon* PlaceJWildSprite(int id, slot::Cell cell);

    // free_spins.cpp
    void GoToBonusGame() override;
    void ProcessStartBonusGame() override;
    void ProcessEndBonusGame() override;
    void runBonusAction();
    void playJellyMulti();
    bool HasVisibleJelly() const;
    bool IsWinPopupPending() const;
    void RunFreeSpinAction();
    void MoveBannerSpins(int moves);
    void ShowDisplaySpinNum();
    void freeSpinActionOff();
    void modeChange_Setting(bool bonus);

    std::optional<StripState> m_LoadedStrips;
    bool m_ShowsDisplayStrips = true;
    bool m_SpinByTap = false;         // while a tap's spin click runs
    bool m_EntryHadScatters = false;  // exactly three: the intro, its wait and the reveal
    bool m_EntryHadFreeSpinSymbol = false;
};

}  // namespace duzudove
