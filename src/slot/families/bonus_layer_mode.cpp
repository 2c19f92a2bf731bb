// Into the bonus layout and its free spins, and back: the scatters are announced, the reels give way to the
// title's intro, the bonus back and sample reels show, and after the last free spin a congratulation leads
// back to the normal layout.
#include "slot/families/bonus_layer.h"

using namespace engine;

namespace {

// Takes the machine into its bonus layout and back as timed steps queued on m_Steps. On the way
// in, the trigger starts the free spins, the scatters are picked out, hideNormalUI() puts the
// intro in place of the reels and showBonusUI() brings them back. On the way out,
// checkBonusFinish() leads through hideBonusUI() and returnNormalUI() to normalModeStart(). The
// entry and exit times set the pauses and the optional parts, and m_UnderPopup tells which
// stretches go on while a popup is open.
constexpr float kBeforeMemoryClear = 0.5f;
constexpr float kBeforeFreeSpins = 0.5f;
constexpr float kBeforeFinishAfterWin = 1.5f;
constexpr float kBeforeFinish = 1;
constexpr float kCongratulationsFade = 0.5f;

}  // namespace

// Taking the trigger clears it, so a second call for the same spin returns false and starts
// nothing.
bool CSlotBaseBonusLayer::checkScatterBonusProcess() {
    if (!std::exchange(m_IsBonusTrigger, false)) return false;
    // Done at once and not as a step, because CalculateExtraHit() looks at m_FreeSpinMode as soon
    // as this method returns.
    BeginFreeSpins(m_Title.machine.bonusSpins, AutoPlay::Off);
    const float before = m_TotalWin > 0 ? m_BonusEntryTimes.afterWin : m_BonusEntryTimes.afterNoWin;
    if (before <= 0) {
        scatterBonus_Process();
    } else {
        const bool runsOn = m_UnderPopup.toGreeting;
        // runsOn() marks the step added just before it, so the wait and the call each need their
        // own.
        m_Steps.wait(before).runsOn(runsOn).then([this] { scatterBonus_Process(); }).runsOn(runsOn);
    }
    return true;
}

void CSlotBaseBonusLayer::scatterBonus_Process() {
    hideWinCoin();
    StopReel();
    allIconDim();
    ClearBettingLine();
    m_HitList = m_Window.find(slot::kScatterSymbol);
    LastDisplayReel(true);
    bonusModeEffect();
    const bool runsOn = m_UnderPopup.enteringBonus;
    m_Steps.wait(m_BonusEntryTimes.announcement)
        .runsOn(runsOn)
        .then([this] { hideNormalUI(); })
        .runsOn(runsOn);
    // The waits add up: an announcement of 2 s and an intro of 3 s show the bonus reels 5 s from
    // here.
    m_Steps.wait(m_BonusEntryTimes.intro).runsOn(runsOn).then([this] { showBonusUI(); }).runsOn(runsOn);
}

void CSlotBaseBonusLayer::bonusModeEffect() {
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("bonus_bg.mp3");
}

// Without a delay the reels go before the intro appears. With one, the intro comes first and the
// reels and layout change behind it.
void CSlotBaseBonusLayer::hideNormalUI() {
    const auto leaveNormal = [this] {
        hideReel();
        if (m_BonusEntryTimes.layoutWithIntro) showBonusLayout();
    };
    const float later = m_BonusEntryTimes.normalAfterIntro;
    if (later <= 0) hideReel();
    m_BlockLayer->setVisible(m_BonusEntryTimes.shade);
    showBonusIntro();
    if (later <= 0) {
        if (m_BonusEntryTimes.layoutWithIntro) showBonusLayout();
        return;
    }
    // This timer is not a step, so the delay runs within the intro's wait and does not lengthen
    // it.
    after(later, leaveNormal);
}

void CSlotBaseBonusLayer::showBonusLayout() {
    DisplayEnterBonusMode();
    setBonusUI();
    showBonusSpinLeft();
}

void CSlotBaseBonusLayer::setBonusUI() { SetBackPicture("bg_back_bonus.png"); }

void CSlotBaseBonusLayer::SetBackPicture(const char* picture) { m_BgBack->setImage(Path(picture)); }

void CSlotBaseBonusLayer::showBonusSpinLeft() {
    if (!m_FreeSpinMode || !m_FreeSpinPanel) return;
    // The flag is true with one spin left, and with none left only where m_LastCaptionWithNone is
    // set; five left gives false.
    m_FreeSpinPanel->SetChangeTextImage(
        m_Folder, m_FreeSpinLeft == 1 || (m_LastCaptionWithNone && m_FreeSpinLeft == 0));
    m_FreeSpinPanel->SetFreeSpin(m_FreeSpinLeft);
}

