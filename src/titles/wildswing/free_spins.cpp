// Five free spins on their own strips: entered by three scatters, with a start window whose three stacks
// swing in; after each free spin every stack seen in part swings, row by row, until it covers its reel.
#include "titles/wildswing/machine.h"

#include "engine/director.h"

namespace wildswing {

using namespace engine;

namespace {

constexpr int kIntroAfterNoWin = 200;
constexpr int kIntroAfterWin = 150;
constexpr int kIntroAfterBigWin = 1;
constexpr int kScattersShownAt = 300;
constexpr int kIntroAt = 401;
constexpr float kBonusUIAfter = 3.0f;
constexpr int kSwingWait = 80;
constexpr int kSwingSoundTick = 82;  // the stacks' sound, a frame into their move
constexpr int kFramesPerRow = 13;
constexpr int kPixelsPerFrame = 5;
constexpr int kOutroAfterNoWin = 250;
constexpr int kOutroAfterWin = 100;
constexpr int kOutroAt = 401;
constexpr float kNormalUIAfter = 3.0f;
constexpr float kTotalShownAfter = 1.2f;

}  // namespace

bool CWildSwing::checkEnterBonusGame() {
    if (m_Mode == kFreeSpins) return false;
    if (m_Mode == kBase && getScatterCount(kReels) >= kTriggeringScatters) return true;
    return m_bonusAfterRespin && !m_IsSpecialMode;
}

void CWildSwing::EnterFreeSpins() {
    m_Mode = kBetween;
    m_bonusAfterRespin = false;
    const int from = m_ScoredWin <= 0                  ? kIntroAfterNoWin
                     : CheckBigHitMission(m_ScoredWin) ? kIntroAfterBigWin
                                                       : kIntroAfterWin;
    // The ticks count from the balance on, and their steps come on them under a popup too, a big win's
    // included.
    m_Steps.until(AtTick(kScattersShownAt - from)).runsOn();
    m_Steps
        .then([this] {
            m_MachineLayer->stopActionByTag(kLineBlinkTag);  // the won lines do not come back
            ClearBettingLine();
            resetDisplayReel();
            playSpecificIcon(Scatter);
            clearScatterFromDisplayReel();
            CountFeature("scatters");
        })
        .runsOn();
    m_Steps.until(AtTick(kIntroAt - from)).runsOn();
    m_Steps
        .then([this] {
            playBonusIntro();
            clearDisplayReel2();
            ClearBettingLine();
        })
        .runsOn();
    // The free spins' screen comes 3 s into the opening, under a popup too.
    m_Steps.wait(kBonusUIAfter).runsOn().then([this] { setBonusUI(); }).runsOn();
    // The screen is built once the frame's own work is done, so the start window's stacks count their wait
    // from the next frame on.
    RunSwing(true);
    // The start plays as the stacks have swung in, a popup or not.
    m_Steps.then([this] { playStart(); }).runsOn();
    m_Steps.until([this] { return m_effect->isStartOver(); }).runsOn();
}

// The last base-game window drawn again at rest: every symbol stopped, none of them won, all dimmed.
void CWildSwing::resetDisplayReel() {
    m_HitList.clear();
    DisplayWindow(kOpaque);
    ClearColorTranform(false);
}

void CWildSwing::clearScatterFromDisplayReel() {
    for (const Cell cell : m_Window.find({Scatter})) {
        if (CSlotIcon* icon = IconAt(cell)) icon->setVisible(false);
    }
}

// The opening has ended: all three reels light in the free spins' look until the start has played.
void CWildSwing::OnBonusInDone() {
    stopBonusIntro();
    for (int reel = 0; reel < kReels; ++reel) playReelEffect(reel);
}

void CWildSwing::stopBonusIntro() {
    m_bonusIntro->stop();
    m_bonusIntro->setVisible(false);
}

void CWildSwing::playBonusIntro() {
    hideWinCoin();
    sendEndPlayReelEffect();
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("BGM_bonus_intro.mp3");
    m_bonusIntro->setVisible(true);
    m_bonusIntro->play();
}

// The free spins' screen, and their start window.
void CWildSwing::setBonusUI() {
    m_FreeSpinWin = 0;
    m_baseWin = 0;
    AwardFreeSpins(kFreeSpinCount);
    BuildBonusScreen();
    setBonusInitReel();
}

void CWildSwing::setBonusInitReel() {
    m_bonusStartPending = true;
    CopyReelArray(kBonusStartStrips);
    m_ReelPos = {};
    m_swingStops = m_ReelPos;
    RedisplayReel();
    calculateSwingMultiWild();
}

void CWildSwing::playStart() { m_effect->playStart(); }

void CWildSwing::onStartDone() {
    m_effect->stopStart();
    m_Mode = kFreeSpins;
    m_bonusStartPending = false;
    sendEndPlayReelEffect();
    playBGM();
}

void CWildSwing::calculateSwingMultiWild() {
    for (int reel = 0; reel < kReels; ++reel) {
        m_swingStepsLeft[reel] = getMultiWildCount(reel);
        m_swingDirection[reel] = m_swingStepsLeft[reel] > 0 ? getDirection(reel) : 0;
    }
}

// 2 when the stack stands low and moves up (its strip position falls), else 1.
int CWildSwing::getDirection(int reel) const {
    if (m_Mode == kBase && !m_bonusStartPending) return 0;
    return m_Window[reel][B] == X2Wild ? 2 : 1;
}

// The stacks wait 80 frames, then move a row every 13 frames until each covers its reel; the swing and its
// end keep their frames under a popup.
void CWildSwing::RunSwing(bool fromNextFrame) {
    m_Steps
        .then([this] {
            setSwingPlay(true);
            m_swingStops = m_ReelPos;
            calculateSwingMultiWild();
        })
        .runsOn();
    if (fromNextFrame) m_Steps.waitFrames(1).runsOn();
    m_Steps.until([this] { return m_swingOver || (m_swingOver = checkSwingEffect()); }).runsOn();
}

// One frame of the swing; true once no reel has a row left to move, the reels then resting where they swung
// to in the frame of their last move (or in the first after the wait, when none had a row to move).
bool CWildSwing::checkSwingEffect() {
    if (++m_swingTick <= kSwingWait) return false;
    if (m_swingTick == kSwingSoundTick) PlayInstanceSound("snd_move_2x_wild.mp3");
    if (++m_swingSubStep >= kFramesPerRow) {
        for (int reel = 0; reel < kReels; ++reel) {
            if (m_swingStepsLeft[reel] <= 0) continue;
            m_swingStops[reel] =
                slot::wrap(m_swingStops[reel] + (m_swingDirection[reel] == 1 ? 1 : -1), kStripLength);
            --m_swingStepsLeft[reel];
        }
        m_swingSubStep = 0;
    }
    DisplayReel(m_swingStops, setSwingOffset(m_swingDirection, m_swingSubStep, false));
    if (!checkEndOfSwing()) return false;
    setSwingPlay(false);
    m_swingTick = 0;
    m_swingSubStep = 0;
    m_ReelPos = m_swingStops;
    RedisplayReel();
    m_LastStopTime = slot::nowMs();
    return true;
}

// The frame that sets it going is its first, and counts on as the others do. The sub-step goes on from where
// the last slide left it: a swing and a respin's column leave it at 0, the machine starts it at 1.
void CWildSwing::setSwingPlay(bool on) {
    m_swingPlaying = on;
    if (!on) return;
    m_swingOver = false;
    m_swingTick = 1;
}

bool CWildSwing::checkEndOfSwing() const {
    return std::ranges::none_of(m_swingStepsLeft, [](int left) { return left > 0; });
}

// So many points into its row for each reel with rows still to move: a respin's column moves down by
// direction 2, a free spin's stack down by direction 1 and up by direction 2.
CWildSwing::Offsets CWildSwing::setSwingOffset(const std::array<int, kReels>& directions, int subStep,
                                               bool respin) const {
    Offsets offsets{};
    const int down = respin ? 2 : 1;
    for (int reel = 0; reel < kReels; ++reel) {
        if (m_swingStepsLeft[reel] <= 0 || directions[reel] == 0) continue;
        offsets[reel] = (directions[reel] == down ? 1 : -1) * kPixelsPerFrame * subStep;
    }
    return offsets;
}

// Done on the `ticks`th tick, the balance's own frame bringing the first.
std::function<bool()> CWildSwing::AtTick(int ticks) const {
    const std::uint64_t due = m_TotalPayoutFrame + static_cast<std::uint64_t>(ticks) - 1;
    return [due] { return engine::Director::instance().frameCount() >= due; };
}

void CWildSwing::CloseFreeSpins() {
    m_Mode = kBetween;
    const int from = m_ScoredWin <= 0                  ? kOutroAfterNoWin
                     : CheckBigHitMission(m_ScoredWin) ? 1
                                                       : kOutroAfterWin;
    m_Steps.until(AtTick(kOutroAt - from)).runsOn();
    m_Steps
        .then([this] {
            ClearHitStatus(true);
            if (m_FreeSpinWin > 0) playBonusOutro();
        })
        .runsOn();
    m_Steps
        .then([this] {
            if (m_FreeSpinWin > 0) m_Steps.wait(kNormalUIAfter).runsOn();
        })
        .runsOn();
    m_Steps.then([this] { setNormalUI(); }).runsOn();  // 3 s into the closing, under a popup too
}

void CWildSwing::playBonusOutro() {
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("BGM_bonus_result.mp3");
    m_bonusOutro->setVisible(true);
    m_bonusOutro->play();
    after(kTotalShownAfter, [this] { setBonusTotalPayout(); });
    CountFeature("bonus_total");
}

// The closing has played: it goes, and the base game's music comes back, the free spins' screen still
// standing until setNormalUI.
void CWildSwing::OnBonusOverDone() {
    stopBonusOutro();
    PlayBackgroundMusic(kBaseMusic);
}

void CWildSwing::stopBonusOutro() {
    m_bonusOutro->stop();
    m_bonusOutro->setVisible(false);
}

// A series that won nothing has no closing, and its music comes back here. The base game's mode comes back
// here too, not as the closing ends: auto-play is still forced on until now, and a spin started before would
// be charged under the free spins' screen and broken into by its removal.
void CWildSwing::setNormalUI() {
    const bool closed = m_FreeSpinWin > 0;
    sendEndPlayReelEffect();
    m_Mode = kBase;
    m_bonusAfterRespin = false;
    m_baseWin = 0;
    EndFreeSpins();
    DisplayBonusEnd();
    RemoveBonusScreen();
    if (!closed) playBGM();
}

}  // namespace wildswing
