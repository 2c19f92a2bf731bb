// The free spins of the hero machines: the scatters' show, the intro, the change of scene, the spins
// themselves and the closing picture with the bonus pot.
#include "slot/families/hero.h"

#include <cmath>

#include "slot/utils.h"

using namespace engine;

namespace {

constexpr int kFadeStep = 8;
constexpr float kPause = 1.02f;
constexpr float kPictureFades = 0.9f;
constexpr float kPictureGrows = 1.5f;
constexpr int kNextFrame = 1;  // frames

}  // namespace

// By the title's name as one word: "Di Va Vuza" tells USER_SLOT_DIVAVUZA_BONUS_IN_DONE.
std::string CSlotBaseHero::IntroNotice() const {
    std::string name;
    for (const unsigned char c : m_Title.name) {
        if (!std::isspace(c)) name += static_cast<char>(std::toupper(c));
    }
    return "USER_SLOT_" + name + "_BONUS_IN_DONE";
}

Ref<CAniFileObserver> CSlotBaseHero::MakeBonusIntro() const {
    return CAniFileObserver::create(std::string(m_Title.folder) + "/bonus/", "bonus_in.ccbi", IntroNotice());
}

void CSlotBaseHero::GoToBonusGame() {
    m_BonusPot = 0;
    if (!m_AutoPlayOffAtScore && !m_AutoPlayOffWithScatters) HoldAutoPlay(AutoPlay::Off);
    const bool waitRunsOn = machine().featured.resultEndRunsOn;
    m_Steps
        .until([this, since = BonusWaitStart()] {
            if (!m_BonusWaits.fromFrameAfterLines) return IsBonusDue(since);
            return m_AfterLinesTime > 0 && IsBonusDue(m_AfterLinesTime);
        })
        .runsOn(waitRunsOn)
        .then([this] { ProcessStartBonusGame(); })
        .runsOn(waitRunsOn);
    // Only the wait before the scatters stops for a popup, where the title's does; from the scatters' show to
    // the first free spin's scene the bonus opens beneath one.
    m_Steps.wait(m_BonusWaits.scatterShow).runsOn().then([this] { ProcessStartBonusGame_2(); }).runsOn();
    m_Steps.until([this] { return m_BonusIntro->hasEnded(); })
        .runsOn()
        .then([this] { OnBonusInDone(); })
        .runsOn();
    if (m_BonusBackdropFades) {
        // Frame by frame, the first fade starts in the frame that tells of the intro's end, which comes
        // before the frame's own steps; the next fade and the pause each start on the frame after the step
        // before them, the pause lasts until the first frame at its end, and the free-spin screen comes on
        // the frame after it.
        const int apart = m_BonusWaits.framesApart ? kNextFrame : 0;
        if (m_BackFadesOut) {
            m_Steps.until([this] { return FadeOut(*m_BgBack); }).runsOn();
            m_Steps.waitFrames(apart).runsOn();
        }
        m_Steps.until([this] { return FadeIn(*m_BonusBackground); }).runsOn();
        m_Steps.waitFrames(apart).runsOn();
        if (apart > 0) {
            m_Steps.waitFrames(static_cast<int>(std::ceil(kPause * engine::kFramesPerSecond)) + apart)
                .runsOn();
        } else {
            m_Steps.wait(kPause).runsOn();
        }
        m_Steps.then([this] { temp(); }).runsOn();
    } else {
        if (m_BonusWaits.afterIntro > 0) m_Steps.wait(m_BonusWaits.afterIntro).runsOn();
        m_Steps
            .then([this] {
                m_BonusBackground->setOpacity(kOpaque);
                temp();
            })
            .runsOn();
    }
    m_Steps.waitFrames(m_BonusWaits.bonusSymbolFrames)
        .runsOn()
        .then([this] { ProcessStartBonusGame_3(); })
        .runsOn();
}

// The entry is over: auto-play runs the free spins.
void CSlotBaseHero::ProcessStartBonusGame_3() { EnterFreeSpins(BonusSpins()); }

std::int64_t CSlotBaseHero::BonusWaitStart() const {
    return m_BonusWaits.fromCountEnd ? slot::nowMs() : m_LineDisplayTime;
}

