// Four scatters give five free spins and five give ten. They are entered with the scatters' show and an
// opening banner, run by themselves on their own strips, and left with a closing banner.
#include "titles/zidirivuver/machine.h"

#include "engine/format.h"
#include "hud/super_free_spin.h"

namespace zidirivuver {

using namespace engine;

namespace {

constexpr int kEnterDelay = 2'000;  // ms from the award to the scatters' show
constexpr int kAfterResult = 700;
constexpr int kScatterShow = 149;  // frames
constexpr int kOpeningPausesAt = 77;
constexpr int kOpeningPausedFor = 60;
constexpr int kOpeningEndsAt = 190;
constexpr int kAfterOpening = 59;
constexpr int kExitWaits = 2'000;  // ms after the last result
constexpr int kClosingPausesAt = 32;
constexpr int kClosingPausedFor = 60;
constexpr int kClosingEndsAt = 140;
constexpr int kAfterClosing = 45;
constexpr float kBannerFrame = 0.1f;
constexpr float kBannerScale = 2;
constexpr float kBannerHeight = 290;
constexpr int kBannerDepth = slot::kOverCabinetDepth + 1;  // over the bonus symbols, with the won lines
constexpr int kScatterDepth = 200;
// The count's middle on its panel: further left once it has two digits.
constexpr engine::Vec2 kOneDigitCount{55, -2};
constexpr engine::Vec2 kTwoDigitCount{32, -2};

}  // namespace

// The free spins begin once awarded, and end once their last spin, and any magic spin that it brought, has
// shown its result.
void CZidirIvuver::goBonus() {
    if (std::exchange(m_FreeSpinsAwarded, false)) GoToBonusGame();
    if (m_FreeSpinMode && m_FreeSpinsEnded && !m_IsSpecialMode) {
        m_FreeSpinsEnded = false;
        ProcessEndBonusGame();
    }
}

void CZidirIvuver::GoToBonusGame() {
    m_BonusState = BonusStage::Entry;
    if (IsSuperFreeSpin() && m_SuperFreeSpinBadge) m_SuperFreeSpinBadge->setVisible(false);
    // Auto-play stays as the player has it until the entry is over; the setting that comes back after the
    // free spins is the one the award found (ShowPayoutResult). The award's win reaches the balance at its
    // own time, a big win's on the popup's timer, and the scatters' show waits for it.
    BeginFreeSpins(m_FreeSpinsToAward, AutoPlay::AsItWas);
    ShowBonusMode();
    // The buttons stay until the scatters have shown, and the count comes with the opening banner.
    m_SpinButton->setVisible(true);
    m_AutoButton->setVisible(true);
    if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
    ProcessStartBonusGame();
}

void CZidirIvuver::ProcessStartBonusGame() {
    m_Steps
        .until([this] {
            const std::int64_t now = slot::nowMs();
            return now - m_FreeSpinsAwardedAt > kEnterDelay && now - m_LastStopTime > kAfterResult &&
                   !IsWinCounting() && !m_BalancePending && !m_IsBigHitMission && !m_IsJackpotWin;
        })
        .runsOn()
        .then([this] {
            hideWinCoin();
            PlayBackgroundMusic("bonus_BGM.mp3");
            ChangeColorTranformFixIcon(false);
            playScatter();
            ClearBettingLine();
            checkSoundResources(format("num %d : EnterBonusGame %lld/%lld/%d/%d/%d", m_Title.gameType,
                                       static_cast<long long>(m_FreeSpinWin),
                                       static_cast<long long>(m_LineBet), m_LineCount, m_FreeSpinLeft,
                                       m_ScatterCount));
        })
        .runsOn()
        .waitFrames(kScatterShow)
        .runsOn()
        .then([this] {
            m_SpinButton->setVisible(false);
            m_AutoButton->setVisible(false);
        })
        .runsOn()
        .waitFrames(2)
        .runsOn()
        .then([this] {
            runBonusAction();
            modeChange_Setting(true);
            displaySpinNum(m_FreeSpinLeft);
        })
        .runsOn()
        .waitFrames(kOpeningPausesAt - 1)  // the opening's first frame is the first of its count
        .runsOn()
        .then([this] {
            if (m_Opening) m_Opening->onExit();
        })
        .runsOn()
        .waitFrames(kOpeningPausedFor)
        .runsOn()
        .then([this] {
            if (m_Opening) m_Opening->onEnter();
        })
        .runsOn()
        .waitFrames(kOpeningEndsAt - kOpeningPausesAt - kOpeningPausedFor)
        .runsOn()
        .then([this] {
            ChangeColorTranformFixIcon(true);
            ClearColorTranform(true);
            bonusActionOff();
        })
        .runsOn()
        .waitFrames(kAfterOpening)
        .runsOn()
        .then([this] {
            m_BonusState = BonusStage::None;
            m_IsAuto = true;
            CMiscFunc::PurgeMemoryLite();
        })
        .runsOn();
}

// Once the last free spin, and any magic spin that it brought, has shown its result.
void CZidirIvuver::ProcessEndBonusGame() {
    m_BonusState = BonusStage::Exit;
    m_Steps
        .until([this] {
            return slot::nowMs() - m_LastStopTime > kExitWaits && !IsWinCounting() && !m_BalancePending &&
                   !m_IsBigHitMission && !m_IsJackpotWin;
        })
        .runsOn()
        .then([this] {
            m_LastStopTime = slot::nowMs();
            ClearBettingLine();
            ClearColorTranform(true);
            hideWinCoin();
        })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] {
            hideFixedIcon();
            StopReel();
            m_Closing = CObjectSlot::create(Path("bonus"), "SWC_closingbonus");
            m_Closing->setScale(kBannerScale);
            m_MachineLayer->addAt(m_Closing, {slot::kScreen.width / 2, kBannerHeight}, kBannerDepth);
            m_Closing->StartAnimation(false, kBannerFrame);
            m_SpinButton->setVisible(false);
            m_AutoButton->setVisible(false);
        })
        .runsOn()
        .waitFrames(kClosingPausesAt)
        .runsOn()
        .then([this] {
            if (m_Closing) m_Closing->onExit();
        })
        .runsOn()
        .waitFrames(kClosingPausedFor)
        .runsOn()
        .then([this] {
            if (m_Closing) m_Closing->onEnter();
        })
        .runsOn()
        .waitFrames(kClosingEndsAt - kClosingPausesAt - kClosingPausedFor)
        .runsOn()
        .then([this] {
            if (m_Closing) std::exchange(m_Closing, nullptr)->removeFromParent();
            hideWinCoin();
            modeChange_Setting(false);
            m_LastStopTime = slot::nowMs();
            m_BonusComing = false;
            // Before the buttons come back, so that the auto button shows auto-play as it is again.
            RestoreAutoPlay();
            DisplayBonusEnd();
            StopReel();
            checkSoundResources(format("num %d : ExitBonusGame %lld/%d", m_Title.gameType,
                                       static_cast<long long>(TotalBet()), m_LineCount));
        })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] {
            ClearColorTranform(true);
            // The base game goes on showing what the free spins won until the next spin.
            DisplayWinMoney(m_FreeSpinWin);
            m_FreeSpinWin = 0;
            m_LastStopTime = slot::nowMs();
        })
        .runsOn()
        .waitFrames(kAfterClosing - 1)
        .runsOn()
        .then([this] {
            PlayBackgroundMusic("normal_BGM.mp3");
            m_BonusState = BonusStage::None;
            EndFreeSpins(AutoPlay::AsItWas);
            if (m_FreeSpinPanel) m_FreeSpinPanel->setVisible(false);
            StopReel();
            m_HitList.clear();
            CMiscFunc::PurgeMemoryLite();
            CheckButtonStatus();
        })
        .runsOn();
}

