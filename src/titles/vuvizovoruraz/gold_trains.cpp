#include "titles/vuvizovoruraz/machine.h"

namespace vuvizovoruraz {

namespace {

// From the score.
constexpr int kChangeFrames = 18;
constexpr int kChangedFrames = 30;
constexpr float kBeforeThePay = 1.5f;

}  // namespace

// On a win the trains turn gold before the pay shows; on a loss nobody sees them change.
void CVuvizoVoruraz::RunFeature() {
    if (!m_TrainChange) return;
    if (m_BaseWin <= 0) {
        for (const Cell cell : m_GoldTrains) m_Window[cell] = Train;
        m_GoldTrains.clear();
        return;
    }
    CountFeature("gold_trains");
    // Frame by frame, and a popup holds none of it, as none holds the show that follows.
    const bool on = machine().hero.payoutRunsOn;
    m_Steps.waitFrames(kChangeFrames)
        .runsOn(on)
        .then([this] {
            StopReel();
            PlayInstanceSound(Sound("changeTrain"));
            for (const Cell cell : m_GoldTrains) RunTrainChangeEffect(cell);
        })
        .runsOn(on);
    m_Steps.waitFrames(kChangedFrames).runsOn(on).wait(kBeforeThePay).runsOn(on);
}

void CVuvizoVoruraz::RunTrainChangeEffect(Cell cell) { PlayAt(*m_EffectLow, ChangeToGold, cell); }

void CVuvizoVoruraz::RunTrainHitEffect(Cell cell) { PlayAt(*m_EffectLow, GoldTrain, cell); }

// Over the gold train it counts in, with what plays on the stopped reels: beneath the won lines.
void CVuvizoVoruraz::RunX2HitEffect(Cell cell) { PlayAt(*m_EffectLow, GoldTrainX2, cell); }

}  // namespace vuvizovoruraz
