#include "titles/wildbells/machine.h"

namespace wildbells {

namespace {

constexpr int kSpinClickRest = 1000;  // ms

}  // namespace

bool CWildBell::HasRested() const {
    return m_LastStopTime <= 0 || slot::nowMs() - m_LastStopTime > kSpinClickRest;
}

// Not while the win first shows its hits or its bells, nor while the last reels hold after a stop.
void CWildBell::OnSpinClick() {
    if (ShowsFirstHits() || m_HoldSteps > 0) return;
    if (HasRested()) CSlotBaseThreeReels::OnSpinClick();
}

bool CWildBell::IsCanAutoRun() {
    if (m_HitPhase == kBells || !CSlotBaseThreeReels::IsCanAutoRun()) return false;
    return m_HitPhase != kNoHits || slot::nowMs() - m_LastStopTime > kSpinClickRest;
}

// Not while the win shows its lines all at once or its bells.
void CWildBell::OnMaxBetClick() {
    if (ShowsFirstHits()) return;
    CSlotBaseThreeReels::OnMaxBetClick();
}

void CWildBell::CheckButtonStatus() {
    CSlotBaseThreeReels::CheckButtonStatus();
    if (m_pMaxBetButton) m_pMaxBetButton->setEnabled(IsUpdateBet());
}

void CWildBell::OnBetChanged(int /*fifths*/) { m_BetList->ShowBet(m_LineBet); }

// A line outside the nine shows nothing.
void CWildBell::DrawBettingLine(int line) {
    if (line >= 0 && line < std::ssize(m_BetLineSprites) && m_BetLineSprites[line])
        m_BetLineSprites[line]->setVisible(true);
}

// Once cleared, the line pictures stand a step lower, with the symbols over the frame.
void CWildBell::ClearBettingLine() {
    CSlotBaseThreeReels::ClearBettingLine();
    for (engine::Sprite* sprite : m_BetLineSprites) {
        if (!sprite) continue;
        sprite->setVisible(false);
        sprite->setZOrder(kClearedBetLineDepth);
    }
}

}  // namespace wildbells
