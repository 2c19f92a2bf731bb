// Zovuzore: toucan wilds multiply their lines, and three scatters start a parade of free spins in which each
// dancer wild that shows holds her reel for the next spin.
#pragma once

#include <bitset>

#include "slot/families/featured40.h"
#include "titles/carnival/rules.h"

namespace carnival {

const slot::Title& title();

class CCarnival : public CSlotBaseFeatured40 {
public:
    using CSlotBaseFeatured40::CSlotBaseFeatured40;
    // The machine, made and set up: what the machine table's scene opens.
    static engine::Ref<CCarnival> create(const slot::Title& own = title()) {
        return slot::opened<CCarnival>(own);
    }

    void InitVal() override;
    void InitPost() override;
    void UpdateReelArray() override;
    void OnSpinClick() override;
    void CheckButtonStatus() override;
    bool RunReel() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    // The pay table's price of a run of the line's first symbol, by the same rules as the lines'.
    Money getPayOut(slot::Line line, int count) const override { return getPayOut(line[0], count, line); }
    void CalculateScore() override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    void AnimateIcon(CSlotIcon& icon) override;

    Toucans m_multiValues{};
    Money m_Award = 0;           // of the lines alone
    Money m_AwardMultiple1 = 0;  // what the toucans add
    Money m_AwardTotal = 0;

private:
    // Above the symbols, and clipped like them.
    enum ReelDepth { kFixedDancers = 1, kDances };
    static constexpr const char* kParade = "parade";  // the feature's name

    void UpdateReelArray_Fake(bool parade) { ShowDisplayStrips(parade ? kBonusPicture : kNormalPicture); }
    void DealToucans();
    // Whether any line of the window at `targets` would pay, read once and with leading wilds turning into
    // a scatter.
    bool CalculatePayout2(const Stops& targets);
    Money getPayOut(int symbol, int count, slot::Line line) const {
        return Pays{m_IsPartyMachine}({symbol, count}, line) * m_LineBet;
    }
    void Calculate_Finish_1();
    // The dancers that danced for the last win leave as auto-play's delay ends, a second before the feature,
    // which is logged then.
    void OnFeatureDue() override;

    // The win's show (multipliers.cpp)

    void NoteMultipliers(const slot::LineWins& wins);
    // One frame of it; true when it is over.
    bool ShowPayoutResult();
    void multiple_MoneyProcess();
    void skipMultiProcess();
    void setSkipTrue();
    // The big win's popup for what the lines and the toucans paid together.
    using CSlotBaseFeatured40::ShareBigHit;
    void ShareBigHit() { CSlotBaseFeatured40::ShareBigHit(m_AwardTotal / m_LineBet); }
    // The show is over, and the next begins from its first frame.
    void oneCycle_initialization() { multiProcessCounter = 0; }

    // The parade (parade.cpp)

    void StartParade();
    void showBonusIntro();
    void introDance();
    void showLetsSamba();
    void initBonusMode();
    void showBonusOutro() override;
    void initNormalMode();
    // Its badges and its banner swell in, stand and burst.
    static void Flash(engine::Node& node, float seconds);

    // The dancer wilds (dancers.cpp)

    // One dancer, as the rules find her in the window.
    using dancerFixData = carnival::dancerFixData;
    void ApplyFixedDancers();
    void FindDancer();
    engine::Node* Dance(dancerFixData dancer);
    void moveDancer();
    engine::Node* addDancerIcon(dancerFixData dancer);
    static void addBorder(engine::Node* dancer);
    void ReleaseDancers();
    engine::Vec2 FeetOf(dancerFixData dancer) const;

    std::vector<Cell> m_multiPosition;  // the multiplying toucans of the paying lines
    int multiProcessCounter = 0;        // frames of the win's show
    bool m_CanSkip = false;             // a multiplier is yet to be shown, and no tap has cut that short
    bool m_IsPayoutShown = false;       // the count has reached its end

    std::vector<dancerFixData> m_NewDancers;
    std::bitset<kReels> m_FixedReels;
    // The parade or its end is to come: from the score to its first step, the player may neither spin,
    // nor start auto-play, nor open the pay table or the bets.
    bool m_IsBonusPending = false;

    engine::Node* m_FixedDancerLayer = nullptr;
    engine::Node* m_DanceLayer = nullptr;
    engine::Node* m_BadgeLayer = nullptr;
};

}  // namespace carnival
