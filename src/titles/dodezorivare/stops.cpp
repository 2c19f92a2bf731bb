#include "titles/dodezorivare/machine.h"

#include "core/random.h"

namespace dodezorivare {

using namespace engine;

namespace {

constexpr int kReelWaitSteps = 50;
constexpr int kFastReelWaitSteps = 130;
constexpr int kAwardOutOfReach = 3;
constexpr int kWaitingScatters = 2;

}  // namespace

// Each stop, left to right as the reels land, may start a wait before the next reel: two scatters so far, or
// a reel full of buffaloes that still lines up with the reels before it. At the spin's end, before the score,
// the reels' wait frames go, the sunset wilds take their multipliers and the bonus symbols decide the bison
// run.
void CDodezOrivare::StoppedSpin() {
    // The stop's own sound follows the wait's and the scatters'. It takes the spin sound's place: the spin
    // sound plays on to its end, and what the spin's end stops is the last stop's sound.
    for (; m_prevSpinningReels >= 0 && m_prevSpinningReels >= m_MovingReelCount; --m_prevSpinningReels) {
        checkReelWait(kReels - m_prevSpinningReels);
        CheckScatterEffectRun(kReels - m_prevSpinningReels);
        if (std::exchange(m_ReelStopped[kReels - 1 - m_prevSpinningReels], 0))
            m_SpinSoundId = PlayInstanceSound("spin_stop.mp3");
    }
    if (m_StepsLeft == 0) {
        removeReelWaitEffect();
        CheckChangeWildSymbol();
        CheckAndChangeByBonusSymbol();
    }
    CSlotBaseHero::StoppedSpin();
}

int CDodezOrivare::getSpecificSymbolCount(int reels, int symbol) const {
    int count = 0;
    for (int reel = 0; reel < reels; ++reel) count += m_Window.countOnReel(symbol, reel);
    return count;
}

bool CDodezOrivare::CheckSpecificSymbolStacked(int reels, int a, int b) const {
    for (int row = 0; row < kRows; ++row) {
        const int symbol = m_Window[reels - 1][row];
        if (symbol != a && symbol != b) return false;
    }
    return true;
}

bool CDodezOrivare::isHitSpecificSymbol(int symbol, int reels) const {
    for (int line = 0; line < m_LineCount; ++line) {
        if (m_Window[0][GetYIndexByBetLine(line, 0)] == Scatter) continue;
        bool holds = true;
        for (int reel = 0; reel < reels && holds; ++reel) {
            const int shown = m_Window[reel][GetYIndexByBetLine(line, reel)];
            holds = shown == symbol || shown == SunsetWild;
        }
        if (holds) return true;
    }
    return false;
}

void CDodezOrivare::checkReelWait(int stopped) {
    bool scatterWait = false;
    bool waits = false;
    m_scatterSeen = getSpecificSymbolCount(stopped, Scatter);
    if (m_scatterSeen >= kWaitingScatters && m_reelWaitSteps == 0) {
        m_reelWaitSteps = kReelWaitSteps;
        scatterWait = waits = true;
    }
    if (!m_buffaloStackSeen) m_buffaloStackSeen = CheckSpecificSymbolStacked(stopped, Buffalo, BuffaloWild);
    bool hitSound = false;
    if (m_buffaloStackSeen && m_reelWaitSteps == 0) {
        if (stopped == 1) {
            waits = true;
        } else if (isHitSpecificSymbol(Buffalo, stopped) || isHitSpecificSymbol(BuffaloWild, stopped)) {
            waits = hitSound = true;
        }
        if (waits) m_reelWaitSteps = kReelWaitSteps;
    }
    stopReelWaitEffect();
    if (waits && m_reelWaitSteps == kReelWaitSteps && m_IsFastSpin) m_reelWaitSteps = kFastReelWaitSteps;
    if (stopped >= kReels || !waits) {
        m_reelWaitSteps = 0;
        return;
    }
    m_HoldSteps += m_reelWaitSteps;
    m_reelWaitSteps = 0;
    CountFeature("reel_wait");
    if (hitSound) PlayInstanceSound("hitAndReelWait.mp3");
    playReelWaitEffect(stopped, scatterWait);
}

void CDodezOrivare::OnSpinClick() {
    if (m_HoldSteps > 0) return;
    CSlotBaseHero::OnSpinClick();
}

bool CDodezOrivare::CheckIfHitReel(const Stops& targets) {
    return WindowAt(targets).count(Bonus) > 0 || CSlotBaseHero::CheckIfHitReel(targets);
}

bool CDodezOrivare::CheckIfFreeSpin(const Stops& targets) {
    return WindowAt(targets).count(Scatter) >= kWaitingScatters;
}

bool CDodezOrivare::CheckPredictionReelWait(const Stops& targets, int reels) {
    const slot::Window window = WindowAt(targets);
    int scatters = 0;
    for (int reel = 0; reel < reels; ++reel) scatters += window.countOnReel(Scatter, reel);
    return scatters > 1;
}

// One jackpot in three kept drops it on draws 0 to 66 of 100, the fraction of the chance included.
bool CDodezOrivare::ControlJackpotRetry(Stops& targets) {
    slot::JackpotOdds odds = GetJackpotOdds(m_PartyCut);
    odds.unroundedThinning = true;
    return slot::steerJackpot(OutcomeAt(targets), odds, core::random());
}

// The scatter waits of the window to come hold the later reels 50 steps each, so a re-draw that takes free
// spins away aims at the window that will really show. (Buffalo waits and fast spin's longer ones are not
// foreseen.)
void CDodezOrivare::PredictReelWaits(Stops& targets) {
    int wait = 0;
    for (int reel = 2; reel < kReels; ++reel) {
        if (CheckPredictionReelWait(targets, reel)) wait += kReelWaitSteps;
        targets[reel] = slot::wrap(targets[reel] + wait, kStripLength);
    }
}

void CDodezOrivare::ControlWinningRate(Stops& targets) {
    if (!IsControlWinningRate()) return;
    m_BonusCount = 0;
    slot::Outcome outcome = OutcomeAt(targets);
    engine::logInfo("m_SlotProfitRatio1 = %d", m_SlotProfitRatio1);
    slot::steerHits(outcome, m_SlotProfitRatio1, m_Moduli, core::random());
    // Only taking free spins away foresees the waits, each re-draw those of its own window: the stops' own
    // tops are kept apart from the waits that the last window foresaw.
    outcome.redraw = [this, &targets, tops = targets]() mutable {
        RedrawReels(tops);
        targets = tops;
        PredictReelWaits(targets);
    };
    engine::logInfo("m_SlotProfitRatio2 = %d", m_SlotProfitRatio2);
    if (m_SlotProfitRatio2 < slot::kNeutralRatio)
        slot::steerFreeSpins(outcome, m_SlotProfitRatio2, m_Moduli, core::random());
    else
        slot::steerFreeSpins(OutcomeAt(targets), m_SlotProfitRatio2, m_Moduli, core::random());
}

// The frame goes round the next reel to stop. Our frame is drawn the size of a reel, a few points over it all
// round, so it stands on the reel's middle rather than off its corner by a border's width.
void CDodezOrivare::playReelWaitEffect(int reel, bool scatterWait) {
    CSlotIcon*& sprite = m_reelWaitSprites[scatterWait ? 1 : 0];
    if (!sprite) sprite = createReelWaitEffect(reel, scatterWait);
    if (!sprite) return;
    sprite->setPositionX(m_Layout.reelBox(reel).center().x - m_Layout.window.x);
    sprite->setVisible(true);
    sprite->StartIncreaseAnimation();
    PlayInstanceSound("ReelWait.mp3");
}

CSlotIcon* CDodezOrivare::createReelWaitEffect(int reel, bool scatterWait) {
    const Ref<CSlotIcon> made = CreateNewIconById(scatterWait ? ScatterWaitFrame : BuffaloWaitFrame);
    if (!made) return nullptr;
    CSlotIcon* sprite = m_EffectHigh->addAt(
        made, {m_Layout.reelBox(reel).center().x - m_Layout.window.x, m_Layout.window.height / 2});
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

void CDodezOrivare::stopReelWaitEffect() {
    for (CSlotIcon* sprite : m_reelWaitSprites) {
        if (!sprite) continue;
        sprite->StopAnimation();
        sprite->setVisible(false);
    }
}

void CDodezOrivare::removeReelWaitEffect() {
    for (CSlotIcon*& sprite : m_reelWaitSprites) {
        if (sprite) sprite->removeFromParent();
        sprite = nullptr;
    }
}

// Landed scatters light up for as long as the award can still come.
void CDodezOrivare::CheckScatterEffectRun(int stopped) {
    if (m_FreeSpinMode) return;
    const int scatters = getSpecificSymbolCount(stopped, Scatter);
    if ((stopped == kReels - 1 && scatters == 1) || (stopped == kReels && scatters < kAwardOutOfReach))
        return;
    const int reel = stopped - 1;
    for (int row = 0; row < kRows; ++row) {
        if (m_Window[reel][row] != Scatter) continue;
        playScatterAppearEffect(reel, row);
    }
}

void CDodezOrivare::playScatterAppearEffect(int reel, int row) {
    PlayInstanceSound("AppearScatter.mp3");
    if (CSlotIcon* lit = createScatterAppearEffect(reel, row)) m_scatterAppear.push_back(lit);
}

void CDodezOrivare::stopScatterAppearEffect() {
    for (CSlotIcon* lit : m_scatterAppear) lit->removeFromParent();
    m_scatterAppear.clear();
}

}  // namespace dodezorivare
