// The Vodav machine: its reels, roses and lines (machine.cpp), the result with its payout walk and respin
// (result.cpp), and the free spins with the roses that drop before each (bonus.cpp).
#pragma once

#include "slot/rules/multi_wild.h"
#include "slot/slot_base.h"
#include "titles/vodav/rules.h"

namespace vodav {

const slot::Title& title();

class CVodav : public CSlotBase {
public:
    using CSlotBase::CSlotBase;

    // A machine of this title, opened: its values set and its screen built, the still picture on the reels.
    static engine::Ref<CVodav> create(const slot::Title& own = title());
    // The machine in a scene of its own, with the room's values.
    static engine::Ref<engine::Scene> scene(const slot::Title& own, const slot::LoginData& login) {
        return slot::sceneOf<CVodav>(own, login);
    }
    void init() { CSlotBase::init(); }

    // The framework's values, then the set-up strips, which the still picture replaces before the first spin.
    void InitVal() override;
    void InitPost() override;
    void OnEnterFrame() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    // The reels step every third frame with no hurrying, sound their own stops and are steered once their
    // landing is foreseen, by the hooks below.
    void GenerateNextReel() override;
    // Also while the payout walk's multiplier is still playing; a held reel's wild plays on into its respin.
    bool IsBusy() const override;
    bool ControlJackpotRetry(Stops& targets) override;
    // As scoring reads the lines: four jackpots and a wild standing in for a fifth pay the table.
    bool CheckIfJackPot(const Stops& targets) override;
    bool IsControlWinningRate() override;
    int CheckScatter(int reel) override;
    void playSpinStopSound(int reel) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    // With the line's own symbols, which decide the jackpot.
    Money getPayOut(slot::Line line, int count, slot::Line own);
    // A pooled symbol of that id that is not in use, or a new one that wears its multiplier.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    // A pooled symbol handed out for a winning cell loops its win animation.
    void AnimateIcon(CSlotIcon& icon) override { icon.StartIncreaseAnimation(); }
    void CalculateScore() override;
    void DrawBettingLine(int line) override;
    void ClearBettingLine() override;
    void DisplayEnterBonusMode() override;
    void DisplayBonusEnd() override;

    // The picture of a multi-wild's multiplier over its icon, and the one the payout walk shows on its cell.
    static std::string GetWildSubIcon(int id);
    static std::string GetWildIcon(int id);
    static Money NumListSum(std::span<const Money> values);
    static void SetSlotIconColor(CSlotIcon& icon, engine::Color color);
    // Every symbol on the reels white, or grey behind a result or a drop of roses.
    void ClearReelColor();
    void DarkenReelColor();
    // The still picture of the display strips.
    void UpdateReelArrayFake();
    RoseValues m_RoseValue{};
    // Of the last evaluation, in chips: the line pays, what the multi-wilds add, and that cell by cell.
    Money m_BaseAward = 0;
    Money m_MultiExtra = 0;
    std::array<Money, 25> m_LineExtra{};
    std::vector<CMultiWildInfo> m_MultiCells;
    std::array<int, kReels> m_WildRow{};  // the highest multi-wild of each reel, -1 for none
    // A dropped rose's value by cell; 0 for none.
    std::array<std::array<int, kRows>, kReels> m_RandomWildValue{};
    bool m_IsBonusWildStep = false;      // the roses have dropped for the coming free spin
    engine::Node* m_DimLayer = nullptr;  // blacks the window out as the free spins open and end
    // The cell the payout walk or the last rose came to: (0, 0) as each spin starts, past the last reel once
    // a walk is over. A rose never drops where it stands.
    static constexpr Cell kWalkDone{kReels, 0};
    Cell m_PayoutCursor{};
    void Randomwild();
    void ClearRandomWild();

private:
    const Table& PlayStrips() const { return m_FreeSpinMode ? kFreeSpinStrips : kStrips; }
    // The dropped roses held over the window, and in a respin the reels held as well.
    void HoldRandomWilds();
    int MultiWildCount() const;

    void TakeRoomValues(const slot::LoginData& login) override;

    // How much sooner than the auto-play delay the next spin may come after a spin without an award.
    static constexpr int kHasteAfterMultipliers = 1000;

    bool m_StripsStale = true;
    bool m_StripsAreFree = false;
    bool m_IsJackpotRatioAdjusted = false;  // the player's jackpots ask for them to be thinned out

    // result.cpp
    void SetWild();
    void DoRespinMode();
    void ModifyReelStatus();
    void DisplayWinBalance();
    void DisplayWildAction();
    // One frame of the payout walk; true once it is done.
    bool WildAnimation();
    void ShowPayoutFlower(const CMultiWildInfo& cell);
    int m_WalkFrame = 0;  // since the stop
    bool m_IsFlowerShowing = false;
    void checkbettingline(int reel, int row);
    void ChangeBettingLine(int line, int style);
    void PlayMultipleSound();
    void ClearWild();
    void FinishSpin(bool lost);
    void BuildLines();
    void initLine();
    void initWild();
    int DrawRoseValue() const;
    std::array<int, kRoseValues.size()> m_RoseValueTable{};
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // A respin's reels: those held stand still with what they showed (m_Held), the others run.
    void RespinDisplayReel(const Stops& stops, const Offsets& offsets);
    // Above the window at rest, a multi-wild goes without its multiplier.
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    // From the start of a spin to its end (ClearWild), the symbol drawn above the window keeps the pictures
    // it wears; otherwise they are not shown there.
    bool m_KeepsSubSprites = false;
    void makeWinLineNumber() override {}  // BuildLines() makes the title's own
    engine::Node* m_WalkLayer = nullptr;
    engine::Node* m_RandomWildLayer = nullptr;  // the roses dropped before a free spin
    engine::Node* m_WildIconLayer = nullptr;    // the payout walk's multipliers
    engine::SpriteFrames m_FlowerFrames;
    engine::Sprite* m_PayoutFlower = nullptr;
    std::array<CSlotIcon*, kReels> m_SuperWild{};
    bool m_IsRespinDue = false;
    // What a reel held for a respin shows beneath its dropped roses.
    std::array<std::array<int, kRows>, kReels> m_UnderRose{};

    // bonus.cpp
    void BuildBonus();
    void MakeBonusWild();
    void PlayWildRoseSound();
    void ChangeBackGround();
    void BonusDisplayEnd();
    void ChangeBackBonus();
    void BonusEnd();
    engine::Node* m_RoseLayer = nullptr;
    std::array<std::array<engine::Sprite*, kRows>, kReels> m_RoseMarker{};
    std::array<std::array<engine::Sprite*, kRows>, kReels> m_RandomWild{};
    engine::Sprite* m_BonusFlower = nullptr;
    engine::Sprite* m_BonusCard = nullptr;
    engine::Sprite* m_BonusResult = nullptr;
    engine::Vec2 m_CardHome;
    engine::SpriteFrames m_RoseFall;
    engine::SpriteFrames m_RoseOpen;
    engine::SpriteFrames m_FlowerOpen;
};

}  // namespace vodav