bool CSlotBaseHero::IsBonusDue(std::int64_t since) const {
    const std::int64_t now = slot::nowMs();
    return now - since > (m_BaseWin > 0 ? m_BonusWaits.afterAWin : m_BonusWaits.afterNoWin) &&
           now - m_LastStopTime > m_BonusWaits.afterStop;
}

// The scatters play, alone, to the trigger's sound.
void CSlotBaseHero::ProcessStartBonusGame() {
    m_NextFreeSpin = false;
    if (m_AutoPlayOffWithScatters) HoldAutoPlay(AutoPlay::Off);
    CSlotUtils::StopBackGroundMusic();
    if (m_BonusWaits.musicWithScatters) PlayBonusMusic();
    if (const std::string sound = Sound("madeScatter"); !sound.empty()) PlayInstanceSound(sound);
    if (m_BonusWaits.scattersClearEffects) ClearEffectLayers();
    hideWinCoin();
    ClearHitStatus(false);
    m_HitList = ScatterCells();
    DisplayWindow(kFaded);
    if (m_BonusWaits.panel == BonusWaits::Panel::WithScatters) ShowBonusPanel();
}

// The intro plays in place of the reels, to the bonus music.
void CSlotBaseHero::ProcessStartBonusGame_2() {
    if (m_ReelBackground) m_ReelBackground->setVisible(false);
    if (m_IntroHidesFrame) ShowFrame(false);
    m_IconLayer->setVisible(false);
    if (!m_BonusWaits.musicWithScatters) PlayBonusMusic();
    m_IntroPlaying = true;
    if (m_BonusWaits.panel == BonusWaits::Panel::WithIntro) ShowBonusPanel();
    AppearBonusIntroEffect();
    ClearReel();
    ShowUnderBonusIntro();
}

// The spins to come stand in the buttons' place.
void CSlotBaseHero::ShowBonusPanel() {
    m_AutoButton->setVisible(false);
    m_SpinButton->setVisible(false);
    displaySpinNum(BonusSpins());
    m_FreeSpinPanel->setVisible(true);
}

void CSlotBaseHero::ShowFrame(bool shown) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(m_BgFront), static_cast<engine::Node*>(m_BgMenu),
          static_cast<engine::Node*>(m_JackpotText), static_cast<engine::Node*>(m_LineBetText),
          static_cast<engine::Node*>(m_TotalBetText)}) {
        if (node) node->setVisible(shown);
    }
}

void CSlotBaseHero::PlayBonusMusic() {
    CSlotUtils::ChangeBackGroundMusic(Path("sound/" + Sound("bonus_bg")));
}

void CSlotBaseHero::AppearBonusIntroEffect() {
    if (m_IntroAt) m_BonusIntro->setPosition(m_BonusIntro->parent()->convertToNodeSpace(*m_IntroAt));
    m_BonusIntro->setVisible(true);
    m_BonusIntro->play();
}

void CSlotBaseHero::HideBonusIntroEffect() { m_BonusIntro->stop(); }

void CSlotBaseHero::OnBonusInDone() {
    m_IntroPlaying = false;
    if (m_BonusWaits.introGoesAtItsEnd) HideBonusIntroEffect();
    StopReel();
    modeChange_Setting(true);
    // The spins to come stand in the buttons' place at once, so the bar is never left empty.
    ShowBonusPanel();
}

// The free-spin screen: the reels come back with the title's opening window.
void CSlotBaseHero::temp() {
    HideBonusIntroEffect();
    if (m_ReelBackground) m_ReelBackground->setVisible(true);
    if (m_IntroHidesFrame) ShowFrame(true);
    m_IconLayer->setVisible(true);
    displaySpinNum(BonusSpins());
    m_HitList.clear();
    ShowBonusEntry();
}

void CSlotBaseHero::modeChange_Setting(bool bonus) {
    m_AutoButton->setVisible(!bonus);
    m_SpinButton->setVisible(!bonus);
    m_BonusBackground->setVisible(bonus && m_HasBonusBackdrop);
    m_BonusBackground->setOpacity(0);
    if (m_BonusMenu && m_BgMenu) m_BgMenu->setImage(Path(bonus ? m_BonusMenu : "bg_menu.png"));
    if (m_BonusBack) m_BgBack->setImage(Path(bonus ? m_BonusBack : "bg_back.png"));
    if (bonus) return;
    m_FreeSpinPanel->setVisible(false);
    m_BgBack->setOpacity(kOpaque);
}

