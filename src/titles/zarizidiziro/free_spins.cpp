#include "titles/zarizidiziro/machine.h"

namespace zarizidiziro {

using namespace engine;

namespace {

constexpr float kBannerTime = 3.8f;
constexpr int kFreeSpinsAutoDelayMs = 2000;  // from the greeting
constexpr Vec2 kEndTotalFoot{480, 250};      // between the glasses, over the caption
constexpr float kBannerNumberScale = 1.5f;   // the spins won, in the greeting's well

Ref<Action> bannerFade() { return sequence(fadeIn(0.5f), delay(3), fadeOut(0.3f), removeSelf()); }

}  // namespace

Sprite* Czarizidiziro::ShowBanner(std::string_view file) {
    auto* banner = m_MachineLayer->addAt(Sprite::create(Path(file)), slot::kScreen.center(), kBannerDepth);
    banner->setOpacity(0);
    banner->runAction(bannerFade());
    return banner;
}

void Czarizidiziro::showFreeSpinStart(int spins) {
    for (ShadedWheel* wheel : m_SmallWheels) wheel->setVisible(false);
    m_BigWheel->setVisible(false);
    OnSpinathonHide();
    hideWinCoin();
    playInstanceSound("gotFreeSpin.mp3");
    m_LastStopTime = slot::nowMs();
    m_AutoDelay = kFreeSpinsAutoDelayMs;
    EnterFreeSpins(spins);
    reelInit();
    Sprite* banner = ShowBanner("smallwheel/bonus_getspin.png");
    auto* number = banner->addAt(Sprite::create(Path(format("smallwheel/num_freespin_%02d.png", spins))),
                                 banner->contentSize().center() - Vec2{0, 45});
    number->setScale(kBannerNumberScale);
    number->setOpacity(0);
    number->runAction(bannerFade());
    // The greeting keeps its time under a popup, and gives play back as it has gone; the first free spin
    // waits for the popup to close.
    m_Steps.wait(kBannerTime).runsOn().then([this] { setSchedulerOn(); }).runsOn();
}

void Czarizidiziro::showFreeSpinEnd() {
    core::sound().StopBackGroundMusic();
    playInstanceSound("end_freespin.mp3");
    ClearHitStatus(false);
    ClearReel();
    LeaveFreeSpins();
    // The congratulation names the total while it stands; the win counter keeps it once it has gone.
    hideWinCoin();
    const Money total = std::exchange(m_FreeSpinWin, 0);
    after(3.5f, [this] { reelInit(); });
    ShowBanner("smallwheel/bonus_ending_cong.png");
    ShowCardTotal(total, kEndTotalFoot, 3.5f, 0.3f, kBannerDepth + 1);
    m_Steps.timed(kBannerTime + 1, [this, total] {
        setSchedulerOn();
        PlayBackgroundMusic();
        ShowFeatureTotal(total);
    });
    CMiscFunc::PurgeMemoryLite();
}

}  // namespace zarizidiziro
