// Three scatters win four free spins on their own strips, which hold no scatters. Entered with the scatters'
// highlight and the intro, left with the congratulations; both in frames of the title's step, which go on
// under a popup.
#include "titles/zadavazozavi/machine.h"

namespace zadavazozavi {

using namespace engine;

namespace {

constexpr int kBeforeHighlight = 2'000;  // ms from the entry
constexpr int kSinceStop = 1'000;        // ms past the last stop time
constexpr int kHighlightFrames = 150;
constexpr int kIntroFrames = 265;
constexpr int kBeforeExit = 2'000;
constexpr int kCongratulationsFrames = 200;
// The congratulations go, and the state passes through 105 to 106, in one frame; from there it counts one a
// frame: the display strips come at 107, and the exit ends above 150.
constexpr int kToDisplayStrips = 1;
constexpr int kAfterDisplayStrips = 44;
constexpr Vec2 kCongratulationsAt{480, 290};

}  // namespace

// At the payout display of the spin that won them; its win is credited at its own time, before the sequence.
void CZadavAzozavi::GoToBonusGame() {
    MarkMoment("bonus_entry");
    // Auto-play stays as the player has it until the way in is over, which switches it on.
    BeginFreeSpins(kFreeSpinsPerTrigger, AutoPlay::Kept);
    ShowBonusMode();
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    m_SpinButton->setVisible(true);
    m_AutoButton->setVisible(true);
    m_BonusStartTime = m_EntryDueAt;
    m_BonusSequence = Sequence::Entry;
}

void CZadavAzozavi::ProcessStartBonusGame() {
    m_Steps
        .until([this] {
            const std::int64_t now = slot::nowMs();
            return now - m_BonusStartTime > kBeforeHighlight && !m_CountUp.running() && !IsWinCounting() &&
                   m_IsMultiHitFinished && !m_IsBigHitMission && !m_IsJackpotWin &&
                   now - m_RestUntil > kSinceStop;
        })
        .runsOn()
        .then([this] {
            hideWinCoin();
            PlayBackgroundMusic("bonus_BGM.mp3");
            ClearBettingLine();
            play_SpecificIcon3(Scatter, 1);
            ChangeColorTranformFixIcon(false);
            m_SpinButton->setEnabled(false);
            m_AutoButton->setEnabled(false);
        })
        .runsOn()
        .waitFrames(kHighlightFrames)
        .runsOn()
        .then([this] {
            m_SpinButton->setVisible(false);
            m_AutoButton->setVisible(false);
        })
        .runsOn()
        .waitFrames(2)
        .runsOn()
        .then([this] {
            m_Overlay->setVisible(true);
            m_BonusIn->play();
            modeChange_Setting(true);
            displaySpinNum(m_FreeSpinLeft);
        })
        .runsOn()
        .waitFrames(kIntroFrames + 1)  // the intro's frames, then the frame that ends them
        .runsOn()
        .then([this] { ClearColorTranform(true); })
        .runsOn()
        .waitFrames(2)
        .runsOn()
        .then([this] { m_Overlay->setVisible(false); })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] {
            m_BonusSequence = Sequence::None;
            m_IsAuto = true;
        })
        .runsOn();
}

void CZadavAzozavi::ProcessEndBonusGame() {
    m_BonusSequence = Sequence::Exit;
    m_Steps
        .until([this] {
            return !m_CountUp.running() && !IsWinCounting() && m_IsMultiHitFinished && !m_IsBigHitMission &&
                   !m_IsJackpotWin && slot::nowMs() - m_RestUntil > kBeforeExit;
        })
        .runsOn()
        .then([this] {
            m_LastStopTime = slot::nowMs();
            ClearBettingLine();
            m_SnowWildIndex.clear();
            CleanFixedIcon();
            m_MoveLayer->removeAllChildren();
            RedisplayReel();
            ClearColorTranform(true);
            hideWinCoin();
        })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] {
            modeChange_Setting(false);
            m_Overlay->setVisible(true);
            ShowCongratulations(kCongratulationsAt);
        })
        .runsOn()
        .waitFrames(kCongratulationsFrames)
        .runsOn()
        .then([this] {
            m_Overlay->setVisible(false);
            HideCongratulations();
        })
        .runsOn()
        .waitFrames(kToDisplayStrips)
        .runsOn()
        .then([this] {
            m_HitList.clear();
            m_ReelPos = {};
            LoadStrips(Strips::Display);
            RedisplayReel();
            ClearColorTranform(true);
            // The base game goes on showing what the free spins won until the next spin.
            DisplayWinMoney(m_FreeSpinWin);
            KeepWinClearOfHits();  // back at its place, wherever the last free spin's lines lifted it
            m_FreeSpinWin = 0;
            m_LastStopTime = slot::nowMs();
        })
        .runsOn()
        .waitFrames(kAfterDisplayStrips)
        .runsOn()
        .then([this] {
            PlayBackgroundMusic("normal_BGM.mp3");
            m_BonusSequence = Sequence::None;
            EndFreeSpins();
            m_IsSnowRequest = m_IsSnowAnimating = m_IsSnowActive = false;
            StopReel();
            m_HitList.clear();
            LockControls(false);
        })
        .runsOn();
}

// The counter of free spins left, with its caption for one spin or for several.
void CZadavAzozavi::displaySpinNum(int spins) {
    if (!m_FreeSpinPanel || !m_FreeSpinMode) return;
    m_FreeSpinPanel->setVisible(true);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, spins != 1);
    m_FreeSpinPanel->SetFreeSpin(std::max(spins, 0));
}

void CZadavAzozavi::modeChange_Setting(bool bonus) {
    const char* suffix = bonus ? "_bonus.png" : ".png";
    m_BgFront->setImage(Path(std::string("bg_front") + suffix));
    m_BgMenu->setImage(Path(std::string("bg_menu") + suffix));
    m_BgBack->setImage(Path(std::string("bg_back") + suffix));
    m_SpinButton->setVisible(!bonus);
    m_AutoButton->setVisible(!bonus);
    if (!bonus && m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
}

}  // namespace zadavazozavi
