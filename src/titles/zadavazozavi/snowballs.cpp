// The snowballs between spins: they stand over the reels as held wilds, and roll one reel to the left after
// each spin, doubling, or freeze where they can't.
#include "titles/zadavazozavi/machine.h"

#include <algorithm>
#include <vector>

namespace zadavazozavi {

using namespace engine;

namespace {

constexpr int kBeforeRoll = 1'500;  // ms past the last stop time
constexpr float kRollLasts = 1.3f;
constexpr float kRebuildAfter = 1.7f;
constexpr float kNothingPlayed = 0.5f;
constexpr float kFrame = 0.08f;
constexpr int kFillId = 208;
constexpr int kFreezeMark = 209;
constexpr int kLeaving = 200;
constexpr int kArriving = 220;

bool isMarked(int reel, int value) {
    return reel > 0 && value > 0 &&
           (SnowWildIndex::multiplierOf(value) == 8 || SnowWildIndex::isFrozen(value));
}

}  // namespace

// At the payout display: the roll is due when snowballs are left or free spins have just been won, but not
// after the last free spin.
void CZadavAzozavi::RequestSnowStep() {
    m_IsSnowActive = false;
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) return;
    if (!m_IsBonusEntry && !m_SnowWildIndex.any()) return;
    m_IsSnowRequest = m_IsSnowActive = m_IsSnowAnimating = true;
}

// Looked at every frame, popup or not: the roll is due once the win has been shown and credited, no big win
// or jackpot waits for its popup, no free spins come or go, and 1.5 s have passed since the last stop time.
void CZadavAzozavi::OnEnterFrame() {
    CSlotBasePumped::OnEnterFrame();
    if (m_IsSnowRequest && IsSnowStepDue()) CheckSnowWild();
    TickSnowSteps();
}

// A roll that is due as the spin ends starts in that frame.
void CZadavAzozavi::OnSpinEnded() {
    if (!m_IsSnowRequest || !IsSnowStepDue()) return;
    CheckSnowWild();
    TickSnowSteps();
}

void CZadavAzozavi::TickSnowSteps() {
    if (m_SnowSteps.busy())
        m_SnowSteps.tick([this] { return CheckPopupList() || !m_IsLogin || m_IsLeaving; });
}

bool CZadavAzozavi::IsSnowStepDue() const {
    const std::int64_t lastStop = std::max(m_LastStopTime, m_RestUntil);
    // A big win or a jackpot is over once its popup has gone.
    const bool popupDue = (m_IsBigHitMission || m_IsJackpotWin) && CheckPopupList();
    return m_IsSnowActive && !m_IsBonusEntry && m_BonusSequence == Sequence::None && !m_CountUp.running() &&
           !m_IsBalancePending && !popupDue && m_IsMultiHitFinished && slot::nowMs() - lastStop > kBeforeRoll;
}

void CZadavAzozavi::CheckSnowWild() {
    m_IsSnowRequest = false;
    m_SnowSteps
        .then([this] {
            StopReel();
            ClearBettingLine();
            DimReelsOnly();
        })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] {
            if (m_FreeSpinMode) m_SnowWildIndex.changeToSuperSnow();
            const SnowWildIndex before = m_SnowWildIndex;
            PlayMoveSnowWild();
            // The freezes play on the snowballs as they stand before the roll; one that the roll freezes, or
            // brings to the second reel as a x8, shows its freeze at the next roll.
            const bool froze = PlayFreezeSnowWild();
            const SnowWildIndex standing = m_SnowWildIndex;
            m_SnowWildIndex.MoveSnowWild(m_FreeSpinMode && m_FreeSpinLeft == kFreeSpinsPerTrigger);
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row) {
                    m_FreezeDue[reel][row] = isMarked(reel, m_SnowWildIndex[{reel, row}]) &&
                                             !isMarked(reel, standing[{reel, row}]);
                }
            }
            // The last win's amount stays, off the snowballs that roll and freeze now.
            std::vector<slot::Cell> snowballs;
            for (int reel = 0; reel < kReels; ++reel) {
                for (int row = 0; row < kRows; ++row) {
                    if (before[{reel, row}] != 0 || m_SnowWildIndex[{reel, row}] != 0)
                        snowballs.push_back({reel, row});
                }
            }
            KeepWinClearOf(snowballs);
            const bool played = froze || !m_MoveLayer->children().empty() || before != m_SnowWildIndex;
            m_SnowSteps.wait(played ? kRollLasts : kNothingPlayed).runsOn().then([this] {
                m_IsSnowAnimating = false;
            });
            m_SnowSteps.runsOn();
            after(played ? kRebuildAfter : kNothingPlayed, [this, spin = m_SpinsStarted](float) {
                if (spin == m_SpinsStarted) RebuildSnowDisplay();  // else the spin has rebuilt them
            });
        })
        .runsOn();
}

