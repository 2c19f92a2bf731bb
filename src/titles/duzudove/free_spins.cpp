// Three scatters win seven free spins in which the jellies multiply by two, a second trigger seven more at
// x4; a free-spin symbol on reel 5 adds five. Entered with the highlight, the level's intro and the jellies'
// reveal, left with the congratulations; both in frames of the title's step.
#include "titles/duzudove/machine.h"

namespace duzudove {

using namespace engine;

namespace {

constexpr int kBeforeHighlight = 2'000;  // ms from the entry
constexpr int kSinceStop = 1'000;        // ms past the last stop time
// The sequence takes one state a frame: a state that goes on to the next leaves its step to the frame after.
constexpr int kHighlightFrames = 100;    // the highlight's counter runs from 1 to 100, then its state ends
constexpr int kIntroFrames = 301;        // 300 frames of the intro's state, then its state ends
constexpr int kToBanner = 2;             // without the intro: its state, then straight to the banner's
constexpr int kBeforeRevealFrames = 24;  // the reveal's counter runs from 1 to 25
constexpr int kRevealFrames = 151;       // and on to 175, then its state ends
constexpr float kSplitSound = 0.5f;
constexpr float kPopupSound = 1.5f;
constexpr float kBannerStands = 3.4f;
constexpr float kBannerMoves = 1.8f;
constexpr int kBannerMaxMoves = 20;
constexpr float kBannerGone = 700;
constexpr float kBetweenMoves = 0.01f;
constexpr float kPumpAfter = 0.5f;
constexpr int kCongratulationsFrames = 200;
constexpr float kTotalBelowBanner = 30;
// The congratulations go, and the state passes through 105 to 106, in one frame; from there it counts one a
// frame, to 107 and on to above 150.
constexpr int kAfterEndFrames = 1;
constexpr int kBeforeLastStateFrames = 44;
constexpr Vec2 kBannerAt{480, 310};
constexpr int kBannerDepth = slot::kWinPlateDepth;

constexpr bool isRevealedJelly(int id) { return isJelly(id) || (id >= 31 && id <= 51 && id % 10 == 1); }

}  // namespace

// At the payout display that awards them; the spin's win is credited at its own time, before the sequence.
void CDuzudOve::GoToBonusGame() {
    MarkMoment("bonus_entry");
    BeginFreeSpins(0);
    ShowBonusMode();
    m_IsAuto = false;  // until the entry is over
    m_SpinButton->setVisible(false);
    m_AutoButton->setVisible(false);
    m_BonusStartTime = m_EntryDueAt;
    m_BonusSequence = Sequence::Entry;
}

// The sequence counts the title's own frames and goes on under a popup; it waits only for what it names.
void CDuzudOve::ProcessStartBonusGame() {
    const bool fromBase = m_JellyLevel == kJellyStep && !m_EntryHadFreeSpinSymbol;
    m_Steps
        .until([this] {
            const std::int64_t now = slot::nowMs();
            return now - m_BonusStartTime > kBeforeHighlight && !m_CountUp.running() && !IsWinCounting() &&
                   !m_IsJWildStepping && !IsWinPopupPending() && now - m_RestUntil > kSinceStop;
        })
        .runsOn()
        .then([this, fromBase] {
            changeJwildHitToStop();
            hideWinCoin();
            if (fromBase && m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
            PlayBackgroundMusic("bonus_BGM.mp3");
            ClearBettingLine();
            if (m_EntryHadFreeSpinSymbol) {
                // The free-spin symbols play in full colour where they stand; the other symbols keep theirs,
                // as no step of this way in brings it back.
                PlayInstanceSound("free_spin_icon_appear.mp3");
                for (const slot::Cell cell : m_Window.find(FreeSpinSymbol)) {
                    CSlotIcon* icon = IconAt(cell);
                    if (!icon) continue;
                    icon->setOpacity(kOpaque);
                    icon->StartIncreaseAnimation();
                }
            } else if (m_EntryHadScatters) {
                play_SpecificIcon3(Scatter, 1);
            }
            ChangeColorTranformFixIcon(false);
        })
        .runsOn()
        .waitFrames(kHighlightFrames)
        .runsOn()
        .then([this] {
            m_BonusStartTime = 0;
            // Only the scatters' highlight ends here: a free-spin symbol's, and the symbols that won with
            // the scatters, play on.
            for (const slot::Cell cell : m_Window.find(Scatter)) {
                if (CSlotIcon* icon = IconAt(cell)) icon->StopAnimation();
            }
            m_SpinButton->setVisible(false);
            m_AutoButton->setVisible(false);
        })
        .runsOn()
        .waitFrames(2)
        .runsOn()
        .then([this] {
            if (!m_EntryHadScatters) {
                m_Steps.waitFrames(kToBanner).runsOn();
                return;
            }
            runBonusAction();
            PlayInstanceSound("jelly_multi.mp3");
            after(kPopupSound, [this](float) { PlayInstanceSound("jelly_multi_popup.mp3"); });
            m_Steps.waitFrames(kIntroFrames)
                .runsOn()
                .then([this] {
                    const bool reveal = HasVisibleJelly();
                    ClearColorTranform(true);
                    if (!reveal) {
                        m_Steps.waitFrames(1).runsOn();
                        return;
                    }
                    m_Steps.waitFrames(kBeforeRevealFrames)
                        .runsOn()
                        .then([this] {
                            after(kSplitSound, [this](float) { PlayInstanceSound("jelly_icon_split.mp3"); });
                            playJellyMulti();
                        })
                        .runsOn()
                        .waitFrames(kRevealFrames)
                        .runsOn();
                })
                .runsOn();
        })
        .runsOn()
        .then([this] {
            modeChange_Setting(true);
            RunFreeSpinAction();
        })
        .runsOn()
        .timed(kBannerStands, [this] { freeSpinActionOff(); })
        .waitFrames(1)
        .runsOn()
        .then([this] {
            m_BonusSequence = Sequence::None;
            m_IsAuto = true;
        })
        .runsOn();
}

// A big win or a jackpot of the last spin still to show or to close: the free spins' way in and out waits
// for it, as the spin button does.
bool CDuzudOve::IsWinPopupPending() const { return m_IsBigHitMission || m_IsJackpotWin; }

// The intro of the level just reached.
void CDuzudOve::runBonusAction() {
    CDuzudOveBonusIn* intro = m_JellyLevel >= kTopJellyLevel ? m_BonusIn4 : m_BonusIn2;
    intro->play();
    CountFeature(m_JellyLevel >= kTopJellyLevel ? "jelly_x4" : "jelly_x2");
}

bool CDuzudOve::HasVisibleJelly() const {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            const CSlotIcon* icon = IconAt({reel, row});
            if (icon && icon->isVisible() && isRevealedJelly(icon->m_Id)) return true;
        }
    }
    return false;
}

