// Fifteen bonus spins, and fifteen more, once, for a second trigger among them.
#include "slot/utils.h"
#include "titles/rizuvivu/banners.h"
#include "titles/rizuvivu/machine.h"

namespace rizuvivu {

using namespace engine;

namespace {

constexpr int kIntroFrames = 260;
constexpr int kExtraIntroFrames = 150;
constexpr int kFramesPerAddedSpin = 4;
constexpr int kIntroAfterShow = 2;  // frames, more than the family's 100
// The spins-left counter's pulse, a frame at a time.
constexpr double kPulseScale = 1.3;
constexpr double kPulseGrowth = 0.01;
constexpr double kPulseShrink = 0.02;
constexpr float kPulseHold = 1;

// The outro's parts, in frames. A bonus that won nothing has no banner and no total, and only a short wait.
constexpr int kFramesToTotal = 220;
constexpr int kFramesToTutorialEnd = 210;
constexpr int kFramesToTutorialEndUnpaid = 80;
constexpr int kFramesToBannerEnd = 121;
constexpr int kClosingFrames = 95;
constexpr int kClosingFramesUnpaid = 45;

}  // namespace

// The symbols' show counts its 100 frames from the frame after its first; a frame each to leave it and to
// make ready follows before the intro.
void CRizuvivuDere::OnScatterShow() {
    m_Steps.waitFrames(kIntroAfterShow).runsOn();
    if (m_BonusStage != FirstBonus) return;
    CSlotUtils::ChangeBackGroundMusic(Path("sound/bonus_BGM.mp3"));
    m_Marquee->playLights();
}

int CRizuvivuDere::runBonusAction() {
    if (m_BonusStage != FirstBonus) {
        m_Marquee->playIntro(CRizuvivuDereBonusIn2::create(Path("bonus/")));
        return kExtraIntroFrames;
    }
    m_Marquee->playIntro(CRizuvivuDereBonusIn::create(Path("bonus/")));
    return kIntroFrames;
}

// Under the intro, the cabinet turns to the bonus's as the jackpot frame goes.
void CRizuvivuDere::modeChange_Setting(bool bonus) {
    m_Marquee->setBonus(bonus);
    if (!bonus) return;
    m_Marquee->showJackpotFrame(false);
    if (m_BonusStage != FirstBonus) return;
    displaySpinNum(m_FreeSpinLeft);
    displayBonusPot(m_FreeSpinWin);
}

// The extra spins are counted into the display while it swells, from the intro's last frame. The first bonus
// has none to count in: its pause before the spins starts on the frame after the intro's end rather than on
// the frame of the last.
void CRizuvivuDere::OnIntroEnded() {
    m_Marquee->stopIntro();
    m_Marquee->showJackpotFrame(true);
    if (m_BonusStage != BonusExtra) {
        m_Steps.waitFrames(1).runsOn();
        return;
    }
    m_PulseTarget = kPulseScale;
    bonusSpinPumping();
    IncreaseBonusSpin();
}

// Every frame, while it pulses: the spins-left counter grows by 0.01 to 1.3, and a second later shrinks back
// by 0.02 to 1.
void CRizuvivuDere::bonusSpinPumping() {
    CVMMoneyObject& counter = *m_Marquee->m_SpinsLeft;
    if (m_PulseTarget == 0 || !counter.isVisible()) return;
    if (m_PulseTarget == 1) {
        const double scale = counter.scale() - kPulseShrink;
        if (scale < 1) m_PulseTarget = 0;
        counter.setScale(static_cast<float>(std::max(scale, 1.0)));
        return;
    }
    const double scale = counter.scale() + kPulseGrowth;
    if (scale > kPulseScale) {
        m_PulseTarget = 0;
        scheduleOnce(&CRizuvivuDere::bonusSpin_Pumping2, kPulseHold);
    }
    counter.setScale(static_cast<float>(std::min(scale, kPulseScale)));
}

void CRizuvivuDere::bonusSpin_Pumping2() { m_PulseTarget = 1; }

// From the frame after the intro, one spin every 60 ms; the bonus goes on from the frame of the last.
void CRizuvivuDere::IncreaseBonusSpin() {
    m_Steps.waitFrames(1).runsOn();
    for (int toAdd = kBonusSpins - 1; toAdd >= 0; --toAdd) {
        m_Steps.then([=, this] { displaySpinNum(m_FreeSpinLeft - toAdd); }).runsOn();
        if (toAdd > 0) m_Steps.waitFrames(kFramesPerAddedSpin).runsOn();
    }
}

void CRizuvivuDere::displaySpinNum(int spinsLeft) {
    m_Marquee->m_SpinsPlayed->setVisible(true);
    m_Marquee->m_SpinsLeft->setVisible(true);
    m_Marquee->m_SpinsPlayed->MakeMoneySprite(m_BonusSpinCounter);
    m_Marquee->m_SpinsLeft->MakeMoneySprite(std::max(spinsLeft, 0));
}

// Not over a win's title, which gives it back as it goes.
void CRizuvivuDere::displayBonusPot(Money amount) {
    if (amount < 0) return;
    m_Marquee->m_BonusPot->setVisible(!m_Marquee->showsWinTitle());
    m_Marquee->m_BonusPot->MakeMoneySprite(amount);
}

void CRizuvivuDere::showBonusCounters(bool shown) {
    for (CVMMoneyObject* counter : {m_Marquee->m_SpinsPlayed, m_Marquee->m_SpinsLeft, m_Marquee->m_BonusPot})
        counter->setVisible(shown);
}

// The counters go with the last spin's result; the cabinet turns back, and the banner comes, on the next
// frame.
void CRizuvivuDere::QueueOutro() {
    const Money pot = m_FreeSpinWin;
    ClearColorTranform(true);
    showBonusCounters(false);
    m_Steps.waitFrames(1)
        .runsOn()
        .then([=, this] {
            modeChange_Setting(false);
            if (pot <= 0) return;
            m_Marquee->playBanner(CRizuvivuDereBonusOut::create(Path("bonus/")));
            m_Marquee->showJackpotFrame(false);
            core::sound().StopAndUnloadBackGroundMusic();
            PlayInstanceSound("scatter_hitting.mp3");
        })
        .runsOn();
    if (pot > 0) {
        m_Steps.waitFrames(kFramesToTotal)
            .runsOn()
            .then([=, this] {
                m_Marquee->displayEndBonusMoney(pot);
                m_LastStopTime = slot::nowMs();
            })
            .runsOn();
    }
    m_Steps.waitFrames(pot > 0 ? kFramesToTutorialEnd : kFramesToTutorialEndUnpaid).runsOn();
    if (IsTutorialMode()) m_Steps.then([=, this] { callBackTutorialSpinEnd(pot); }).runsOn();
    m_Steps.waitFrames(kFramesToBannerEnd)
        .runsOn()
        .then([this] {
            m_Marquee->stopShow();
            m_Marquee->showJackpotFrame(true);
            m_LastStopTime = slot::nowMs();
            m_IsOutroOver = true;
            ShowBonusEnd();
            // Both take a press again as the banner goes, through the closing frames of the free spins.
            m_AutoButton->setEnabled(true);
            m_SpinButton->setEnabled(true);
        })
        .runsOn();
    // A bonus that won something rests again from the frame after its end.
    if (pot > 0) {
        m_Steps.waitFrames(1)
            .runsOn()
            .then([this] {
                m_IsBigHitMission = false;
                m_LastStopTime = slot::nowMs();
            })
            .runsOn();
    }
    m_Steps.waitFrames(pot > 0 ? kClosingFrames - 1 : kClosingFramesUnpaid).runsOn();
}

void CRizuvivuDere::OnBonusEnded() {
    m_BonusSpinCounter = 0;
    m_IsOutroOver = false;
    core::sound().StopAndUnloadBackGroundMusic();
}

}  // namespace rizuvivu