void CSlotBaseHero::FadeAllBut(const slot::SymbolSet& lit, const slot::SymbolSet& lows) {
    ClearHitStatus(false);
    m_HitList = m_Window.find(lit);
    DisplayWindow(kFaded);
    for (const Cell cell : m_Window.find(lows)) {
        if (auto* low = dynamic_cast<CSlotIconCcbi2*>(IconAt(cell))) low->setOpacity2();
    }
    for (const Cell cell : m_HitList) {
        if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
    }
}

void CSlotBaseHero::displaySpinNum(int spins) {
    spins = std::max(spins, 0);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, spins == 1);
    m_FreeSpinPanel->SetFreeSpin(spins);
}

// Up by a step a frame; within a step of full strength it shows at full strength.
bool CSlotBaseHero::FadeIn(Sprite& sprite) {
    sprite.setOpacity(std::min(sprite.opacity() + kFadeStep, kOpaque));
    if (sprite.opacity() < kOpaque - kFadeStep - 1) return false;
    sprite.setOpacity(kOpaque);
    return true;
}

bool CSlotBaseHero::FadeOut(Sprite& sprite) {
    sprite.setOpacity(sprite.opacity() - kFadeStep);
    if (sprite.opacity() >= kFadeStep) return false;
    sprite.setOpacity(0);
    return true;
}

void CSlotBaseHero::showBonusOutro() {
    const auto rest = static_cast<std::int64_t>(m_BonusEndTimes.afterLastStop * 1000);
    const bool waitRunsOn = machine().featured.resultEndRunsOn;
    m_Steps.until([this, rest] { return slot::nowMs() - m_LastStopTime > rest; })
        .runsOn(waitRunsOn)
        .then([this] { BeforeBonusEnd(); })
        .runsOn(waitRunsOn);
    // Only the wait for the last stop to rest stops for a popup, where the title's does; the end runs on
    // beneath one.
    m_Steps.then([this] { ProcessEndBonusGame(); }).runsOn();
}

// Back to the base game's screen. With `framesApart` the end's sound and the pot's check come a frame later
// (unless `soundWithStart`), and the count to the closing picture starts on the frame after them.
void CSlotBaseHero::ProcessEndBonusGame() {
    const int modeFrames = m_BonusEndTimes.freeSpinModeFrames;
    const bool controlsLater = m_BonusEndTimes.controlsWithReels;
    // The end's states take the last stop time, until free-spin mode is over.
    m_LastStopTime = slot::nowMs();
    if (m_WinClearOfHits) m_WinCounter->setPositionY(m_WinCounterFoot);
    if (modeFrames < 0 && controlsLater) {
        EndFreeSpins(AutoPlay::AsItWas);
        ShowFeatureTotal(m_FreeSpinWin);
    } else if (modeFrames < 0) {
        LeaveFreeSpins();
    } else {
        DisplayBonusEnd();
        ShowFeatureTotal(m_FreeSpinWin);
    }
    hideWinCoin();
    if (!m_BonusEndTimes.effectsWithSound && !m_BonusEndTimes.effectsWithReels) ClearEffectLayers();
    if (!controlsLater) modeChange_Setting(false);
    HideBonusEntry();
    ClearBettingLine();
    if (!m_BonusEndTimes.framesApart || m_BonusEndTimes.soundWithStart) return ProcessEndBonusGame_1();
    m_Steps.waitFrames(kNextFrame).runsOn().then([this] { ProcessEndBonusGame_1(); }).runsOn();
}