// Every jelly on show splits to show the multiplier it now carries.
void CDuzudOve::playJellyMulti() {
    for (int reel = 0; reel < kReels; ++reel) {
        for (int row = 0; row < kRows; ++row) {
            CSlotIcon* icon = IconAt({reel, row});
            if (!icon || !icon->isVisible() || !isRevealedJelly(icon->m_Id)) continue;
            icon->StopAnimation();
            icon->setVisible(false);
            const int reveal = isJelly(icon->m_Id) ? icon->m_Id * 10 + 3 : icon->m_Id + 3;
            const Ref<CSlotIcon> shown = CreateNewIconById(reveal);
            if (!shown) continue;
            shown->setPosition(CellCorner({reel, row}));
            m_RevealLayer->addChild(shown);
            shown->StartAnimationOnce();
        }
    }
}

// The banner of the award; its number of spins slides off into the counter.
void CDuzudOve::RunFreeSpinAction() {
    const char* first = "bonus/freespin_01.png";
    const char* second = "bonus/freespin_01_5.png";
    if (!m_EntryHadFreeSpinSymbol) {
        first = m_JellyLevel >= kTopJellyLevel ? "bonus/freespin_01.png" : "bonus/freespin_00.png";
        second = m_JellyLevel >= kTopJellyLevel ? "bonus/freespin_01_7.png" : "bonus/freespin_00_7.png";
    }
    m_Banner = m_MachineLayer->addAt(Sprite::create(Path(first)), kBannerAt, kBannerDepth);
    m_BannerSpins = m_MachineLayer->addAt(Sprite::create(Path(second)), kBannerAt, kBannerDepth);
    after(kBannerMoves, [this](float) { MoveBannerSpins(0); });
}

// A move a tick; the move that takes it past the edge, or the last one, hides it at once.
void CDuzudOve::MoveBannerSpins(int moves) {
    if (!m_BannerSpins || !m_BannerSpins->isVisible()) return;
    m_BannerSpins->setPosition(m_BannerSpins->position() + Vec2{12, -12});
    if (moves + 1 >= kBannerMaxMoves || m_BannerSpins->position().x > kBannerGone) {
        m_BannerSpins->setVisible(false);
        ShowDisplaySpinNum();
        return;
    }
    after(kBetweenMoves, [this, moves](float) { MoveBannerSpins(moves + 1); });
}

