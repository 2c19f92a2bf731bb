// The Davuvor Idor machine: its reels and pays (machine.cpp), the vampires and the multiplier wilds shown in
// stages (vampires.cpp) and the free spins with their pot and entire multiplier (bonus.cpp).
#pragma once

#include "engine/log.h"
#include "slot/families/hero.h"
#include "titles/davuvoridor/rules.h"

namespace davuvoridor {

const slot::Title& title();

class CDavuvorIdorBonusIn : public CAniFileObserver {
public:
    static engine::Ref<CDavuvorIdorBonusIn> create() { return engine::make<CDavuvorIdorBonusIn>(); }
    ~CDavuvorIdorBonusIn() override { engine::logInfo("~CDavuvorIdorBonusIn()"); }
    CDavuvorIdorBonusIn()
        : CAniFileObserver("davuvoridor/bonus/", "bonus_in.ccbi", "USER_SLOT_DAVUVORIDOR_BONUS_IN_DONE") {}

private:
    void BeforeNotice() override { onDelayExit(); }
    // 0.9 s after the timeline's end: the intro goes, and with it the pictures that only it showed.
    void onDelayExit();
};

class CDavuvorIdor : public CSlotBaseHero {
public:
    ~CDavuvorIdor() override { engine::logInfo("~CDavuvorIdor()"); }
    using CSlotBaseHero::CSlotBaseHero;
    // A machine of this title, opened: its values set, its screen and the bonus's displays built.
    static engine::Ref<CDavuvorIdor> create(const slot::Title& own = title()) {
        return slot::opened<CDavuvorIdor>(own);
    }
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CDavuvorIdor>(own, login);
    }

    void InitPost() override;
    bool RunReel() override;
    void UpdateReelArray() override;
    Money CalculatePayout(bool checkOnly) override;
    void CalculateScore() override;
    bool CheckIfHitReel(const slot::Stops& targets) override;
    void EnableScatterEffect(int reel, int scatters) override;
    CSlotIcon* GetIconObjectByID(int id, bool hit, bool alwaysNew = false) override;
    // A spin starts with every reel symbol at full strength but the stacked wilds, which stay as they are.
    void ClearColorTranform(bool bright) override {
        ClearColorTranform(bright, StackedWild, StackedWild, StackedWild);
    }
    // Every reel symbol that is none of the three at full strength, or faded.
    void ClearColorTranform(bool bright, int kept1, int kept2, int kept3);
    std::string CurrentFeature() const override;

    // Of the last spin: m_BaseWin and m_MultiplierBonus, which is both of these.
    Money m_MultiWin = 0;    // what the multiplier wilds add
    Money m_VampireWin = 0;  // what the full vampire reels add in the base game
    int m_FullVampireReels = 0;
    int m_VampireMultiplier = 1;
    std::array<int, kReels> m_FullVampireReel{};
    std::array<int, kReels> m_WinningVampireCount{};  // vampire cells of a reel in paying runs
    int m_MultiWildSeqStart = 0;                      // where this spin's multiplier wilds begin in the cycle
    int m_ScatterSoundCount = 0;

