// From the scatters to the wheel, into its free spins, and out of them.
#include "titles/zararurader/machine.h"

#include <cmath>

namespace zararurader {

using namespace engine;

namespace {

constexpr float kScattersSeconds = 1.78f;
constexpr float kIntroSeconds = 1.6f;
constexpr float kBeforeTurn = 0.5f;
constexpr float kPrizeSeconds = 2;
constexpr float kChangeSeconds = 3;
constexpr float kBeforeSpins = 1;
constexpr Vec2 kOutroTotalFoot{480, 92};  // under the card's panel
// Of the wheel's show on the cabinet.
enum Tag { kWheelTag = 1000, kIntroTag, kBackdropTag };

}  // namespace

// The wheel, and later its outro, are due once auto-play's delay has passed, and start a pause later.
void CZararUraDer::WaitBeforeFeature() {
    WaitUntilFeatureDue([this] {
        logInfo(m_FreeSpinMode ? "end bigwheel" : "start bigwheel");
        CheckButtonStatus();
        m_IsBonusStart = false;
    });
    m_Steps.wait(FeaturePause()).runsOn(machine().featured.pauseRunsOn);
}

void CZararUraDer::initBonusGame() {
    removeAllWinSpriteCache();
    // Made now, hidden, so that the intro stands over it and its rim light blinks from here on.
    m_Wheel = m_MachineLayer->addAt(CZararUraDerBonusWheel::create(m_Folder), m_Layout.box("wheel").center(),
                                    kWheel, kWheelTag);
    m_Wheel->setVisible(false);
    PlayBackgroundMusic("bonus_bg.mp3");
    playScatter();
    m_Steps.timed(kScattersSeconds, [this] { showBigWheelChance(); });
    m_Steps.timed(kIntroSeconds, [this] { showBigWheel(); });
    m_Steps.timed(kBeforeTurn, [this] { spinBigWheel(); });
}

void CZararUraDer::showBigWheelChance() {
    ClearStageForIntro();
    PlayInstanceSound("start_freespin.mp3");
    DarkenReelColor();
    m_Backdrop = m_MachineLayer->addChild(Sprite::create(Path("bonus_blackbg.png")), kBackdrop, kBackdropTag);
    m_Backdrop->setAnchorPoint(kAnchorBottomLeft);
    m_Backdrop->setScaleX(slot::kScreen.width);
    m_MachineLayer
        ->addAt(createCCbi("bonus_in", "icon_ccbi/"), m_Layout.box("wheel").center(), kWheel, kIntroTag)
        ->playAndRemove();
}

void CZararUraDer::showBigWheel() { m_Wheel->setVisible(true); }

void CZararUraDer::spinBigWheel() {
    using Wheel = CZararUraDerBonusWheel;
    const Wheel::Prize prize = m_Wheel->spin();
    m_WildMultiplier = prize.multiplier;
    core::sound().PlayInstanceSound("sound/bonus_spin.mp3");
    m_Steps.timed(Wheel::kOuterStops, [this] {
        OnSpinathonHide();  // a big win on the way in brings the panel back over the wheel
        PlayInstanceSound("wheel2.mp3");
    });
    m_Steps.timed(Wheel::kInnerStops - Wheel::kOuterStops, [this] { PlayInstanceSound("wheel1.mp3"); });
    m_Steps.timed(kPrizeSeconds, [this, prize] { startBonusGame(prize.freeSpins); })
        .wait(kChangeSeconds)
        .runsOn();
}

void CZararUraDer::startBonusGame(int freeSpins) {
    std::exchange(m_Wheel, nullptr)->removeFromParent();
    std::exchange(m_Backdrop, nullptr)->removeFromParent();
    EnterFreeSpins(freeSpins);
    ShowDisplayStrips(withMultiplier(kBonusPicture, m_WildMultiplier));
    changeWildToMulti();
}

// The change's files are read at their own points, unlike the wheel's and the intro's. Each reel's change
// stands over the wild that the bonus picture puts on its top row, at the cell's middle in whole points.
void CZararUraDer::changeWildToMulti() {
    for (int reel = 0; reel < kReels; ++reel) {
        const Vec2 middle = m_Layout.cellInWindow({reel, kRows - 1});
        const auto change =
            slot::loadAnimation(format("icon_change_x%d", m_WildMultiplier), Path("icon_ccbi/"));
        m_WinSpriteLayer->addAt(change, {std::floor(middle.x), std::floor(middle.y)})->playAndRemove();
        PlayInstanceSound("showMulti.mp3");
    }
}

void CZararUraDer::showBonusOutro() {
    ClearHitStatus(true);
    ShowOutroCard("congratulations.png", {}, kCard, "end_freespin.mp3", kOutroTotalFoot);
    m_Steps.then([this] { initNormalMode(); }).runsOn().wait(kBeforeSpins).runsOn();
}

void CZararUraDer::initNormalMode() {
    removeMultiWildIconCache();
    removePayoutEffect();
    PlayBackgroundMusic(machine().style.music);
    ShowDisplayStrips(kNormalPicture);
    LeaveFreeSpins();
}

// The multiplying wilds come only in free spins.
void CZararUraDer::removeMultiWildIconCache() {
    ClearIconPool();
    for (int times = 2; times <= 5; ++times)
        SpriteFrameCache::instance().removeSheet(Path(format("icon_zararurader_wildx%d.plist", times)));
    TextureCache::instance().purge();
}

}  // namespace zararurader