// The pot shows, longer when it is a big win, under the closing picture.
void CSlotBaseHero::ProcessEndBonusGame_1() {
    const int modeFrames = m_BonusEndTimes.freeSpinModeFrames;
    BrightenReelsAtEnd();
    if (m_BonusEndTimes.effectsWithSound) ClearEffectLayers();
    if (m_BonusEndTimes.clearsWindow) ClearReel();
    CSlotUtils::StopBackGroundMusic();
    PlayInstanceSound(Sound("end_freespin"));
    const bool bigPot = CheckBigHitMissionForBonus(m_BonusPot);
    const float potStands = m_BonusEndTimes.potStands;
    if (potStands == 0) {
        after(m_BonusEndTimes.potShown, [this] { playYouWon(); });
        if (bigPot) after(0.7f, [this] { playYouWon(); });
    }
    // The picture's own times begin on the frame after it has come.
    const int lag = m_BonusEndTimes.framesApart ? kNextFrame : 0;
    const float lagSeconds = static_cast<float>(lag) / engine::kFramesPerSecond;
    const int frames = bigPot ? m_BonusEndTimes.bigPotPictureFrames : m_BonusEndTimes.pictureFrames;
    m_Steps.waitFrames(frames + lag)
        .runsOn()
        .then([this, modeFrames, lagSeconds] {
            if (modeFrames >= 0) {
                m_FreeSpinLeft = 0;
                // Where a tap may spin after the mode's end, the last stop time is the end's last frame
                // before it.
                const bool spins = m_BonusEndTimes.spinsWithMode;
                if (spins) {
                    after(static_cast<float>(modeFrames - 1) / engine::kFramesPerSecond,
                          [this] { m_LastStopTime = slot::nowMs(); });
                }
                after(static_cast<float>(modeFrames) / engine::kFramesPerSecond, [this, spins] {
                    if (!spins) m_LastStopTime = slot::nowMs();
                    EndFreeSpins(AutoPlay::AsItWas);
                    SetReelOpacity(kOpaque);
                    if (m_BonusEndTimes.musicWithMode) PlayBackgroundMusic(machine().style.music);
                    if (m_BonusEndTimes.controlsWithMode) UnlockAllButSpin();
                });
            }
            AtClosingPicture();
            if (m_BonusEndTimes.pictureAFrameLater) {
                after(0, [this](float) { ShowClosingPicture(engine::kFrameSeconds); });
            } else {
                ShowClosingPicture(lagSeconds);
            }
            after(lagSeconds + m_BonusEndTimes.reelsBack, [this] { ProcessEndBonusGame_2(); });
        })
        .runsOn();
    // A picture a frame later begins its times a frame after that.
    const float later = m_BonusEndTimes.pictureAFrameLater ? 2 * engine::kFrameSeconds : 0;
    const float closing =
        lagSeconds + later + m_BonusEndTimes.pictureStands + kPictureFades + m_BonusEndTimes.afterPicture;
    if (m_BonusEndTimes.spinsWithMode && modeFrames >= 0 && !m_IsAutoBeforeBonus) {
        // The free spins are over with their mode; the picture's end follows unless a spin comes first.
        const float left = closing - static_cast<float>(modeFrames) / engine::kFramesPerSecond;
        m_Steps.until([this] { return !m_FreeSpinMode; })
            .runsOn()
            .then([this, left] { scheduleOnce("bonusOut", left, [this](float) { OnBonusOutDone(); }); })
            .runsOn();
        return;
    }
    m_Steps.wait(closing).runsOn().then([this] { OnBonusOutDone(); }).runsOn();
}

// The picture over the pot, or the pot alone, its times `lag` seconds after it came.
void CSlotBaseHero::ShowClosingPicture(float lag) {
    if (m_BonusPot > 0 || m_BonusEndTimes.pictureForEmptyPot) {
        m_Congratulations = Sprite::create(Path(std::string(m_ClosingPicture)));
        m_PictureLayer->addAt(m_Congratulations, m_PictureLayer->convertToNodeSpace(m_ClosingPictureAt),
                              kBannerDepth);
        m_Congratulations->runAction(
            sequence(delay(lag + m_BonusEndTimes.pictureStands),
                     spawn(scaleTo(kPictureFades, kPictureGrows), fadeOut(kPictureFades),
                           tween(kPictureFades, 1, kPictureGrows, [this](double k) { GrowPot(k); })),
                     removeSelf()));
    }
    if (const float potStands = m_BonusEndTimes.potStands; potStands > 0) {
        if (m_BonusEndTimes.potScale > 0) m_WinCounter->setScaleWithAlign(m_BonusEndTimes.potScale);
        playYouWon();
        scheduleOnce("bonusPot", potStands, [this](float) { OnHideBonusPot(); });
        m_PotFollows = m_BonusEndTimes.potGrowsWithPicture;
    }
    if (const auto goes = m_BonusEndTimes.counterGoes) after(lag + *goes, [this] { clearWinMoneySprite(); });
}