// The layout and the sample strips are put in place before unHideReel(), so that the reels come
// back already showing them.
void CSlotBaseBonusLayer::showBonusUI() {
    if (!m_BonusEntryTimes.layoutWithIntro) showBonusLayout();
    if (m_BonusEntryTimes.sampleReels) displaySampleReel(true);
    unHideReel();
    if (m_BonusEntryTimes.sampleReels) allIconBright();
    hideBonusIntro();
    m_BlockLayer->setVisible(false);
    bonusStart();
    after(kBeforeMemoryClear, [] { OnDelayMemoryClear(); });
}

void CSlotBaseBonusLayer::bonusMode_Process() {
    StopReel();
    showBonusSpinLeft();
    const bool runsOn = m_UnderPopup.freeSpinsWay;
    m_Steps.wait(kBeforeFreeSpins).runsOn(runsOn).then([this] { bonusModeStart(); }).runsOn(runsOn);
}

void CSlotBaseBonusLayer::bonusModeStart() { m_IsAuto = true; }

// The multiplier pictures must go first: they belong to the old window and would otherwise stay
// over the sample symbols.
void CSlotBaseBonusLayer::displaySampleReel(bool bonus) {
    pumpingIconReset();
    m_HitList.clear();
    LoadSampleStrips(bonus);
    m_ReelPos = {};
    RedisplayReel();
}

void CSlotBaseBonusLayer::checkBonusFinish() {
    // Spins still to play, a special mode or a normal game each leave the bonus as it is.
    if (m_FreeSpinLeft != 0 || m_IsSpecialMode || !m_FreeSpinMode) return;
    const bool runsOn = m_UnderPopup.freeSpinsWay;
    m_Steps.wait(m_TotalWin > 0 ? kBeforeFinishAfterWin : kBeforeFinish)
        .runsOn(runsOn)
        .then([this] { bonusModeFinish(); })
        .runsOn(runsOn);
}

void CSlotBaseBonusLayer::bonusModeFinish() {
    // DisplayBonusEnd() comes once on the way out, either here or in showNormalUI(), as
    // overWithNormalLayout chooses.
    if (!m_BonusExitTimes.overWithNormalLayout) DisplayBonusEnd();
    core::sound().StopBackGroundMusic();
    PlayBackgroundMusic("end_freespin.mp3");
    RestoreAutoPlay();
    hideBonusUI();
}

void CSlotBaseBonusLayer::hideBonusUI() {
    hideWinCoin();
    StopReel();
    ClearBettingLine();
    if (m_BonusExitTimes.reelsHidden) hideReel();
    if (m_BonusExitTimes.congratulations) {
        // Made transparent before it is made visible, so that it does not flash up in full before
        // the fade.
        m_Congratulations->setOpacity(0);
        m_Congratulations->setVisible(true);
        m_Congratulations->runAction(fadeIn(kCongratulationsFade));
    }
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    const bool runsOn = m_UnderPopup.leavingBonus;
    m_Steps.wait(m_BonusExitTimes.normalLayout)
        .runsOn(runsOn)
        .then([this] { returnNormalUI(); })
        .runsOn(runsOn);
    m_Steps.untilTold([this] { return ReadyForNormalPlay(); })
        .runsOn(runsOn)
        .wait(m_BonusExitTimes.normalPlay)
        .runsOn(runsOn)
        .then([this] { normalModeStart(); })
        .runsOn(runsOn);
}

void CSlotBaseBonusLayer::returnNormalUI() {
    if (m_BonusExitTimes.sampleReels) {
        displaySampleReel(false);
        allIconBright();
    }
    m_Congratulations->setVisible(false);
    showNormalUI();
}

void CSlotBaseBonusLayer::showNormalUI() {
    EndFreeSpins(AutoPlay::AsItWas);
    setNormalUI();
    if (m_BonusExitTimes.overWithNormalLayout) DisplayBonusEnd();
    unHideReel();
    after(kBeforeMemoryClear, [] { OnDelayMemoryClear(); });
}

void CSlotBaseBonusLayer::setNormalUI() { SetBackPicture("bg_back.png"); }

// The win sums are cleared at the very end of the way out, after both places that may call
// DisplayBonusEnd().
void CSlotBaseBonusLayer::normalModeStart() {
    m_TotalWin = 0;
    m_FreeSpinWin = 0;
    clean_FixedSymbol();
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    PlayBackgroundMusic("bg.mp3");
    EndFreeSpins(AutoPlay::AsItWas);
}
