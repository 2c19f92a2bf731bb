// The wild swing: the symbol on the middle reel is shown, a banner plays, a respin is announced, and while it
// runs a column of three x2 wilds slides down onto the middle reel, where the respin lands its x2 stack.
#include "titles/wildswing/machine.h"

namespace wildswing {

using namespace engine;

namespace {

constexpr int kSwingAfterWin = 199;    // of the win's lines first
constexpr int kSwingAfterNoWin = 10;
constexpr int kAnnounceAfter = 101;
constexpr int kAnnounceAfterWin = 29;  // more
constexpr int kColumnAfter = 11;
constexpr int kDimmed = 51;

}  // namespace

// The column from the top down: the stack, then the middle reel's rows 4 to 0 as they stand.
void CWildSwing::makeSwingEffectReel() {
    const bool middleRow = m_Window[1][M] == WildSwing;
    m_swingColumn = {Blank, X2Wild, X2Wild, X2Wild};
    if (middleRow) m_swingColumn.push_back(Blank);
    m_swingStepsLeft[1] = middleRow ? 5 : 4;
    for (int row = 4; row >= 0; --row) m_swingColumn.push_back(m_Window[1][row]);
}

void CWildSwing::playWildSwing() {
    m_Steps.waitFrames(m_ScoredWin > 0 ? kSwingAfterWin : kSwingAfterNoWin).then([this] {
        PlayInstanceSound("snd_spin_wildswing.mp3");
        hideWinCoin();
        ClearBettingLine();
        SetReelOpacity(kDimmed);
        if (CSlotIcon* icon = IconAt({1, m_Window.find({WildSwing}).front().row})) icon->setVisible(true);
        CountFeature("wild_swing");
    });
    m_Steps.waitFrames(kAnnounceAfter + (m_ScoredWin > 0 ? kAnnounceAfterWin : 0)).then([this] { playRespin(); });
    m_Steps.until([this] { return m_respinEffect->hasEnded(); });
    m_Steps.waitFrames(kColumnAfter).then([this] { m_respinArmed = true; });
}

void CWildSwing::playRespin() {
    PlayInstanceSound("snd_alarm_respin.mp3");
    m_respinEffect->setVisible(true);
    m_respinEffect->play();
}

void CWildSwing::onRespinDone() {
    m_respinEffect->stop();
    m_respinEffect->setVisible(false);
}

}  // namespace wildswing