// A snowball right of a x8 or a frozen one freezes at once; the others play their roll, and a fill of the
// last reel plays its own.
void CZadavAzozavi::PlayMoveSnowWild() {
    m_SnowWildIndex.freezeBlocked();
    const bool fill = m_FreeSpinMode && m_FreeSpinLeft == kFreeSpinsPerTrigger;
    // Each snowball that rolls plays its roll, also one that rolls off a cell that the snowball behind it
    // then takes.
    SnowWildIndex rolling = m_SnowWildIndex;
    const auto rolls = rolling.MoveSnowWild(false);
    std::vector<slot::Cell> left;
    float leaving = 0;  // how long the snowballs take to leave their cells
    for (int reel = 1; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const slot::Cell cell{reel, row};
            const int value = m_SnowWildIndex[cell];
            if (!rolls[reel][row]) continue;
            left.push_back(cell);
            m_Held.release(cell);
            if (const CSlotIcon* roll = PlayOnLayer(*m_MoveLayer, kLeaving + value, cell, kFrame))
                leaving = std::max(leaving, roll->FrameCount() * kFrame);
            PlayOnLayer(*m_MoveLayer, kArriving + SnowWildIndex::multiplierOf(value), {reel - 1, row},
                        kFrame);
        }
    }
    if (fill) {
        for (int row = 0; row < kRows; ++row) PlayOnLayer(*m_MoveLayer, kFillId, {kLastReel, row}, kFrame);
    }
    if (left.empty() && !fill) return;
    if (!left.empty()) {
        // The symbol that a snowball stood over shows as it rolls off; a seed that landed there was the
        // snowball itself, and stays hidden until the snowball has left its cell.
        RedisplayReel();
        DimReelsOnly();
        const slot::Window beneath = m_ReelArray.window(m_ReelPos, kRows);
        std::vector<slot::Cell> seeds;
        for (const slot::Cell cell : left) {
            CSlotIcon* icon = IconAt(cell);
            if (!icon || !isSnowball(beneath[cell])) continue;
            icon->setVisible(false);
            // The last reel's fill brings a snowball over it at once.
            if (!fill || cell.reel != kLastReel) seeds.push_back(cell);
        }
        if (!seeds.empty()) {
            after(leaving, [this, seeds, spin = m_SpinsStarted](float) {
                if (spin != m_SpinsStarted) return;
                for (const slot::Cell cell : seeds) {
                    if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(true);
                }
            });
        }
    }
    CountFeature("snowball_roll");
    after(0.3f, [this](float) { PlayInstanceSound("snow_crunch.mp3"); });
    after(0.8f, [this](float) { PlayInstanceSound("snow_move.mp3"); });
    after(1.5f, [this](float) { PlayInstanceSound("snow_appear.mp3"); });
}

// The x8 and frozen snowballs take the freeze mark; true if one took it now.
bool CZadavAzozavi::PlayFreezeSnowWild() {
    bool froze = false;
    for (int reel = 1; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const slot::Cell cell{reel, row};
            if (!isMarked(reel, m_SnowWildIndex[cell])) continue;
            const int tag = reel * kRows + row;
            const bool markedBefore = std::ranges::any_of(
                m_FixedLayer->children(), [tag](const auto& mark) { return mark->tag() == tag; });
            if (markedBefore) continue;
            froze = true;
            PlayOnLayer(*m_MoveLayer, SnowWildIndex::windowId(m_SnowWildIndex[cell]), cell, kFrame);
            PlayOnLayer(*m_MoveLayer, kFreezeMark, cell, kFrame);
        }
    }
    if (!froze) return false;
    CountFeature("snowball_freeze");
    PlayInstanceSound("snow_freeze1.mp3");
    after(0.5f, [this](float) { PlayInstanceSound("snow_freeze2.mp3"); });
    return true;
}

// The reels dim beneath the snowballs, which stand at full light with their freeze marks.
void CZadavAzozavi::DimReelsOnly() {
    SetReelOpacity(kDimmed);
    LightSnowballs();
}

void CZadavAzozavi::LightSnowballs() {
    for (const slot::Cell cell : m_Held.cells()) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setOpacity(kOpaque);
    }
}

// The snowballs as they now stand, over the reels at rest.
void CZadavAzozavi::RebuildSnowDisplay() {
    m_MoveLayer->removeAllChildren();
    CleanFixedIcon();
    fixIcon();
    m_HitList.clear();
    RedisplayReel();
    ClearColorTranform(true);
}

void CZadavAzozavi::CleanFixedIcon() {
    m_Held.clear();
    m_FixedLayer->removeAllChildren();
}

// Every snowball is held over its cell, the frozen ones and the x8 under their mark once their freeze has
// played.
void CZadavAzozavi::fixIcon() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const int value = m_SnowWildIndex[{reel, row}];
            if (value == 0) continue;
            m_Held.hold({reel, row}, SnowWildIndex::windowId(value));
            if (!isMarked(reel, value) || m_FreezeDue[reel][row]) continue;
            const Ref<CSlotIcon> mark = CreateSceneIcon(kFreezeMark);
            if (!mark) continue;
            mark->setPosition(CellCorner({reel, row}));
            mark->setTag(reel * kRows + row);
            mark->setStopFrameByIndex(mark->FrameCount());
            m_FixedLayer->addChild(mark);
        }
    }
}

}  // namespace zadavazozavi