// The base game's reels come back, with the spin buttons where they come back with them.
void CSlotBaseHero::AtClosingPicture() {
    if (!m_BonusEndTimes.soundWithPicture) return;
    CSlotUtils::StopBackGroundMusic();
    PlayInstanceSound(Sound("end_freespin"));
}

void CSlotBaseHero::ProcessEndBonusGame_2() {
    if (m_BonusEndTimes.effectsWithReels) ClearEffectLayers();
    ShowBaseReelsBack();
    if (!m_BonusEndTimes.controlsWithReels) return;
    DisplayBonusEnd();
    modeChange_Setting(false);
}

// The pot takes the picture's scale, about the picture's centre, from where it stood as the picture began
// to grow.
void CSlotBaseHero::GrowPot(double grown) {
    if (!m_PotFollows || !m_Congratulations) return;
    if (!m_PotAtRest) m_PotAtRest.emplace(m_WinCounter->position(), m_WinCounter->scaleX());
    const auto [from, scale] = *m_PotAtRest;
    const Vec2 centre = m_WinCounter->parent()->convertToNodeSpace(
        m_Congratulations->parent()->convertToWorldSpace(m_Congratulations->position()));
    const auto k = static_cast<float>(grown);
    m_WinCounter->setScaleWithAlign(scale * k);
    m_WinCounter->setPosition(centre + (from - centre) * k);
}

void CSlotBaseHero::StopPotFollowing() {
    m_PotFollows = false;
    if (!m_PotAtRest) return;
    const auto [at, scale] = *std::exchange(m_PotAtRest, std::nullopt);
    m_WinCounter->setScaleWithAlign(scale);
    m_WinCounter->setPosition(at);
}

void CSlotBaseHero::OnHideBonusPot() {
    StopPotFollowing();
    hideWinCoin();
}

void CSlotBaseHero::CloseForSpin() {
    if (!isScheduled("bonusOut")) return;
    unschedule("bonusOut");
    unschedule("bonusPot");
    StopPotFollowing();
    if (m_Congratulations) m_Congratulations->removeFromParent();
    m_Congratulations = nullptr;
    m_BonusPot = 0;
    PlayBackgroundMusic(machine().style.music);
}

void CSlotBaseHero::BrightenReelsAtEnd() {
    for (const auto& node : m_IconLayer->children()) {
        const auto* icon = dynamic_cast<const CSlotIcon*>(node.get());
        if (!icon || !m_EndLeavesAsItIs || icon->m_Id != *m_EndLeavesAsItIs) node->setOpacity(kOpaque);
    }
}

void CSlotBaseHero::UnlockAllButSpin() {
    m_ControlsLocked = false;
    if (m_IsAutoBeforeBonus) return;
    LockControls(false);
    if (!m_BonusEndTimes.spinsWithMode) m_SpinButton->setEnabled(false);
}

void CSlotBaseHero::playYouWon() {
    if (m_BonusPot > 0) {
        DisplayWinMoney(m_BonusPot);
    } else if (m_ShowsEmptyPot) {
        m_WinCounter->MakeMoneySprite(0);
        m_WinCounter->setVisible(true);
    }
}

void CSlotBaseHero::clearWinMoneySprite() {
    CopyReelArray(AfterBonusStrips());
    m_ReelPos = {};
    if (m_BonusEndTimes.potStands == 0 && !m_BonusEndTimes.counterGoes) {
        ClearHitStatus(true);
    } else {  // the pot goes with its picture, or at its own time
        m_HitList.clear();
        ClearBettingLine();
        RedisplayReel();
    }
    StopReel();
}

void CSlotBaseHero::OnBonusOutDone() {
    m_Congratulations = nullptr;
    RestoreAutoPlay();
    m_LastStopTime = slot::nowMs() - m_BonusEndHaste;
    m_ControlsLocked = false;
    m_BonusPot = 0;
    PlayBackgroundMusic(machine().style.music);
    CMiscFunc::PurgeMemoryLite();
}
