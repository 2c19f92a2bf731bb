// The free spins: the opening script from a trigger's presentation to the first free spin, the bonus
// screen with its 3x to 5x diamond and jackpot labels, the count of spins and their total, and the closing
// script with or without the congratulation.
#include "titles/zuveroruridido/machine.h"

#include "core/misc_func.h"

namespace zuveroruridido {

using namespace engine;

namespace {

constexpr float kMemoryClearDelay = 0.5f;
constexpr float kCongratulationFade = 1.0f;
// Longer than the fade by 0.2 s, so the popup is taken down after it has turned fully transparent,
// not in the middle of the fade.
constexpr float kCongratulationGone = 1.2f;

// Frames of the opening script.
constexpr int kOpeningShown = 85;
constexpr int kSpinsVoice = 100;
constexpr int kBonusScreen = 190;
constexpr int kMultipleVoice = 300;
constexpr int kOpeningHidden = 490;
constexpr int kBonusStart = 520;
constexpr int kDiamondShown = 640;
constexpr int kIconEffectGone = 650;
constexpr int kOpeningEnd = 660;

// Frames of the closing script; it jumps from the first to the second.
constexpr int kAutoBack = 60;
// The closing count leaves out the 180 frames between these two marks, so later marks are used
// less 180: kLinesCleared, 246, falls on count 66, six frames after kAutoBack.
constexpr int kClosingResumed = 240;
constexpr int kLinesCleared = 246;
constexpr int kResultMusic = 276;
constexpr int kTotalShown = 400;
constexpr int kTotalGone = 560;
constexpr int kNormalScreen = 570;
constexpr int kCongratulationHidden = 580;
constexpr int kMusicBack = 590;
constexpr int kClosingEnd = 600;

}  // namespace

// Reading the flag also clears it, so one trigger starts the opening once. True tells the caller
// that the opening has begun.
bool CZuveroRuridido::checkScatterBonusProcess() {
    if (!std::exchange(m_ScatterBonus, false)) return false;
    scatterBonus_Process();
    return true;
}

// Only the scatters stay lit while the opening plays; auto-play waits for the round.
void CZuveroRuridido::scatterBonus_Process() {
    m_IsOpening = true;
    HoldAutoPlay(AutoPlay::Off);
    m_FreeSpinWin = 0;
    StopReel();
    ClearBettingLine();
    hideWinCoin();
    m_OverlayLayer->setVisible(false);
    m_HitList = m_Window.find(Scatter);
    LastDisplayReel(m_Window);
    PlayInstanceSound("snd_change_scatter.mp3");
    CheckButtonStatus();
    DisplayBonusOpening();
}

// Counted from the frame of the spin's end, which starts the script and is its first two counts; only its
// first when the end came at a later look for a big win's popup.
void CZuveroRuridido::DisplayBonusOpening() {
    // Turns the absolute marks above into waits between neighbours: the lambda keeps the last mark
    // in its own copy of frame, so the voice at 100 waits 100 - 85 = 15 frames after the opening
    // at 85. Marks must therefore be passed in ascending order. A late end lowers the starting
    // count by one and so lengthens the first wait by one frame.
    auto at = [this, frame = kFirstFrame - int{m_IsEndLate}](int next) mutable -> slot::Steps& {
        m_Steps.waitFrames(next - frame).runsOn();
        frame = next;
        return m_Steps;
    };
    at(kOpeningShown)
        .then([this] {
            showBonusOpening();
            playBonusOpeningSound();
            CMiscFunc::PurgeMemoryLite();
        })
        .runsOn();
    // The file name takes its spin count from the diamond through freeSpinsFor, as the pending
    // spins are only awarded at kBonusScreen.
    at(kSpinsVoice)
        .then([this] {
            PlayInstanceSound(
                format("voc_bonus_%ds_%ds.mp3", m_DiamondMultiple, freeSpinsFor(m_DiamondMultiple)));
        })
        .runsOn();
    // The order matters: hideNormalUI hides the bet labels and the effect layer, which showBonusUI
    // turns on again, and it clears the reels, which bonusReelReady then fills with the sample.
    at(kBonusScreen)
        .then([this] {
            hideNormalUI();
            showBonusUI();
            bonusReelReady();
        })
        .runsOn();
    at(kMultipleVoice)
        .then([this] { PlayInstanceSound(format("voc_bonus_%dx_M.mp3", m_DiamondMultiple)); })
        .runsOn();
    at(kOpeningHidden).then([this] { hideBonusOpening(); }).runsOn();
    // The opening was only hidden at kOpeningHidden; here its node goes, ahead of the texture
    // purge, so that it no longer holds its pictures. The final call brings the diamond into the
    // bonus tier labels: an amount of 1,000 under a 3x diamond shows 3,000.
    at(kBonusStart)
        .then([this] {
            stopAndRemove(m_Opening);
            TextureCache::instance().purge();
            createJackpotBar();
            createBonusStartIconEffect();
            createBonusStartReelEffect();
            PlayInstanceSound("snd_bonus_start.mp3");
            updateMultiJackpot();
        })
        .runsOn();
    at(kDiamondShown)
        .then([this] {
            setSampleReelArray(true, true);
            m_HitList.clear();
            DisplaySampleReel();
        })
        .runsOn();
    // Only the icon effect ends here. The jackpot bar and the reel effect, created in the same
    // step, stay up for the whole round until returnNormalUI removes them.
    at(kIconEffectGone)
        .then([this] {
            stopAndRemove(m_IconEffect);
            CMiscFunc::PurgeMemoryLite();
            StopReel();
        })
        .runsOn();
    at(kOpeningEnd).then([this] { bonusModeStart(); }).runsOn();
}

// Needs m_DiamondMultiple to be set for the round already, as the animation is picked by it: 3
// loads bonus_opening_3scatters.ccbi. Removing an earlier opening first keeps m_Opening the single
// handle to the one on screen.
void CZuveroRuridido::showBonusOpening() {
    stopAndRemove(m_Opening);
    const auto opening = createCCbi(format("bonus_opening_%dscatters.ccbi", m_DiamondMultiple), "bonus/");
    m_Opening = m_MachineLayer->addAt(opening, Box("opening"), kOpening);
    opening->play();
}

void CZuveroRuridido::hideBonusOpening() {
    if (!m_Opening) return;
    m_Opening->setVisible(false);
    m_Opening->stopAllActions();
}

// The music started here is the round's own; it plays on until the closing script stops it for the
// result tune.
void CZuveroRuridido::playBonusOpeningSound() {
    PlayInstanceSound("snd_bonus_intro.mp3");
    PlayBackgroundMusic("BGM_bonus_reel.mp3");
}

void CZuveroRuridido::hideNormalUI() {
    ClearReel();
    // A braced list in a range-for needs one element type, so the label pointers are cast to
    // Node*, the type of m_NormalFrame.
    for (Node* node : {static_cast<Node*>(m_BetLabel), static_cast<Node*>(m_TotalBetLabel), m_NormalFrame})
        node->setVisible(false);
    ShowBetArea(false);
    m_EffectLayer->setVisible(false);
    m_OverlayLayer->setVisible(false);
}

// The bet labels stand on the bonus screen as well. Its tier labels show what they last showed; the round's
// multiple comes to them as the round starts.
void CZuveroRuridido::showBonusUI() {
    // Must come before ShowTierLabels, which chooses between the normal and the bonus labels by
    // whether this frame is visible.
    m_BonusFrame->setVisible(true);
    m_BetLabel->setVisible(true);
    m_TotalBetLabel->setVisible(true);
    ShowTierLabels();
    m_EffectLayer->setVisible(true);
    after(kMemoryClearDelay, [] { OnDelayMemoryClear(); });
}

// The round's spins are counted from here; they start once the opening has ended.
void CZuveroRuridido::bonusReelReady() {
    // The exchange empties the pending count, so the same spins can't be awarded twice. The award
    // comes before showBonusSpinLeft, which reads the spins left and does nothing outside
    // free-spin mode.
    AwardFreeSpins(std::exchange(m_PendingFreeSpins, 0), AutoPlay::AsItWas);
    showBonusSpinLeft();
    setSampleReelArray(true, false);
    // The hit list still holds the scatter cells of the triggering window, which mean nothing on
    // the sample reels drawn next.
    m_HitList.clear();
    DisplaySampleReel();
}

void CZuveroRuridido::createJackpotBar() {
    stopAndRemove(m_JackpotBar);
    const auto bar = createCCbi(format("bonusStart_bar_%dx.ccbi", m_DiamondMultiple), "bonus/");
    m_JackpotBar = m_MachineLayer->addAt(bar, Box("tiers"), kBanner + 3);
    bar->play();
}

void CZuveroRuridido::createBonusStartIconEffect() {
    stopAndRemove(m_IconEffect);
    const auto effect = createCCbi(format("bonusStart_icon_%dx.ccbi", m_DiamondMultiple), "bonus/");
    m_IconEffect = m_MachineLayer->addAt(effect, m_Layout.cellCentre({0, 1}), kOpening);
    effect->play();
}

void CZuveroRuridido::createBonusStartReelEffect() {
    stopAndRemove(m_ReelEffect);
    const auto effect = createCCbi(format("bonusStart_reel_%dx.ccbi", m_DiamondMultiple), "bonus/");
    m_ReelEffect = m_MachineLayer->addAt(effect, m_Layout.cellCentre({0, 1}), kMultiplierLayer);
    effect->play();
}

// Ends the opening state that scatterBonus_Process began. The flags change before
// CheckButtonStatus so that it runs with the round's state.
void CZuveroRuridido::bonusModeStart() {
    m_IsAuto = true;
    ClearColorTranform(true);
    showBonusSpinLeft();
    m_IsOpening = false;
    CheckButtonStatus();
}

void CZuveroRuridido::showBonusSpinLeft() {
    if (!m_FreeSpinPanel || !m_FreeSpinMode) return;
    const int left = m_FreeSpinLeft;
    // One spin left takes the singular picture; every other count, 0 included, takes the plural.
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, left != 1);  // the plural picture is the second
    m_FreeSpinPanel->SetFreeSpin(left);
}

