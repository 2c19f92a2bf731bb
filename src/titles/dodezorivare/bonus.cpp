#include "titles/dodezorivare/machine.h"

#include "hud/game_top.h"

#include <utility>

namespace dodezorivare {

namespace {

constexpr float kChangeGap = 0.5f;
constexpr float kStaircaseStands = 2.5f;
// The intro's end is told by its notice, whose frame the first change's half second counts as its first.
constexpr float kNoticeFrame = engine::kFrameSeconds;
constexpr engine::Vec2 kCountAtTheEnd{2, 0};  // of the count's well

}  // namespace

// Free spins won are entered once the trigger's count is over and the family's waits have passed; once the
// last one has been played, the screen rests from its stop before the end.
void CDodezOrivare::goBonus() {
    if (!m_FreeSpinMode) return CSlotBaseHero::goBonus();
    if (!std::exchange(m_freeSpinsFinished, false)) return;
    const auto rest = static_cast<std::int64_t>(m_BonusEndTimes.afterLastStop * 1000);
    m_Steps.until([this, rest] { return slot::nowMs() - m_LastStopTime > rest; })
        .runsOn(machine().featured.resultEndRunsOn)
        .then([this] { GoToBonusGameEnd(); })
        .runsOn();
}

// The family's end brings the base game back.
void CDodezOrivare::GoToBonusGameEnd() { CSlotBaseHero::ProcessEndBonusGame(); }

void CDodezOrivare::ProcessEndBonusGame() {
    CSlotBaseHero::AtClosingPicture();
    StopReel();
}

// The scatters light alone, as a bonus symbol does for its run.
void CDodezOrivare::ProcessStartBonusGame() {
    stopWildMultiplyEffect();
    CSlotBaseHero::ProcessStartBonusGame();
    playSpecificIcon(Scatter);
}

void CDodezOrivare::AppearBonusIntroEffect() {
    BonusIn()->setFreeSpinCount(m_awardedSpins);
    CSlotBaseHero::AppearBonusIntroEffect();
}

// The intro plays over the staircase of buffaloes that the free spins open on, never over bare reels: the
// staircase stands in the window from the intro's first frame.
void CDodezOrivare::ShowUnderBonusIntro() {
    if (m_ReelBackground) m_ReelBackground->setVisible(true);
    m_IconLayer->setVisible(true);
    ShowDisplayStrips(kIntroStrips);
}

// The base game's reels come back 1.3 s into the end, the last free spin's multiplier pictures going with
// its reels, and what nothing shows any more let go.
void CDodezOrivare::ShowBaseReelsBack() {
    stopWildMultiplyEffect();
    CSlotBaseHero::clearWinMoneySprite();
    CMiscFunc::PurgeMemoryLite();
}

void CDodezOrivare::DisplayBonusEnd() {
    CSlotBaseHero::DisplayBonusEnd();
    m_FreeSpinPanel->SetLeftSpin(SpinCountWell() + kCountAtTheEnd);
    if (IsSuperFreeSpin() || m_TopBar->getOptionButtonState()) return;
    m_AutoButton->setEnabled(true);
    if (!m_IsAuto) m_SpinButton->setEnabled(true);
}

// Our digits centre themselves on the well, one or two of them alike.
void CDodezOrivare::OnEnterFrame() {
    if (m_SpinNumTick > 0 && m_SpinNumTick >= m_SpinNumFrames) m_FreeSpinPanel->SetLeftSpin(SpinCountWell());
    CSlotBaseHero::OnEnterFrame();
}

// The free spins open on a staircase of buffaloes, which turn into buffalo wilds one reel after another.
void CDodezOrivare::ShowBonusEntry() {
    ShowDisplayStrips(kIntroStrips);
    // The free spins start a while after the last reel has changed; a popup holds none of it.
    m_Steps.wait(kChangeGap - kNoticeFrame)
        .runsOn()
        .then([this] { ProcessStartBonusGame_2_1(); })
        .runsOn()
        .wait(kChangeGap)
        .runsOn()
        .then([this] { ProcessStartBonusGame_2_2(); })
        .runsOn()
        .wait(kChangeGap)
        .runsOn()
        .then([this] { ProcessStartBonusGame_2_3(); })
        .runsOn()
        .wait(kChangeGap)
        .runsOn()
        .then([this] { ProcessStartBonusGame_2_4(); })
        .runsOn()
        .wait(kStaircaseStands)
        .runsOn();
}

// Reel 1's four buffaloes, reel 2's three, reel 3's two and reel 4's one, from the top row down.
void CDodezOrivare::ChangeStaircase(int reel) {
    // Reels before this one hold kRows, kRows - 1, ... buffaloes.
    int slot = reel * kRows - reel * (reel - 1) / 2;
    for (int row = kRows - 1; row >= reel; --row) createAndPlayChangeHighSymbolWildEffect(slot++, reel, row);
    PlayInstanceSound("ChangeHighSymbolWild.mp3");
}

// Each buffalo has a change sprite of its own, which stays until the next spin clears the effects.
void CDodezOrivare::createAndPlayChangeHighSymbolWildEffect(int /*slot*/, int reel, int row) {
    PlayAt(*m_EffectHigh, IntroChange, {reel, row});
}

}  // namespace dodezorivare
