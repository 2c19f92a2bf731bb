// A win is shown in two parts: the lines' own award, then what the toucans add. A tap skips to the sum. The
// show counts 200 frames: the toucans at 50, a big win at 110, the balance at 150; it leaves out the frames
// of what there is not to show, and a spin that won nothing ends it after 30.
#include "titles/carnival/machine.h"

namespace carnival {

using namespace engine;

namespace {

// Frames of the show, by the count as each frame's begins; a spin that won nothing goes on from kLossSeen to
// kLossEnd.
constexpr int kLossSeen = 9;
constexpr int kLossEnd = 180;
constexpr int kFirstToSkip = 11;
constexpr int kBadges = 49;
constexpr int kAfterBadges = 100;  // where a skip, or a win without toucans, goes on
constexpr int kBigWin = 109;
constexpr int kCredit = 149;
constexpr int kEnd = 199;

constexpr float kBadgeSeconds = 0.7f;
constexpr float kSkipCloses = 1.1f;  // after the toucans' count begins, a tap spins again
constexpr int kBigWinMs = 500;       // more of auto-play's delay
constexpr int kCreditMs = 1000;

}  // namespace

void CCarnival::NoteMultipliers(const slot::LineWins& wins) {
    m_AwardMultiple1 = wins.extra() * m_LineBet;
    m_multiPosition.clear();
    for (const slot::LineWin& win : wins) {
        for (int reel = 0; win.pay > 0 && reel < win.count; ++reel) {
            const Cell cell{reel, GetYIndexByBetLine(win.line, reel)};
            if (multiplierOf(m_Window[cell]) > 0 && std::ranges::count(m_multiPosition, cell) == 0) {
                m_multiPosition.push_back(cell);
                logInfo("m_multiPosition is added : %d, %d", cell.reel, cell.row);
            }
        }
    }
}

bool CCarnival::ShowPayoutResult() {
    const int frame = multiProcessCounter++;
    if (frame == kLossSeen || frame == kBadges || frame == kBigWin || frame == kCredit || frame == kEnd)
        logInfo("%s::multiProcessCounter : %d", "ShowPayoutResult", multiProcessCounter);
    const bool skipped = m_AwardMultiple1 > 0 && !m_CanSkip;
    if (frame == kLossSeen && m_Award == 0) {
        logInfo("Award is 0");
        multiProcessCounter = kLossEnd;
    }
    if (skipped && frame >= kFirstToSkip && multiProcessCounter <= kAfterBadges) {
        skipMultiProcess();
        multiProcessCounter = kAfterBadges;
    }
    if (frame == kBadges) {
        if (m_AwardMultiple1 > 0 && !skipped) {
            multiple_MoneyProcess();
        } else {
            multiProcessCounter = kAfterBadges;
        }
    }
    if (frame == kBigWin) {
        if (m_IsBigHitMission) {
            ShareBigHit();
            m_AutoDelay += kBigWinMs;
        } else {
            multiProcessCounter = kCredit;
        }
    }
    if (frame == kCredit) {
        SettleWin();
        m_AutoDelay += kCreditMs;
    }
    if (frame != kEnd) return false;
    oneCycle_initialization();
    return true;
}

void CCarnival::setSkipTrue() {
    m_CanSkip = false;
    CheckButtonStatus();
}

void CCarnival::multiple_MoneyProcess() {
    CountFeature("multiplied_lines");
    for (const Cell cell : m_multiPosition) {
        const auto badge = Sprite::create(Path(format("icon_ccbi/b_x%d.png", multiplierOf(m_Window[cell]))));
        Flash(*m_BadgeLayer->addAt(badge, m_Layout.cellInWindow(cell), kRows - cell.row), kBadgeSeconds);
    }
    if (!m_multiPosition.empty()) PlayInstanceSound("moneyEffect.mp3");
    CountUpExtra(m_Award, m_AwardMultiple1);
    after(kSkipCloses, [this] { setSkipTrue(); });
}

void CCarnival::skipMultiProcess() {
    m_BadgeLayer->removeAllChildren();
    for (const Cell cell : m_HitList) {
        if (m_Window[cell] >= Toucan) IconAt(cell)->StopAnimation();
    }
    core::sound().StopAllEffect();
    m_WinCounter->stopAllActions();
    DisplayWinMoney(m_AwardTotal);
}

void CCarnival::Flash(Node& node, float seconds) {
    node.setScale(0.5f);
    node.setOpacity(0);
    node.runAction(sequence(spawn(scaleTo(0.3f, 1), fadeIn(0.3f)), delay(seconds),
                            spawn(scaleTo(0.1f, 3), fadeOut(0.1f)), removeSelf()));
}

}  // namespace carnival