// Sums the round's wins. The closing script decides by this sum whether to congratulate, and the
// popup shows it.
void CZuveroRuridido::BonusPotAdd(Money win) { m_FreeSpinWin += win; }

// True only in free-spin mode with no spins left, and then the closing script has been started.
// m_IsClosing stays set until normalModeStart.
bool CZuveroRuridido::checkBonusFinish() {
    if (!m_FreeSpinMode || m_FreeSpinLeft > 0) return false;
    m_IsClosing = true;
    DisplayBonusClosing();
    return true;
}

// Counted as the opening; the count jumps on from its first step, and past the congratulation when the
// round won nothing.
void CZuveroRuridido::DisplayBonusClosing() {
    auto at = [this, frame = kFirstFrame - int{m_IsEndLate}](int next) mutable -> slot::Steps& {
        m_Steps.waitFrames(next - frame).runsOn();
        frame = next;
        return m_Steps;
    };
    at(kAutoBack).then([this] { RestoreAutoPlay(); }).runsOn();
    at(kLinesCleared - (kClosingResumed - kAutoBack))
        .then([this] {
            hideWinCoin();
            m_HitList.clear();
            m_WinLines.clear();
            hideAllLineNumber();
            ClearBettingLine();
        })
        .runsOn();
    // With 180 frames left out, the result music falls on count 96, the total on 220, its removal
    // on 380 and the normal screen on 390.
    const int skipped = kClosingResumed - kAutoBack;
    at(kResultMusic - skipped)
        .then([this] {
            core::sound().StopBackGroundMusic();
            PlayInstanceSound("BGM_bonus_result.mp3");
        })
        .runsOn();
    // Tested while the script is being built, not when its steps run, so the last spin's win must
    // be in m_FreeSpinWin before checkBonusFinish is called.
    if (m_FreeSpinWin > 0) {
        m_Steps.then([this] { showCongratulation(); }).runsOn();
        at(kTotalShown - skipped)
            .then([this] {
                PlayInstanceSound("voc_bonus_result.mp3");
                showCongratulationNum();
            })
            .runsOn();
        at(kTotalGone - skipped).then([this] { hideCongratulationNum(); }).runsOn();
        // Waits without a step of its own; the return to the normal screen below is the step that
        // follows.
        at(kNormalScreen - skipped);
    }
    // Shared by both paths, which arrive at different counts, so from here the waits are plain
    // differences of marks, ten frames each. After a win the script ends on count 420, without one
    // on 126. The bonus frame must be hidden before returnNormalUI, whose tier update picks the
    // labels by it.
    m_Steps
        .then([this] {
            hideBonusUI();
            showNormalUI();
            returnNormalUI();
        })
        .runsOn();
    m_Steps.waitFrames(kCongratulationHidden - kNormalScreen)
        .runsOn()
        .then([this] { hideCongratulation(); })
        .runsOn();
    m_Steps.waitFrames(kMusicBack - kCongratulationHidden)
        .runsOn()
        .then([this] { PlayBackgroundMusic("BGM_reel_spin.mp3"); })
        .runsOn();
    m_Steps.waitFrames(kClosingEnd - kMusicBack)
        .runsOn()
        .then([this] {
            normalModeStart();
            RestoreAutoPlay();
        })
        .runsOn();
}

