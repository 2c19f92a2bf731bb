// The free spins: the scatters' show, the intro over the intro's own windows, the mini wheels opening, seven
// spins in which each set's win is multiplied by its wheel, and the closing picture with the bonus pot.
#include "core/random.h"
#include "slot/popup_wait.h"
#include "slot/utils.h"
#include "titles/riruzavavu/machine.h"

using namespace engine;

namespace riruzavavu {

namespace {

constexpr float kAfterAWin = 2;
constexpr int kScatterShowFrames = 91;  // more than 1.5 s
constexpr int kBeforeWheels = 11;
constexpr int kWheelsOpen = 121;

constexpr float kWheelCentre = 0;  // on the clip's inner edge: the half that faces the arrow shows
constexpr float kArrowAt = 100;
constexpr float kTurnTime = 0.1f;
constexpr int kTurns = 6;

}  // namespace

Ref<CRiruZavavuMiniWheel> CRiruZavavuMiniWheel::create(const std::string& folder, int type, Size clip) {
    auto wheel = make<CRiruZavavuMiniWheel>();
    if (!wheel->init()) return nullptr;
    wheel->setType_(folder, type, clip);
    return wheel;
}

// Type 2 is type 1 mirrored: its clip runs to the left of its origin, as a rectangle of negative width.
void CRiruZavavuMiniWheel::setType_(const std::string& folder, int type, Size clip) {
    m_Folder = folder;
    m_Type = type;
    m_Segments = kWheelSegments[type == 1 ? 0 : 1];
    const float side = type == 1 ? 1 : -1;
    m_ClipSize = {side * clip.width, clip.height};
    m_Clip = addChild(ClipRectNode::create({0, 0, m_ClipSize.width, m_ClipSize.height}));
    m_Wheel = m_Clip->addAt(Sprite::create(folder + "/wheel.png"), {side * kWheelCentre, clip.height / 2});
    m_Cover =
        addAt(CSlotIcon::create(folder, "wheel_cover", WheelCover), {side * clip.width / 2, clip.height / 2});
    m_Cover->setAnchorPoint({0.5f, 0.5f});
    m_Cover->setScaleX(side);
    m_Arrow = addAt(Sprite::create(folder + "/wheel_arrow.png"), {side * kArrowAt, clip.height / 2});
    m_Arrow->setScaleX(side);
}

int CRiruZavavuMiniWheel::runWheel() {
    removeLights();
    m_Wheel->setRotation(0);
    const int segment = static_cast<int>(core::random().next() % 10);
    m_Wheel->stopAllActions();
    m_Wheel->runAction(sequence(
        delay(kTurnTime), ease(Ease::SineOut, rotateBy(m_SpinTime, 36.0f * segment - 360.0f * kTurns))));
    return m_Segments[segment];
}

void CRiruZavavuMiniWheel::playLight() {
    removeLights();
    m_Light =
        addAt(CSlotIconTwoAni::create(m_Folder, "wheel_light_start", "wheel_light_repeat", 19, WheelLight),
              {m_ClipSize.width / 2, m_ClipSize.height / 2});
    m_Light->setAnchorPoint({0.5f, 0.5f});
    m_Light->StartIncreaseAnimation();
    m_ArrowLight = addAt(CSlotIcon::create(m_Folder, "arrow_light", ArrowLight), m_Arrow->position());
    m_ArrowLight->setAnchorPoint({0.5f, 0.5f});
    m_ArrowLight->StartAnimationOnce();
}

void CRiruZavavuMiniWheel::openCover() { m_Cover->StartAnimationOnce(); }

void CRiruZavavuMiniWheel::closeCover() {
    m_Cover->StartAnimationOnceReverse();
    removeLights();
}

void CRiruZavavuMiniWheel::removeLights() {
    for (CSlotIcon** light : {&m_Light, &m_ArrowLight}) {
        if (*light) (*light)->removeFromParent();
        *light = nullptr;
    }
}

// The free spins won begin once the spin's show is over and nothing spins.
void CRiruZavavu::GoToBonusGame() {
    m_BonusPending = false;
    m_BonusPot = 0;
    // From the end of the win's show, so that a big win's popup takes up the wait rather than adding to it:
    // more than 2 s after it when the spin won, else in the next frame.
    // Only this wait stops for a popup: from the scatters' show to the free spins, all runs on beneath one.
    m_Steps.until(slot::dueFrom(m_ShowEndedAt + 1, m_LastWin > 0 ? kAfterAWin : 0)).then([this] {
        ProcessStartBonusGame();
    });
    m_Steps.runsOn();
    m_Steps.waitFrames(kScatterShowFrames).runsOn().then([this] { ProcessStartBonusGame_2(); }).runsOn();
    m_Steps.until([this] { return m_BonusIntro->hasEnded(); }).runsOn().then([this] { OnBonusInDone(); });
    m_Steps.runsOn();
    m_Steps.waitFrames(kBeforeWheels)
        .runsOn()
        .then([this] {
            m_MiniWheel1->openCover();
            m_MiniWheel2->openCover();
            PlayInstanceSound(Sound("OpenWheelCover"));
        })
        .runsOn();
    m_Steps.waitFrames(kWheelsOpen).runsOn().then([this] { EnterFreeSpins(kFreeSpins); }).runsOn();
}

// The scatters play alone, to the bonus music.
void CRiruZavavu::ProcessStartBonusGame() {
    CSlotUtils::ChangeBackGroundMusic(Path("sound/" + Sound("bonus_bg")));
    HideMoney();
    ClearBettingLine();
    m_EffectLow->removeAllChildren();
    m_Effect2->removeAllChildren();
    ClearHitStatus(false);
    m_HitList = m_Window.find(Scatter);
    DisplayWindow(kFaded);
    SetReelOpacity_2(kFaded);
}

// The intro plays over its own windows: a sword on the second upper reel, wilds on the first lower one.
void CRiruZavavu::ProcessStartBonusGame_2() {
    DisplayEnterBonusMode();
    displaySpinNum(kFreeSpins);  // the counter agrees with the intro's "7 FREE SPINS" from the start
    ShowDisplaySets(kIntroUpper, kIntroSecond);
    m_IntroPlaying = true;
    AppearBonusIntroEffect();
}

void CRiruZavavu::OnBonusInDone() {
    m_IntroPlaying = false;
    m_AutoButton->setVisible(false);
    m_SpinButton->setVisible(false);
    m_BonusIntro->stop();
    m_BonusIntro->setVisible(false);
    displaySpinNum(kFreeSpins);
    m_HitList.clear();
    PlayInstanceSound(Sound("multiFix2"));
}

void CRiruZavavu::ShowDisplaySets(const StripTable& upper, const StripTable& lower) {
    m_Strips2.load(lower);
    m_Reels2.m_ReelPos = {};
    m_HitList2.clear();
    DisplayReel_2(m_Reels2.m_ReelPos, {});
    ShowDisplayStrips(upper);
}

// The end of the free spins takes the lower set's money and effects away and closes the wheels. Only the
// upper set comes back to full strength: the lower one stands as the last free spin left it until the base
// game's reels are drawn.
void CRiruZavavu::HideBonusEntry() {
    HideMoney();
    m_Effect2->removeAllChildren();
    m_MiniWheel1->closeCover();
    m_MiniWheel2->closeCover();
}

void CRiruZavavu::clearWinMoneySprite() {
    hideWinCoin();
    ShowDisplaySets(kInitialUpper, kInitialSecond);
    StopReel();
}

}  // namespace riruzavavu
