// The wheel bonus, from the super wheel's landing to its prize.
#include "slot/popup_wait.h"
#include "titles/rivazaduzuda/machine.h"

namespace rivazaduzuda {

using namespace engine;

namespace {

constexpr int kSymbolShowFrames = 130;
constexpr float kSecondsToPanel = 2.6f;

// After the last wheel has stopped, one after the other.
constexpr int kFramesToPrize = 69;
constexpr int kFramesToPayment = 60;
constexpr int kClosingFrames = 170;

constexpr int kJackpotLevel = kPrizes.lowestJackpot;

std::string prizePicture(int sector) {
    // The picture of 750 is filed under 700.
    return format("wheel/linebet_%d.png", sector == 750 ? 700 : sector);
}

}  // namespace

// A spin that wins nothing takes the wheel up with its score, so that the super wheels swell in the next
// frame, as the won lines' numbers are still to come; after a win it comes once the win has been shown.
void CRivaZaduzuda::StartFeatureAtScore() {
    if (m_Window.count(SuperWheel) > 0) goWheelBonus();
}

// Only the win counter goes at once; the rest of the result goes as the super wheels begin to swell.
void CRivaZaduzuda::goWheelBonus() {
    m_IsWheelBonus = true;
    LockControls(true);
    hideWinCoin();
    m_WheelState = WheelState::SymbolShow;
    m_BonusFrames = 1;
}

// The super wheels swell from the frame after the wheel is taken up, as the count that it starts at 1
// reaches 2, and the intro plays as the count passes its limit, before the panel comes up. It is the
// machine's own frame work and keeps its frames beneath a popup; only a big win's or the jackpot's holds it.
void CRivaZaduzuda::ProcessStartWheelGame() {
    if (m_IsBigHitMission || m_IsJackpotWin || m_WheelState != WheelState::SymbolShow) return;
    if (++m_BonusFrames == 2) {
        ClearResult();
        playWheelIcon();
    }
    if (m_BonusFrames <= kSymbolShowFrames) return;
    StopReel();
    runWheelAction();
}

void CRivaZaduzuda::playWheelIcon() {
    for (const Cell cell : m_Window.find(SuperWheel)) IconAt(cell)->StartIncreaseAnimation();
    playSymbolSuperPumpSound();
}

// Its jingle goes on under the wheels' music until the intro is over.
void CRivaZaduzuda::runWheelAction() {
    m_WheelState = WheelState::Intro;
    m_BonusFrames = 0;
    m_WheelIn =
        m_MachineLayer->addAt(CRivaZaduzudaWheelIn::create(), m_Layout.box("result").center(), kIntro);
    m_WheelIn->play([this] { stopWheelAction(); });
    PlayIntroJingle(&CRivaZaduzuda::playStartSuperWheelSound);
}

void CRivaZaduzuda::stopWheelAction() {
    if (m_WheelIn) std::exchange(m_WheelIn, nullptr)->stop();
    StopSound(m_IntroSound);
    m_WheelState = WheelState::None;
}

void CRivaZaduzuda::queueWheelBonus() {
    m_Steps
        .then([this] {
            if (!m_IsWheelBonus) goWheelBonus();
        })
        .runsOn();
    m_Steps.until([this] { return m_WheelState != WheelState::SymbolShow; }).runsOn();
    m_Steps.wait(kSecondsToPanel).runsOn().then([this] { showWheel(); }).runsOn();
    m_Steps
        .then([this] {
            m_IsWheelBonus = false;
            LockControls(m_FreeSpinMode);
        })
        .runsOn();
}

// The prize is drawn and captured here; the wheels only show it.
void CRivaZaduzuda::showWheel() {
    const int tier = slot::tierOfLevel(kJackpotLevel);
    m_Wheel = m_MachineLayer->addChild(
        CRivaZaduzudaWheel::create(*this, GetMoney(kJackpotLevel) + m_TierShares[tier],
                                   std::exchange(m_ScriptedWheel, std::nullopt)),
        kWheelPanel);
    m_Wheel->setType_(1);
    playBGM(Music::SuperWheel);
    const int sector = m_Wheel->getWheelMoney();
    m_Wheel->delayRunWheel();

    CaptureWin(sector * m_LineBet);
    if (sector == kJackpotSector) {
        AllowAnotherJackpot();
        m_JackpotLevel = kJackpotLevel;
        ProcessJackpotWin();
    }
    // The last wheel's stop is told to the machine, which hears of it in the next frame.
    m_Steps.until([this] { return m_Wheel->hasStopped(); })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([=, this] { onWheelResult(sector); })
        .runsOn();
}

// The jackpot's sector is taken up as the machine hears of the stop, and its popup comes in the next frame.
void CRivaZaduzuda::onWheelResult(int sector) {
    ReportWin();
    if (sector != kJackpotSector) return ProcessEndWheelGame(sector);
    const Money prize = setWheelBonusValue(sector);
    if (m_FreeSpinMode) displayBonusPot(m_FreeSpinWin += prize);
    m_IsJackpotWin = true;
    m_Steps.waitFrames(1).runsOn().then([=, this] { CelebrateWin(prize + m_Won.share); }).runsOn();
    m_Steps.then([this] { removeWheel(); });  // when the popup has closed
}

// The congratulation comes with the prize, on the cabinet beneath the wheels, and shows once they are taken
// down, with the prize's own picture and its amount.
void CRivaZaduzuda::ProcessEndWheelGame(int sector) {
    AddCongratulation("wheel/congratulations.png");
    playBonusResultSound();
    const Money prize = setWheelBonusValue(sector);
    if (m_FreeSpinMode) displayBonusPot(m_FreeSpinWin += prize);
    m_Steps.waitFrames(kFramesToPrize).runsOn().then([=, this] {
        removeWheel();
        std::exchange(m_WheelPrize, nullptr)->setVisible(true);
        displayEndWheelMoney(prize);
    });
    m_Steps.runsOn();
    m_Steps.waitFrames(kFramesToPayment).runsOn().then([=, this] {
        SettleWin();
        // The firecrackers' fanfare, which our own CelebrateWin adds, went with the reels' payment.
        CSlotBaseStaged::CelebrateWin(prize);
        // Counted from here under a big win's popup too.
        m_Steps.until(slot::dueOrEveryAfter(kClosingFrames * engine::kFrameSeconds, engine::kFrameSeconds))
            .runsOn()
            .then([this] {
                ClearResultPictures();
                // The outro of the last free spin counts from here; after the jackpot's popup it may begin
                // at once.
                if (m_FreeSpinMode && m_FreeSpinLeft < 1) m_LastStopTime = slot::nowMs();
            })
            .runsOn();
    });
    m_Steps.runsOn();
}

// The jackpot's sector has no picture of its own.
Money CRivaZaduzuda::setWheelBonusValue(int sector) {
    if (m_WheelPrize) std::exchange(m_WheelPrize, nullptr)->removeFromParent();
    if (sector != kJackpotSector) {
        m_WheelPrize = AddResultPicture(prizePicture(sector), "resultMultiple");
        m_WheelPrize->setVisible(false);
    }
    return sector * m_LineBet;
}

}  // namespace rivazaduzuda