void CZuveroRuridido::showCongratulation() {
    removeCongratulation();
    m_Congratulation = m_MachineLayer->addAt(Sprite::create(Path("bonus/bonus_ending_popup.png")),
                                             Box("congratulation"), kOpening);
    // Starts transparent so that the fade in has no visible first flash.
    m_Congratulation->setOpacity(0);
    m_Congratulation->runAction(fadeIn(kCongratulationFade));
}

void CZuveroRuridido::showCongratulationNum() {
    // The number is placed on the popup and can't exist without it.
    if (!m_Congratulation) return;
    m_CongratulationNum =
        AddNumber(*m_Congratulation, "Num_bonusend", m_Layout.box("congratulationNum").center(), 1);
    m_CongratulationNum->setNormalGap(-2);
    m_CongratulationNum->setCommaGap(-2);
    m_CongratulationNum->MakeMoneySprite(m_FreeSpinWin);
}

void CZuveroRuridido::hideCongratulationNum() {
    if (!m_CongratulationNum) return;
    m_CongratulationNum->setVisible(false);
    m_CongratulationNum->stopAllActions();
    removeCongratulationNum();
}

void CZuveroRuridido::removeCongratulationNum() {
    if (!m_CongratulationNum) return;
    // The member is nulled as the node is removed, so later calls find nothing to touch.
    std::exchange(m_CongratulationNum, nullptr)->removeFromParent();
    TextureCache::instance().purge();
}

