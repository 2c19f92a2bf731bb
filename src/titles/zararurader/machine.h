// Zarar ura Der: scatters climb a ladder that multiplies the spin's win, and four or five of them turn a
// double wheel for free spins with multiplying wilds.
#pragma once

#include "slot/families/featured40.h"
#include "titles/zararurader/rules.h"
#include "titles/zararurader/wheel.h"

namespace zararurader {

const slot::Title& title();

class CZararUraDer : public CSlotBaseFeatured40 {
public:
    using CSlotBaseFeatured40::CSlotBaseFeatured40;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CZararUraDer> create(const slot::Title& own = title()) {
        return slot::opened<CZararUraDer>(own);
    }

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    int CheckScatter(int reel) override;
    // A reel that stops on a scatter lights the ladder's next rung, and sounds by the scatters so far.
    void playSpinStopSound(int reel) override;
    // The ladder is lit as the reel's stop is sounded.
    void OnReelLanded(int /*reel*/) override {}
    Money CalculatePayout(bool checkOnly) override;
    // Five jackpot symbols win the jackpot, and pay nothing on their line. A wild of any multiplier is priced
    // as the wild.
    Money getPayOut(slot::Line line, int count) const override {
        return slot::JackpotPays{kPays}({kLineRules.family(line[0]), count}, line) * m_LineBet;
    }
    void CalculateScore() override;
    // From the score that wins the wheel to its start, none of the controls is live.
    void CheckButtonStatus() override;
    void AnimateIcon(CSlotIcon& icon) override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset) override;

    int m_WildMultiplier = 0;                   // of the last bonus
    CZararUraDerBonusWheel* m_Wheel = nullptr;  // while it is on the screen
    engine::Node* m_LadderLayer = nullptr;      // lit rung by rung as the scatters land
    // The all-wins stamps: among the symbols, over them and beneath the frame and the lines.
    engine::Node* m_WinSpriteLayer = nullptr;

private:
    // On the cabinet. The closing card comes after the payout effect, and so over it.
    enum Depth { kMiniWheels = 4, kLadder, kPayoutEffect = 7, kCard = 7, kBackdrop = 9, kWheel };
    // In the window's clip, over the reel layer's symbols.
    static constexpr int kWinSprites = 3;

    const char* StopSound(int reel) override;
    // Timed from the score (CalculateScore).
    void CreditAfterShow(Money /*win*/) override {}
    void OpenBigWin(Money /*win*/) override { ShareBigHit(); }
    // The big win's popup; the balance has the win a second after it opens.
    using CSlotBaseFeatured40::ShareBigHit;
    void ShareBigHit() { ShareBigHitAndSettle(m_LastWin, *machine().featured.bigWinCredit); }
    void WaitBeforeFeature() override;
    // The balance has the spin's win.
    void increaseMoney() { SettleWin(); }

    // The ladder and the multiplied win (all_wins.cpp)

    void BuildLadder();
    // At a box of the layout, and at its mirror image on the right.
    std::array<engine::Node*, 2> AddOnBothSides(engine::Node& parent, const std::string& picture,
                                                const std::string& box, int z = 0);
    void flashAllWinsIcon(int scatters);
    void showBigImage(engine::Node& image, float swell);
    void showAllWins(int multiplier);
    void showIncreaseMoney();
    CSlotIcon* makePayoutEffect();
    void showPayoutEffect();
    void removePayoutEffect();

    // The wheel's bonus (bonus.cpp)

    void initBonusGame();
    void showBigWheelChance();
    void showBigWheel();
    void spinBigWheel();
    void startBonusGame(int freeSpins);
    void changeWildToMulti();
    void showBonusOutro() override;
    void initNormalMode();
    void removeMultiWildIconCache();
    void removeAllWinSpriteCache();

    Money m_LineAward = 0;
    Money m_ExtraAward = 0;       // what the wilds or the ladder add
    bool m_IsBonusStart = false;  // the wheel is won, and not yet due

    engine::Node* m_Backdrop = nullptr;
};

}  // namespace zararurader