    // The free spins.
    Money m_BonusSpinWin = 0;  // this spin's, on its way into the pot
    Money m_PotShown = 0;
    int m_EntireMultiplier = 0;  // the free spins' vampire multipliers, added up
    Money m_EntireWin = 0;       // what it adds to the pot at the end
    int m_PotStep = 0;
    std::int64_t m_StageClock = 0;  // when the wait before the scatters' show, then the show, began
    int m_EntireMultiStep = 0;
    CVMMoneyObject* m_BonusPayoutText = nullptr;  // the spin's win, in the box "bonusPayout"
    CVMMoneyObject* m_BonusPotText = nullptr;     // in the box "bonusPot"
    void displayBonusPot(Money amount);
    void DisplayBonusWinCoin(Money amount);

private:
    // The bonus's displays and the multiplier's sign: on the machine, over its cabinet and counter.
    static constexpr int kBonusTextDepth = slot::kOverCabinetDepth + 2;
    // Shrinks a display's digits to the width of its box when they would spill over it.
    void fitInto(CVMMoneyObject& number, const char* box) const;
    engine::Ref<CAniFileObserver> MakeBonusIntro() const override { return CDavuvorIdorBonusIn::create(); }
    void ScoreSpin() override;
    std::vector<Handover> MultiHandovers() const override;
    int LineDisplayFrames() const;
    // Whether a vampire lies on a winning run: the lines then wait for the stacks.
    bool VampiresWon() const;
    // From the score: 3 s for the wilds' extra, 3.5 s more for the vampires'.
    std::optional<float> MultipliedCreditDelay() const override;
    void ShowPumping(const Handover& share) override;
    void OnPumpEnd() override;
    void LastDisplayReel() override;
    void AtCountEnd() override;
    void ShowPayoutResult2() override;
    void HoldEndByEntire();
    // The pot's count of the spin's win, from its start; `thisFrame`: its first step in this frame.
    void StartPotCount(bool thisFrame);
    void GoToBonusGame() override;
    void showBonusOutro() override;

    // The vampires and the multiplier wilds (vampires.cpp)
    void SoundNormalMulti();
    void SoundBonusMulti();
    void createVampireHitEffect(int reel, int row, int type);
    void RunVampireHitEffect(int reel, int row, int type, bool keepBaseLook = false);
    void CleanVampireHitEffect();
    void removeVampireHitEffect();
    void StopHitEffect();
    void createAllWinEffect(int reel);
    void RunAllWinEffect(int reel);
    void createEntireWinEffect(int reel);
    void RunEntireWinEffect(int reel);
    void removeAllWinEffect();
    void removeCache(const std::string& name) const;
    void RunStackEffects();
    // Of the full vampire reels whose vampires won nothing, in their free-spin form or not.
    void RunFullReelEffects();

    // The free spins (bonus.cpp)
    void ProcessStartBonusGame() override;
    void createBonusOpening();
    void playSpecificIcon(int id);
    void OnBonusInDone();
    void ProcessStartBonusGame_3();
    void modeChange_Setting(bool bonus);
    void decreaseBonusWinMoney();
    void FinishPotCount();
    void ProcessEntireMultiplier();
    void StartEntireMultiplier();
    void GoToBonusGameEnd();
    // Every symbol on the reels back at full strength, but the stacked wilds, which stay as they stand.
    void ProcessEndBonusGame();
    void PrepareEndScreen();
    void ProcessEndBonusGame_2();
    void playYouWon();
    void playYouWon2();
    void SetEndBonusMoney(Money amount);
    void ShowTotals();
    // Hides the win counter, which has shown the bonus's total.
    void clearWinMoneySprite() override;

    StripTable m_Strips{};
    // On m_EffectLow, by reel and the lowest vampire row; forgotten whenever that layer is emptied.
    std::array<std::array<CSlotIcon*, kRows - 1>, kReels> m_StackHits{};
    std::vector<engine::WeakRef<CSlotIcon>> m_HitIcons;  // each winning cell's frame, for a moment
    std::array<CSlotIcon*, kReels> m_AllWinsEffects{};
    std::array<CSlotIcon*, kReels> m_EntireWinEffects{};
    CVMMoneyObject* m_EntireMultiText = nullptr;
    CVMMoneyObject* m_EntireEndMultiText = nullptr;
    CVMMoneyObject* m_BonusTotalText = nullptr;
    engine::Sprite* m_Congratulations = nullptr;
    engine::Sprite* m_EntireMultiSign = nullptr;
    Money m_BonusTotal = 0;       // the pot with the entire multiplier's extra, as paid at the end
    bool m_EndMultiPump = false;  // the count under way is that extra's
    bool m_BigFreeSpin = false;   // the last free spin scored won big
    // The free spin's multiplier extra was all on the counter before its payout, which vampires held back.
    bool m_CountedBeforePayout = false;
};

}  // namespace davuvoridor