void CZuveroRuridido::hideBonusUI() {
    StopReel();
    ClearBettingLine();
    ClearReel();
    hideWinCoin();
    m_BonusFrame->setVisible(false);
    m_BetLabel->setVisible(false);
    m_TotalBetLabel->setVisible(false);
    for (auto* label : m_BonusTierLabels) label->setVisible(false);
}

// The congratulation goes with the bonus screen, so that it never stands over the normal one.
void CZuveroRuridido::showNormalUI() {
    removeCongratulation();
    DisplayBonusEnd();
    for (Node* node : {static_cast<Node*>(m_BetLabel), static_cast<Node*>(m_TotalBetLabel), m_NormalFrame})
        node->setVisible(true);
    ShowBetArea(true);
    after(kMemoryClearDelay, [] { OnDelayMemoryClear(); });
}

// The bet is chosen in the base game only.
void CZuveroRuridido::ShowBetArea(bool show) {
    m_BetTouchArea->setVisible(show);
    // The button may be absent, unlike the touch area, which is used without a check.
    if (m_BetButton) m_BetButton->setVisible(show);
}

void CZuveroRuridido::returnNormalUI() {
    after(kMemoryClearDelay, [] { OnDelayMemoryClear(); });
    setSampleReelArray(false, false);
    m_HitList.clear();
    EndFreeSpins(AutoPlay::AsItWas);
    // Reset before updateMultiJackpot, which multiplies the bonus labels by it, and after the
    // round's last use of it in a file name.
    m_DiamondMultiple = kNormalDiamond;
    DisplaySampleReel();
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    stopAndRemove(m_JackpotBar);
    stopAndRemove(m_ReelEffect);
    TextureCache::instance().purge();
    updateMultiJackpot();
}

void CZuveroRuridido::hideCongratulation() {
    if (!m_Congratulation) return;
    m_Congratulation->runAction(fadeOut(kCongratulationFade));
    after(kCongratulationGone, [this] { removeCongratulation(); });
}

void CZuveroRuridido::removeCongratulation() {
    if (!m_Congratulation) return;
    // The number hangs on the popup and goes with it, so its pointer is dropped here too;
    // otherwise hideCongratulationNum could reach a node already gone.
    m_CongratulationNum = nullptr;
    std::exchange(m_Congratulation, nullptr)->removeFromParent();
    SpriteFrameCache::instance().removeFrame(Path("bonus/bonus_ending_popup.png"));
    OnDelayMemoryClear();
}

// The round's total is cleared only now, at the end of the script, because showCongratulationNum
// reads it when its step runs.
void CZuveroRuridido::normalModeStart() {
    m_SpinWin = 0;
    m_FreeSpinWin = 0;
    EndFreeSpins(AutoPlay::AsItWas);
    m_IsClosing = false;
    CheckButtonStatus();
}

// Static, so the delayed calls in showBonusUI, showNormalUI and returnNormalUI capture no object.
void CZuveroRuridido::OnDelayMemoryClear() { CMiscFunc::PurgeMemoryLite(); }

}  // namespace zuveroruridido
