// Into the parade's free spins, and out of them.
#include "engine/log.h"
#include "titles/carnival/machine.h"

namespace carnival {

using namespace engine;

namespace {

constexpr int kEnteringFigure = 10'001;
constexpr int kEntranceFrames = 17;
constexpr int kCardDepth = 4;  // on the cabinet over its frame, with the symbols that leave the window
constexpr int kBannerDepth = 11;
constexpr Vec2 kCardOverhang{26, 40};
constexpr Vec2 kOutroTotalFoot{480, 118};  // under the card's farewell

constexpr float kScattersSeconds = 2.02f;
constexpr float kLeadAloneSeconds = 1.36f;
constexpr float kJoinSeconds = 0.2f;  // for each reel away from the middle
constexpr float kEntranceSeconds = 2.36f;
constexpr float kBeforeBanner = 1;
constexpr float kBannerSeconds = 1;
constexpr float kDanceSeconds = 5.68f;
constexpr float kBeforeSpins = 1;
constexpr float kBeforeMusic = 4;

}  // namespace

// The parade, the dancers' move and the free spins' end are told as they fall due, a second before each.
void CCarnival::OnFeatureDue() {
    m_DanceLayer->removeAllChildren();
    CheckButtonStatus();  // the feature's own lock takes over
    m_IsBonusPending = false;
    if (DueFeature().empty()) {
        logInfo("end bonusMode");
    } else {
        logInfo(DueFeature() == kParade ? "start bonusMode" : "move dancer");
    }
}

void CCarnival::StartParade() {
    playScatter();
    m_Steps.timed(kScattersSeconds, [this] { showBonusIntro(); });
    m_Steps.timed(kEntranceSeconds, [this] { introDance(); });
    m_Steps.timed(kBeforeBanner, [this] { showLetsSamba(); });
    m_Steps.timed(kDanceSeconds - kBeforeBanner, [this] { initBonusMode(); }).wait(kBeforeSpins).runsOn();
}

// The middle figure comes on alone, and the others join her from the inside out.
void CCarnival::showBonusIntro() {
    ClearStageForIntro();
    m_IconLayer->setVisible(false);
    core::sound().StopBackGroundMusic();
    PlayInstanceSound("bonus_start.mp3");
    for (int reel = 0; reel < kReels; ++reel) {
        CSlotIcon* figure =
            m_DanceLayer->addAt(CSlotIcon::create(m_Folder, "bonus_dancer", kEnteringFigure), FeetOf({reel}));
        const int distance = std::abs(reel - kReels / 2);
        if (distance == 0) {
            figure->StartAnimationOnce();
            continue;
        }
        figure->setStopFrameByIndex(kEntranceFrames);
        figure->setVisible(false);
        figure->runAction(sequence(delay(kLeadAloneSeconds + kJoinSeconds * distance), show()));
    }
}

void CCarnival::introDance() {
    m_DanceLayer->removeAllChildren();
    for (int reel = 0; reel < kReels; ++reel) Dance({reel});
    PlayBackgroundMusic("Bgm_bonus.mp3");
}

void CCarnival::showLetsSamba() {
    OnSpinathonHide();  // a star won on the way in brings the panel back over the banner
    const auto banner = Sprite::create(Path("carnival_parades_here.png"));
    Flash(*m_MachineLayer->addAt(banner, slot::kScreen.center(), kBannerDepth), kBannerSeconds);
}

void CCarnival::initBonusMode() {
    m_DanceLayer->removeAllChildren();
    m_IconLayer->setVisible(true);
    EnterFreeSpins(kFreeSpins);
    UpdateReelArray_Fake(true);
}

void CCarnival::showBonusOutro() {
    ClearHitStatus(false);
    ReleaseDancers();
    ShowOutroCard("bonus_out.png", m_Layout.window.origin() - kCardOverhang, kCardDepth, "bonus_end.mp3",
                  kOutroTotalFoot);
    m_Steps.then([this] { initNormalMode(); }).runsOn().wait(kBeforeSpins).runsOn();
}

void CCarnival::initNormalMode() {
    UpdateReelArray_Fake(false);
    LeaveFreeSpins();
    // The spin button is back in use with normal play, a second before the frame step; a tap on it waits, as
    // ever, for the machine to be ready.
    m_SpinButton->setEnabled(true);
    after(kBeforeMusic, [this] { PlayBackgroundMusic(machine().style.music); });
}

}  // namespace carnival
