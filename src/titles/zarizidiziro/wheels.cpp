#include <cinttypes>

#include "titles/zarizidiziro/machine.h"

namespace zarizidiziro {

using namespace engine;

namespace {

constexpr slot::WheelTurn kSmallTurn{{SmallWheels::kSegments}, -10, 1, Ease::ExponentialOut};
constexpr float kSmallFaceScale = 1.11f;
constexpr float kChanceTime = 3.5f;
constexpr float kWheelsStand = 2;         // s after their award
constexpr int kWheelsAutoDelayMs = 2000;  // more for auto-play after the wheels
constexpr float kBigWheelStands = 2;      // s after its prize shows

struct ChancePicture {
    const char* name;
    float delay;
};
constexpr ChancePicture kChancePictures[]{{"back", 0}, {"front", 0}, {"text_01", 0.5f}, {"text_02", 1}};

}  // namespace

void Czarizidiziro::playScatter() {
    OnSpinathonHide();
    PlayBackgroundMusic("bonus_bg.mp3");
    hideWinCoin();
    Highlight(m_Window.find(Scatter));
    m_WheelStops = SmallWheels::draw(core::random());
    if (m_WheelStops.award() == SmallWheels::Coins) BankWin(m_WheelStops.amount() * m_LineBet);
    // The wheels keep their times under a popup.
    m_Steps.wait(1.2f).runsOn();
    for (int wheel = 0; wheel < SmallWheels::kCount; ++wheel)
        m_Steps.then([this, wheel] { playSmallWheel(wheel); }).runsOn();
    m_Steps.then([this] { endSmallWheel(); }).runsOn();
}

void Czarizidiziro::playSmallWheel(int wheel) {
    CSlotIcon* marker = GetIconObjectByID(WheelMarker, true);
    reelIconSetting(*marker, *m_IconLayer2, m_HitList.at(wheel));
    const Vec2 wheelAt = NearCell(m_HitList.at(wheel), "smallWheelCentres");
    logInfo("node position %f, %f", marker->position().x, marker->position().y);
    logInfo("small wheel position %f, %f", wheelAt.x, wheelAt.y);
    m_Steps.timed(0.5f, [this, marker, wheel] {
        marker->Release();
        setSmallWheel(wheel);
        startSmallWheel(wheel);
    });
}

void Czarizidiziro::setSmallWheel(int wheel) {
    logInfo("smallWheelType: %d", static_cast<int>(m_WheelStops.award()));
    const std::string face = wheel == 0 ? "1" : format("%d_%d", wheel + 1, m_WheelStops.award());
    ShadedWheel& node = *m_SmallWheels[wheel];
    node.m_Face->setImage(Path("smallwheel/smallwheel_" + face + ".png"));
    node.m_Face->setScale(kSmallFaceScale);
    node.Rewind();
    node.setPosition(NearCell(m_HitList.at(wheel), "smallWheelCentres"));
    node.setVisible(true);
}

void Czarizidiziro::startSmallWheel(int wheel) {
    logInfo("%d miniWheel result: %d", wheel, m_WheelStops.segments[wheel]);
    m_SmallWheels[wheel]->Turn(kSmallTurn, m_WheelStops.segments[wheel], 2);
    m_Steps.timed(kSmallTurn.seconds, [this] { playInstanceSound("spin_stop.mp3"); }).wait(0.5f).runsOn();
}

void Czarizidiziro::endSmallWheel() {
    const SmallWheels& stops = m_WheelStops;
    logInfo("smallWheelResult %d, %d, %d", stops.award(), stops.base(), stops.bonus());
    const bool coins = stops.award() == SmallWheels::Coins;
    m_AutoDelay += kWheelsAutoDelayMs;
    if (coins) {
        logInfo("get free golds : %" PRId64, stops.amount() * m_LineBet);
        // This prize alone is reported as a feature's, which a granted event tells from its own spins' wins.
        m_IsSpecialMode = true;
        ShowPayoutResult(0);
        m_IsSpecialMode = false;
    }
    after(kWheelsStand, [this] {
        for (ShadedWheel* wheel : m_SmallWheels) wheel->setVisible(false);
    });
    if (stops.opensBigWheel()) {
        m_Steps.timed(kWheelsStand, [this] { showBigWheelChance(); });
    } else if (coins) {
        // The machine is free at once; auto-play waits its delay, two seconds longer.
        PlayBackgroundMusic();
    }
    // Free spins start as a queued feature would: once auto-play's delay and the result's have passed.
    if (!coins) {
        logInfo("get free spins : %d", static_cast<int>(stops.amount()));
        m_FreeSpinsPending = true;
    }
    // The wheels give play back first, or the big wheel after them.
    if (!stops.opensBigWheel()) setSchedulerOn();
    // Their start falls due beneath a popup as the other features do.
    if (!coins)
        m_Steps.then([this] { WaitBeforeFeature(); })
            .runsOn()
            .then([this] { showFreeSpinStart(m_WheelStops.amount()); })
            .runsOn();
}

void Czarizidiziro::showBigWheelChance() {
    CountFeature("big_wheel");
    hideWinCoin();
    playInstanceSound("bigwheelChance.mp3");
    for (const auto& [name, wait] : kChancePictures) {
        auto* picture =
            m_MachineLayer->addAt(Sprite::create(Path(format("bigwheel/bonus_bigwheel_window_%s.png", name))),
                                  slot::kScreen.center(), kBannerDepth);
        picture->setOpacity(0);
        picture->runAction(
            sequence(delay(wait), fadeIn(0.5f), delay(kChanceTime - 0.5f - wait), removeSelf()));
    }
    m_Steps.timed(kChanceTime, [this] { showBigWheel(); });
}

void Czarizidiziro::showBigWheel() {
    const Rect box = m_Layout.box("bigWheel");
    m_BigWheel->reset(m_LineBet);
    m_BigWheel->setPosition({box.center().x, -box.center().y});
    m_BigWheel->runAction(sequence(show(), moveTo(1, box.center())));
    m_Steps.timed(1.5f, [this] { runBigWheel(); });
}

void Czarizidiziro::runBigWheel() {
    BankWin(m_BigWheel->setResultAndRunWheel(m_LineBet));
    // A prize waits as a spin's win does, and makes auto-play wait longer.
    const float credit = m_ResultDelay += kCreditDelay;
    m_AutoDelay += kAutoDelayMs;
    m_Steps.timed(CzarizidiziroBigWheel::kTurn.seconds, [this, credit] {
        ShowPayoutResult(credit);
        if (m_WheelStops.award() == SmallWheels::Coins) PlayBackgroundMusic();
        WaitFromPayout(kBigWheelStands);
        m_Steps.then([this] { endBigWheel(); }).runsOn();
    });
}

}  // namespace zarizidiziro
