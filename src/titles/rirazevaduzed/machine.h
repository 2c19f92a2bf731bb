// The Riraze Vaduzed machine: its reels, lines and drawing (machine.cpp), the swimming dolphins (effect.cpp),
// the scoring with its golden dolphins (dolphins.cpp) and the free spins (bonus.cpp).
#pragma once

#include "slot/slot_base.h"
#include "titles/rirazevaduzed/rules.h"

namespace rirazevaduzed {

const slot::Title& title();

// Two dolphins that swim in from the side and leap onto a cell. It only animates: the machine shows the
// cell's icon once the swim is over.
class CRirazeVaduzedEffect : public engine::Sprite {
public:
    static constexpr float kMoveTime = 0.6f;

    // Built with its two dolphins, hidden; none when they cannot be made.
    static engine::Ref<CRirazeVaduzedEffect> create();
    ~CRirazeVaduzedEffect() override { removeAllChildren(); }
    bool init();

    // To a point of the screen over the cell; from the left for reels 4 and 5, from the right for 1 and 2.
    void startMove(int reel, int row, engine::Vec2 target);
    void startMove(engine::Sprite* sprite, bool flipX, engine::Vec2 from, engine::Vec2 to);
    void onStopMove(engine::Node* node);

    float m_MoveTime = kMoveTime;
    engine::Sprite* m_Leading = nullptr;
    engine::Sprite* m_Trailing = nullptr;

private:
    std::string m_Sheet;
};

class CRirazeVaduzed : public CSlotBase {
public:
    using CSlotBase::CSlotBase;

    // A machine of this title, made and set up: its values, its screen and its music.
    static engine::Ref<CRirazeVaduzed> create(const slot::Title& own = title());

    static constexpr int kDimmed = 100;
    static constexpr float kAddDelay = 2;

    void InitPost() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    void OnEnterFrame() override;
    void CheckButtonStatus() override;
    bool CheckIfHitReel(const Stops& targets) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    void reelIconSetting(CSlotIcon& icon, engine::Node& layer, Cell cell, int offset = 0) override;
    void makeWinLineDrawer() override;
    void playSpinStopSound(int reel) override;
    int CheckScatter(int reel) override;
    bool IsAtRest() const override;
    std::string CurrentFeature() const override;

    // What `count` of `symbol` pay on a line of these symbols, in chips.
    Money GetPayOut(int symbol, int count, slot::Line lineSymbols) const;
    // Whether the reel, where it rests, shows a dolphin.
    bool checkRirazeVaduzed(int reel) const {
        const slot::Window window = RestingWindow();
        return window.count(Dolphin, reel + 1) > window.count(Dolphin, reel);
    }
    bool checkWildByPosition(int reel, int row) const;
    // The fixed cells stand as dolphins in the window.
    void copyToPlayLine();

    // dolphins.cpp
    void hitRirazeVaduzed();
    void startRirazeVaduzed();
    void addDolphin();
    void addDolphin(int reel, int row);
    void fixRirazeVaduzedIcon(int reel, int row, bool windowDolphin);
    void fixRirazeVaduzedIcon(engine::Node* node, CSlotIcon* icon);
    void showFixIcon();
    void CalculateScoreRirazeVaduzed();
    void endCalculateScore();
    void bonusCoinAnimation();
    void showBigHitPopup();
    // The spin's win, set aside as it was scored, reaches the balance.
    void increaseMoney() { SettleWin(); }

    // bonus.cpp
    void scatterIconPlay();
    void showBonusIntro();
    void toggleVisible();
    void StartBonusMode();
    void initBonusMode();
    void updateBonusCount();
    void addBonusDolphin();
    void showBonusOutro();
    void endBonusMode();

    // One dolphin of the sequence: where it goes, and what the window pays with it.
    struct Added {
        Cell cell;
        Money pay = 0;
        slot::LineWins wins;
    };

    Money m_TotalWin = 0;  // the first pay and every pay that the dolphins add
    float m_ReelStatusTimer = 0;
    std::vector<Cell> m_FixedCells;  // in the order of fixing
    std::vector<Added> m_Added;      // decided as the spin is scored, shown one by one
    std::size_t m_AddedShown = 0;
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_FixedCellIcons{};
    int m_DolphinFlag = 0;
    bool m_DimReels = false;
    bool m_DolphinSequence = false;
    bool m_Scoring = false;
    bool m_ScatterPending = false;
    bool m_BonusDolphinPending = false;
    bool m_BonusEndPending = false;
    bool m_IdleRefreshDone = false;
    bool m_InBonus = false;       // from the winning scatters to the end of the outro
    bool m_ShowsShowcase = true;  // three of a kind on each reel, until the next spin
    Money m_PrevTotalWin = 0;
    Money m_StepWin = 0;
    float m_AddDelay = kAddDelay;
    CVMMoneyObject* m_AddedWinLabel = nullptr;
    CRirazeVaduzedEffect* m_DolphinEffect = nullptr;
    engine::Sprite* m_BonusDolphin = nullptr;
    engine::Sprite* m_OpeningTitle = nullptr;  // these three from the first intro on
    engine::Sprite* m_OpeningSubtitle = nullptr;
    engine::Sprite* m_EndingTitle = nullptr;
    engine::Sprite* m_ShowBackdrop =
        nullptr;  // the sea behind the intro and the outro, while the machine hides

private:
    void BuildFixedIcons();
    void BuildBonus();
    void PlanDolphins();
    // Each line that pays, as the window is paid.
    void LogLineAwards(const slot::LineWins& wins) const;
    // The symbols where the reels rest, as the strips hold them; the window is drawn only after the stop
    // sounds of a frame. A free spin's bonus dolphin stands over its cell only from the score on, so the
    // stops leave it out.
    slot::Window RestingWindow() const { return m_ReelArray.window(m_ReelPos, m_RowCount); }
    bool IsElapsed() const { return slot::nowMs() - m_LastStopTime > m_AutoDelay; }

    engine::Node* m_FixLayer = nullptr;
    engine::Sprite* m_CountDigits = nullptr;
};

}  // namespace rirazevaduzed
