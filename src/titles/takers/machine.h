// The heist machine.
#pragma once

#include "slot/families/featured.h"
#include "slot/rules/multi_wild.h"
#include "titles/takers/rules.h"
#include "titles/takers/super_icon.h"

namespace takers {

const slot::Title& title();

class CTakers : public CSlotBaseFeatured {
public:
    using CSlotBaseFeatured::CSlotBaseFeatured;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CTakers> create(const slot::Title& own = title()) {
        return slot::opened<CTakers>(own);
    }

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    bool CheckIfJackPot(const Stops& targets) override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // Five natural jackpot symbols win the jackpot, and pay nothing on their line. Every wild id pays as the
    // wild.
    Money getPayOut(slot::Line line, int count) const override {
        return slot::JackpotPays{kPays}({kLineRules.family(line[0]), count}, line) * m_LineBet;
    }
    void CalculateScore() override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    void AnimateIcon(CSlotIcon& icon) override;
    // A resting window from the strips that are shown but never played: the free spins' with `freeSpins`.
    void UpdateReelArray_Fake(int freeSpins);
    static bool checkMultiWild(int id) { return kTakerWilds.contains(id); }

    std::optional<SuperWild> m_SuperWild;  // planted for this spin
    std::vector<Cell> m_FixedWilds;
    Lasers m_Lasers;
    std::array<engine::Sprite*, 3> m_Beams{};    // along the row, then down the two reels
    std::vector<Cell> m_TakerWilds;              // the takers the lasers missed this spin
    std::vector<CPsycheMultiply> m_Multipliers;  // those on winning lines
    Money m_BaseWin = 0;                         // without them

private:
    bool HasJackpotLine(const slot::Window& window) const;
    // The intro and the outro stand with the lasers, over the frame and beneath the payout's effect and the
    // runners.
    enum Depth {
        // On the effect layer: a turned taker's border lies beneath the multipliers.
        kBorderDepth = 2,
        kLaserDepth = 4,
        kSceneDepth = kLaserDepth,
        kMultiplierDepth,
        kPayoutEffectDepth = 7,
        kRunnerDepth = 12
    };

    const char* StopSound(int reel) override;
    // With turned takers the result shows after their own time; in free spins a multiplied win's display
    // comes after the win's.
    void showpayoutResult(Money win, bool takersTurned);
    // A free spin's win that brings no popup goes into the balance on the result's own time, ActionDelay
    // after its show; any other as the family has it.
    bool CreditsOnItsOwn(Money win) const;
    void CreditAfterShow(Money win) override;
    // A queued feature starts once auto-play's delay has passed and then the result's own shows
    // (ActionDelay); the end of the free spins waits for auto-play's delay alone.
    float FeaturePause() const override;
    float ActionDelay(Money win, bool takersTurned) const;
    // The big win's popup; the balance has the win `creditAfter` later.
    void showBigWin(Money win, float creditAfter);
    float m_ActionDelay = 0;
    std::int64_t m_PayoutAt = 0;   // when the result showed
    std::int64_t m_HoldUntil = 0;  // a multiplied win's display holds the machine so long
    bool m_IsSuperQueued = false;

    // The super wild's respin (super_wild.cpp)

    bool checkSuperWild(int reel) const;
    // The centre of the super symbol's cell, where the fixed wilds start from.
    engine::Vec2 getSuperIconPosition(Cell superCell) const { return m_Layout.cellInWindow(superCell); }
    void PlaySuperSymbolToRespin();
    void AddFixWild(Cell superCell);
    void copyToPlayline();

    // Free spins (bonus.cpp)

    void PlayScatter();
    void showBonusIntro();
    void initBonusMode();
    void playLaser();
    void stopLaser() { m_IsLaserRunning = false; }
    void HideLasers();
    // False if none turned.
    bool SetTakersWild();
    void clearWildIcon();
    void addBorder(Cell cell);
    void RecordMultipliers(const slot::Window& valued);
    void showTakersWildMultiAction();
    void showMoneyIncrease();
    void showPayoutEffect();
    void showBonusOutro() override;
    void endBonusMode();
    void startNormalRun();

    static constexpr float kCounterScale = 0.9f;

    bool m_IsLaserRunning = false;
    CSlotIcon* m_PayoutEffect = nullptr;
    engine::Node* m_CounterPump = nullptr;  // runs the win counter's swell
};

}  // namespace takers
