// The Voziz E machine: its reels, lines and steering (machine.cpp), the result and its presentation
// (result.cpp), the undercover mode and its respin (undercover.cpp), and the bonus mode (bonus.cpp).
#pragma once

#include "slot/observers.h"
#include "slot/slot_base.h"
#include "titles/vozize/rules.h"

namespace vozize {

const slot::Title& title();

class CVozizE : public CSlotBase {
public:
    static constexpr int kDimmed = 100;
    // The bonus intro's end lets the bonus spins start; it ends by itself at the latest after this long.
    static constexpr float kBonusInTimeOut = 6;
    static constexpr int kRunReelWaitTick = 500;  // ms
    // The start pictures' undercover symbol stands a little larger than its cell.
    static constexpr float kUndercoverScale = 1.06f;

    using CSlotBase::CSlotBase;
    ~CVozizE() override;

    // A machine of this title, opened: its values set and its screen built, the start picture on the reels.
    static engine::Ref<CVozizE> create(const slot::Title& own = title());
    void init() { CSlotBase::init(); }

    // The framework's values and the title's as the machine opens: no bonus, no undercover, the start set.
    void InitVal() override;
    void InitPost() override;
    // A swipe or tap on the cabinet, as the framework takes it.
    void onTouchEnded(const engine::Touch& touch) override;
    // The per-frame driver, which rests under a popup: the strips of the mode, the reels' steps and the
    // automatic spins.
    void OnEnterFrame() override;
    // A step every third frame, the outcome fixed at the sixth and each reel's bounce as it stops.
    void GenerateNextReel() override;
    // Draws the reels at their stops and offsets.
    void DisplayReel(const Stops& stops, const Offsets& offsets) override;
    // A pooled symbol of that id or a new one; the start pictures' undercover symbol stands larger.
    CSlotIcon* GetIconObjectByID(int id, bool animate, bool alwaysNew = false) override;
    // The win lines' drawer, in the title's two colours.
    void makeWinLineDrawer() override;
    // One line's number, shown by its line.
    void showLineNumber(int line) override;
    // The same, called by a timed step with the node that runs it.
    void showLineNumber(engine::Node* node, int line);
    void makeWinLineNumber() override;
    void CheckButtonStatus() override;
    void UpdateReelArray() override;
    bool RunReel() override;
    // Jackpots are sought and thinned first, and the win rate is steered after them whatever they found.
    bool ControlJackpotRetry(Stops& targets) override;
    bool IsControlWinningRate() override;
    bool CheckIfHitReel(const Stops& targets) override;
    int CheckScatter(int reel) override;
    void playSpinStopSound(int reel) override;
    void AnimateIcon(CSlotIcon& icon) override;
    engine::Ref<CSlotIcon> CreateNewIconById(int id) override;
    Money CalculatePayout(bool checkOnly) override;
    Money getPayOut(slot::Line line, int count) const override;
    void CalculateScore() override;
    std::string CurrentFeature() const override;

    // Shows a start picture at stop 0 until the next spin.
    void ShowStartStrips(const Table& strips);

    // The bonus mode: spins left (-1 outside it), the bar's level and the all-wins multiplier.
    int m_BonusSpinCount = -1;
    int m_MultiCount = 0;
    int m_AllWinMulti = 1;
    // The undercover mode: the cells turned undercover and the identity that they reveal.
    std::vector<Cell> m_UndercoverCells;
    int m_RevealKind = 0;
    bool m_IsUndercoverShown = false;
    bool m_IsRespinResult = false;
    // Over each cell: its undercover agent or revealed identity, and the frame that holds it.
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_UndercoverIcon{};
    std::array<std::array<CSlotIcon*, kRows>, kReels> m_HoldIcon{};
    // Of the last evaluation, in chips: the line pays, and with the all-wins multiplier.
    Money m_WinMoney = 0;
    Money m_TotalWinMoney = 0;
    std::array<Money, kLines> m_LineWinShare{};
    int m_IncreaseCount = 0;
    bool m_IsDrawingOneLine = false;
    std::int64_t m_BigWinTime = 0;  // ms; 0 unless the last spin showed a big win
    // How long after its reels stopped the next automatic spin may start: longer after a win, a bomb, the
    // multiplier or a respin; and the time they stopped.
    int m_RunReelWaitTick = kRunReelWaitTick;
    std::int64_t m_StopTime = 0;
    // When a line-by-line count drew its lines together, and the first of the machine's frames from then on
    // that no popup held (0 until then); the bonus's end counts its time from the latter.
    std::int64_t m_LinesDrawnAt = 0;
    std::int64_t m_LinesTogetherAt = 0;
    engine::Animation* m_UndercoverHolder = nullptr;  // behind the undercover cells, until the next spin

private:
    // machine.cpp
    engine::Ref<CSlotIcon> MakeOverlay(int id) const;
    engine::Vec2 CellCorner(Cell cell) const;
    const Table* m_LoadedStrips = nullptr;
    bool m_IsShowingStart = false;

    // result.cpp
    void ClearLastShow();
    void ModifyReelStatus();
    void DrawOneBettingLine();
    void DrawAllBettingLine();
    void StopCoinAnimation();
    void ResumeAnimation();
    void bigwinMoney();
    void showBigHitPopup();
    void presentWin(float countedUp);
    void increaseMoney();

    // undercover.cpp
    void MakeHoldFrames();
    void setUndercoverIconPool();
    void initHoldSprite(int reel, int row);
    void undercoverBonusMode();
    void showUndercoverBgHolder();
    void changeToUndercover(int id, int reel, int row);
    engine::Ref<CSlotIcon> getUndercoverIcon(int id, int reel, int row) const;
    void runAnimation(CSlotIcon& icon);
    void playUndercoverSound();
    void setRespinMode();
    void ChangeValue();
    void setOrignalIcon(int cell);
    void ClearUndercoverIcon();
    engine::Node* m_UndercoverLayer = nullptr;
    // By identity, each cell's loop of it.
    std::array<std::array<std::array<engine::Ref<engine::Action>, kRows>, kReels>, 4> m_UndercoverIconPool{};

    // bonus.cpp
    void playScatter();
    void StartBonusMode();
    void SetBonusModeResource();
    void endBonusAnimationCallback();
    void initBonusMode();
    engine::Sprite* changeSpriteFromParent(engine::Node& parent, engine::Sprite* old,
                                           const engine::Ref<engine::Sprite>& next);
    void updateSpinCount();
    void updateBonusBar();
    int getAllWinMultiByMultiCount() const { return allWinMultiOf(m_MultiCount); }
    void animateAllWinsMulti();
    void showUndercoverWildAnimation(CSlotIcon& icon);
    void showBonusResult();
    void endBonusMode();
    void ClearBonusReel();
    void playBackgroundMusic();
    void ChangeBackground(bool bonus);
    engine::Sprite* m_BonusBg = nullptr;
    engine::Sprite* m_FreeSpinBg = nullptr;
    engine::Sprite* m_FreeSpinLabel = nullptr;
    engine::Sprite* m_FreeSpinNum = nullptr;
    engine::Sprite* m_BonusBar = nullptr;
    engine::Sprite* m_BonusMulti = nullptr;
    engine::Sprite* m_BonusWin = nullptr;
    engine::Sprite* m_AllWinMultiPop = nullptr;
    engine::Sprite* m_BonusResult = nullptr;
    CAniFileObserver* m_BonusIn = nullptr;
    engine::Node* m_WildTextLayer = nullptr;
    std::array<engine::Ref<engine::Texture>, 3> m_BaseLook;
};

}  // namespace vozize