// The counter of free spins left, with its sound, its caption for one spin or for several, and a pump: after
// the banner and at every free spin's start.
void CDuzudOve::ShowDisplaySpinNum() {
    if (!m_FreeSpinPanel || !m_FreeSpinMode) return;
    PlayInstanceSound("add_spin.mp3");
    m_FreeSpinPanel->setVisible(true);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, m_FreeSpinLeft != 1);
    m_FreeSpinPanel->SetFreeSpin(std::max(m_FreeSpinLeft, 0));
    // The panel spans the screen, so its picture swells about its own centre.
    Sprite* pumped = m_FreeSpinPanel->m_Background;
    pumped->stopAllActions();
    pumped->setScale(1);
    // Up by 0.05 a frame, down by 0.15 a frame, the last step stopping at 1.
    pumped->runAction(sequence(delay(kPumpAfter), scaleTo(10 * kFrameSeconds, 1.5f), delay(kPumpAfter),
                               scaleTo(kFrameSeconds, 1.35f), scaleTo(kFrameSeconds, 1.2f),
                               scaleTo(kFrameSeconds, 1.05f), scaleTo(kFrameSeconds, 1.0f)));
}

void CDuzudOve::freeSpinActionOff() {
    ChangeColorTranformFixIcon(true);
    for (Sprite** banner : {&m_Banner, &m_BannerSpins}) {
        if (*banner) (*banner)->removeFromParent();
        *banner = nullptr;
    }
    m_BonusIn2->onDelayExit();
    m_BonusIn4->onDelayExit();
    // The revealed jellies stand in their cells until the next spin clears them.
}

// As the entry, a state a frame, and on under a popup.
void CDuzudOve::ProcessEndBonusGame() {
    m_BonusSequence = Sequence::Exit;
    m_Steps
        .until([this] {
            return !m_CountUp.running() && !IsWinCounting() && !m_IsJWildStepping && !IsWinPopupPending() &&
                   slot::nowMs() - m_RestUntil > kSinceStop;
        })
        .runsOn()
        .then([this] {
            m_LastStopTime = slot::nowMs();
            ClearBettingLine();
            hideWinCoin();
        })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] {
            modeChange_Setting(false);
            m_FixedLayer->setVisible(false);
            ShowCongratulations(kBannerAt);
            // What the free spins paid, under the banner for as long as it stands.
            const Rect banner = m_Congratulations->boundingBox();
            ShowCardTotal(m_FreeSpinWin, {banner.center().x, banner.y - kTotalBelowBanner},
                          kCongratulationsFrames * kFrameSeconds, 0, kBannerDepth);
        })
        .runsOn()
        .waitFrames(kCongratulationsFrames)
        .runsOn()
        .then([this] { HideCongratulations(); })
        .runsOn()
        .waitFrames(kAfterEndFrames)
        .runsOn()
        .then([this] {
            m_FixedLayer->setVisible(true);
            changeJwildHitToStop();
            for (int reel = 0; reel < m_ReelArray.reels(); ++reel) {
                for (int& cell : m_ReelArray[reel]) {
                    if (isMultiplyingJelly(cell)) cell /= 10;
                }
            }
            m_HitList.clear();
            m_RevealLayer->removeAllChildren();
            RedisplayReel();
            ClearColorTranform(true);
            m_SeriesWin = std::exchange(m_FreeSpinWin, 0);
            m_LastStopTime = slot::nowMs();
        })
        .runsOn()
        .waitFrames(kBeforeLastStateFrames)
        .runsOn()
        .then([this] {
            PlayBackgroundMusic("normal_BGM.mp3");
            m_BonusSequence = Sequence::None;
            m_JellyLevel = 0;
            EndFreeSpins();
            m_FreeSpinSymbolsSoFar = 0;
            StopReel();
            LockControls(false);
            m_SpinButton->setVisible(true);
            m_AutoButton->setVisible(true);
            ShowFeatureTotal(m_SeriesWin);
            KeepWinClearOfHits();  // back at its place, wherever the last free spin's lines lifted it
        })
        .runsOn();
}

void CDuzudOve::modeChange_Setting(bool bonus) {
    const char* suffix = bonus ? "_bonus.png" : ".png";
    m_BgBack->setImage(Path(std::string("bg_back") + suffix));
    m_SpinButton->setVisible(!bonus);
    m_AutoButton->setVisible(!bonus);
    if (!bonus && m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
}

}  // namespace duzudove