// The banner of the award: five spins for four scatters, ten for five.
void CZidirIvuver::runBonusAction() {
    const char* name = m_ScatterCount == kScatterThreshold  ? "SWC_openingbonus_txt_05"
                       : m_ScatterCount == kMaxScatterCount ? "SWC_openingbonus_txt_10"
                                                            : nullptr;
    if (!name) return;
    m_Opening = CObjectSlot::create(Path("bonus"), name);
    m_Opening->setScale(kBannerScale);
    m_MachineLayer->addAt(m_Opening, {slot::kScreen.width / 2, kBannerHeight}, kBannerDepth);
    m_Opening->StartAnimation(false, kBannerFrame);
}

void CZidirIvuver::stopBonusAction() {
    if (!m_Opening) return;
    m_Opening->StopAnimation();
    std::exchange(m_Opening, nullptr)->removeFromParent();
}

void CZidirIvuver::bonusActionOff() { stopBonusAction(); }

void CZidirIvuver::modeChange_Setting(bool bonus) {
    if (bonus) {
        m_SpinButton->setVisible(false);
        m_AutoButton->setVisible(false);
    }
    m_BgBack->setImage(Path(bonus ? "bg_back_bonus.png" : "bg_back.png"));
}

// The scatters play; the rest darkens.
void CZidirIvuver::playScatter() {
    ForEachIcon([this](CSlotIcon& icon) {
        icon.StopAnimation();
        ChangeColorTranform(&icon, false);
    });
    for (const Cell cell : m_Window.find(Scatter)) {
        CSlotIcon* icon = IconAt(cell);
        if (!icon || !icon->isVisible()) continue;
        icon->setZOrder(kScatterDepth);
        ChangeColorTranform(icon, true);
        icon->StartAnimationOnce();
    }
}

void CZidirIvuver::displaySpinNum(int spins) {
    if (!m_FreeSpinPanel) return;
    spins = std::max(spins, 0);
    m_FreeSpinPanel->setVisible(true);
    m_FreeSpinPanel->SetLeftSpin(spins < 10 ? kOneDigitCount : kTwoDigitCount);
    m_FreeSpinPanel->SetChangeTextImage(m_Folder, spins != 1);
    m_FreeSpinPanel->SetFreeSpin(spins);
}

}  // namespace zidirivuver
