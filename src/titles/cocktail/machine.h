// The cocktail bar's machine.
#pragma once

#include <cmath>

#include "engine/clock.h"
#include "slot/families/featured.h"
#include "titles/cocktail/rules.h"

namespace cocktail {

const slot::Title& title();

class CCocktail : public CSlotBaseFeatured {
public:
    enum Depth { kShelfDepth = 4, kLineDepth = 11, kIntroDepth, kSceneDepth };

    using CSlotBaseFeatured::CSlotBaseFeatured;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CCocktail> create(const slot::Title& own = title()) {
        return slot::opened<CCocktail>(own);
    }

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // Five natural wilds win the jackpot, and pay nothing on their line.
    Money getPayOut(slot::Line line, int count) const override {
        return slot::JackpotPays{kPays}({line[0], count}, line) * m_LineBet;
    }
    void CalculateScore() override;
    void DisplayWinMoney(Money win) override;
    void AnimateIcon(CSlotIcon& icon) override;
    // Once the reels alone are drawn again, the shakers and mega wilds held over them go.
    void ClearReel() override;

    bool m_PlantsShakers = false;  // in this spin
    Shakers m_Shakers;             // held for the respin
    slot::Window m_Valued;         // as last evaluated, with the purple multipliers
    Money m_Payout = 0;            // without those
    int m_ShakerCount = 0;         // of the bonus
    float m_ActionDelay = 0;       // s from the stop to the result's next show
    bool m_ShakersDue = false;     // to pour before the other features, which wait the action delay
    engine::Node* m_MultiplierLayer = nullptr;  // the purple wilds' multipliers
    engine::Animation* m_PayoutAnimation = nullptr;
    // Off from the shakers' pour until the next spin that is not their respin: the wilds they hold stand over
    // the reels, at full strength, through the respin, its result and the way into a bonus that it won.
    bool m_ReelIconsOnly = true;
    std::vector<engine::Ref<CSlotIcon>> m_HeldWilds;

private:
    // As the engine's timed actions wait: to the first frame past `seconds`, under a popup too.
    void TimedPast(float seconds, std::function<void()> action) {
        constexpr float kTolerance = 1e-3f;
        const int frames = static_cast<int>(std::ceil(seconds * engine::kFramesPerSecond - kTolerance));
        m_Steps.waitFrames(frames).runsOn().then(std::move(action)).runsOn();
    }

    // The bonuses' names, as they are queued and counted.
    static constexpr const char* kScatterBonus = "scatter_bonus";
    static constexpr const char* kPartyBonus = "party_bonus";

    float FeaturePause() const override { return m_ShakersDue ? 0 : m_ActionDelay; }
    void OnFeatureDue() override;
    void CreditAfterShow(Money win) override;
    void ShowPayoutResult(Money win);
    // The big win's popup opens as the result's action delay comes to it.
    void OpenBigWin(Money /*win*/) override { ShareBigHit(); }
    using CSlotBaseFeatured::ShareBigHit;
    void ShareBigHit() { CSlotBaseFeatured::ShareBigHit(m_LastWin / m_LineBet); }
    void showMoneyHighlight();
    void playWinSound(Money multiple);

    // The shakers' respin (shakers.cpp)

    void PlayShakeWildIcon(Shakers shakers);
    void ShakeWildIcon();
    void HoldWilds(const slot::SymbolSet& symbols);
    void ForgetHeldWilds();
    void FixIconCopyToPlayLines();
    void showMultiIcon();
    void showWinBettingLineAndplayWinSound();

    // Into free spins and out of them (bonus.cpp)

    bool CheckParty() const { return !findParty(m_Window).empty(); }
    void PlayScatterIcon(const slot::Window& window);
    void PlayPartyIcon(const slot::Window& window);
    void showSupriseCcbi();
    void showBonusIntro();
    void initBonusMode();
    void playBigShaker();
    void showBonusOutro() override;
    void endBonusMode();
    void startNormalMode();
    void DressCabinet(const std::string& suffix);

    // The small shakers turn fruits wild (shelf.cpp)

    void showShelter();
    void addShakerCCbi();
    // Runs the animation's sequence of that name.
    static void runCcbiAnimation(engine::Animation& node, std::string_view name) { node.play(name); }
    std::vector<Cell> findMiddleSymbol(std::size_t count) const;
    void MoveOutSmallShaker();
    void changeToWildSymbol(Cell cell);
    void DelayDisplayReel();
    void MoveBackDisplayReel();
    void ReDisplayReel();
    void startBonusSpin();

    engine::Sprite* m_Shelf = nullptr;
    std::vector<engine::Animation*> m_SmallShakers;  // still on it
};

}  // namespace cocktail
