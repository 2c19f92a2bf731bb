// A win is shown in two parts: the lines' own award, then what the toucans add. A tap skips to the sum.
#include "titles/carnival/machine.h"

namespace carnival {

using namespace engine;

namespace {

// Frames of the show.
constexpr int kLossShown = 30;
constexpr int kFirstToSkip = 12;
constexpr int kBadgesAppear = 50;
constexpr int kAwardShown = 60;
constexpr int kBadgesShown = 110;

constexpr float kBadgeSeconds = 0.7f;

}  // namespace

void CCarnival::NoteMultipliers(const slot::LineWins& wins) {
    m_AwardMultiple1 = wins.extra() * m_LineBet;
    m_multiPosition.clear();
    for (const slot::LineWin& win : wins) {
        for (int reel = 0; win.pay > 0 && reel < win.count; ++reel) {
            const Cell cell{reel, GetYIndexByBetLine(win.line, reel)};
            if (multiplierOf(m_Window[cell]) > 0 && std::ranges::count(m_multiPosition, cell) == 0)
                m_multiPosition.push_back(cell);
        }
    }
}

bool CCarnival::ShowPayoutResult() {
    const int frame = ++multiProcessCounter;
    if (m_AwardMultiple1 == 0) return frame >= (m_Award > 0 ? kAwardShown : kLossShown);
    if (!m_CanSkip && frame >= kFirstToSkip) {
        skipMultiProcess();
        return true;
    }
    if (frame == kBadgesAppear) multiple_MoneyProcess();
    if (frame < kBadgesShown) return false;
    setSkipTrue();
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
    PlayInstanceSound("moneyEffect.mp3");
    CountUpExtra(m_Award, m_AwardMultiple1);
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
