// The win show of a scored spin, frame by frame: each set's win on its own display; in free spins each set's
// mini-wheel multiplier shown and its extra pumped in; and when both sets won, the two displays meeting and
// their sum counting up in the centre. The chips were captured when the spin was scored: all of this only
// shows them.
#include "engine/director.h"
#include "slot/utils.h"
#include "titles/riruzavavu/machine.h"

namespace riruzavavu {

namespace {

constexpr int kPaylineFrames = 3;       // more than 50 ms after the scoring: its fourth frame
constexpr int kWheelActionFrames = 61;  // 1 s after the result's frame, which counts 1
constexpr int kWheelShowEnd = 71;
constexpr int kMultiStepEnd = 81;
constexpr int kPumpingAt = 30;
constexpr float kPumpingDelay = 0.7f;
constexpr int kSecondPumpStart = 20;
constexpr int kMoveStart = 70;
constexpr int kCentreWait = 100;
constexpr int kCentreCounting = 106;
constexpr float kMoveDown = 1;
constexpr float kMoveUp = 8;
constexpr double kSwollen = 1.5;
constexpr float kEffectFrame = 0.12f;
constexpr float kEffectStands = 1.8f;
constexpr float kBackToSize = 0.8f;
constexpr float kSignStands = 2.2f;
constexpr float kCentreSumStands = 1500;
constexpr int kHasteAfterPump = 500;  // ms of auto-play's delay gone by once a set's pump has ended

}  // namespace

// True once everything of the show is over. Each frame runs its parts in this order: the centre's start and
// its coins' sound, the lines, the money pumps, the centre's count, the multiplier pumps (the lower set's
// first), the lower win's pulse, the centre's sequence and the displays' move; and last the wheels' frame
// count and their signs. So what one part starts, a part before it in the order takes up in the next frame:
// the lower set's multiplier, started as the upper one's ends, is counted in 61 frames after it, and the
// wheels' count ends 70 frames after their signs.
bool CRiruZavavu::ProcessWinShow() {
    ++m_ShowFrames;
    // Both pumps ended in the frame before.
    if (m_PumpsDone == 2) {
        m_PumpsDone = 3;
        if (m_BaseWin > 0 && m_BaseWin2 > 0) m_CentreState = 1;
    }
    CoinSound();
    const bool wheelsShow = WheelsShow();
    showPayline();
    IncreaseMultiMoney();
    IncreaseMultiMoney_2();
    ProcessIncreaseCenterMoney();
    CheckMultiAdjust_2();
    CheckMultiAdjust();
    winCoin_Pumping_2();
    ProcessShowMoney3();
    ProcessMoneyMove();
    if (m_WheelShowFrames >= 1) {
        ++m_WheelShowFrames;
        if (m_WheelShowFrames == 5) PlayInstanceSound(Sound("CircleMultiAppear"));
        if (m_WheelShowFrames == kWheelShowEnd) {
            m_WheelShowFrames = 0;
            m_PaylinePending = true;
            if (m_MultiWin > 0) {
                m_MultiStep = 1;
            } else if (m_MultiWin2 > 0) {
                m_MultiStep2 = 1;
            }
        }
    }
    // The signs come after the other parts of their frame, as a second's timer from the result does: the
    // wheels' count starts in the next.
    if (m_ShowFrames == kWheelActionFrames && wheelsShow) {
        CountFeature("wheels");
        if (m_BaseWin > 0) wheelAction1();
        if (m_BaseWin2 > 0) wheelAction2();
    }
    // The result's pass comes after the other parts of its frame: where both sets won in the base game, the
    // centre's frames are counted from the next.
    if (m_ShowFrames == 1 && !m_FreeSpinMode && m_BaseWin > 0 && m_BaseWin2 > 0) m_CentreState = 1;
    const bool pumping = m_MultiStep > 0 || m_MultiStep2 > 0 || m_CountUp.running() || m_CountUp2.running();
    // The centre's count ends the show on its last frame, once the sequence has waited its frames; the sum
    // is told of then too (ShowCentreSum), after its popup is called.
    const bool centreDone = m_CentreState == 0 || (m_CentreState >= kCentreCounting && m_CentreLeft == 0);
    const bool centreDue = m_PumpsDone == 2;
    return m_PaylineShown && !pumping && !centreDue && m_WheelShowFrames == 0 && centreDone &&
           m_CentreLeft == 0;
}

// The lines follow the result by a frame at least, and the scoring by more than 50 ms; in free spins the
// wheels' count arms them, for the next frame.
void CRiruZavavu::showPayline() {
    if (m_PaylineShown) return;
    const bool due =
        WheelsShow()
            ? m_PaylinePending
            : m_ShowFrames >= 2 && engine::Director::instance().frameCount() - m_ScoredAt > kPaylineFrames;
    if (!due) return;
    m_PaylinePending = false;
    ShowPayoutResult();
}

// The coins ring every second frame of the centre's count, and once more where the frame after its end falls
// on one.
void CRiruZavavu::CoinSound() {
    if (m_CoinSoundPhase < 1) return;
    if (++m_CoinSoundPhase == 3) {
        PlayInstanceSound(Sound("CenterCoinUp"));
        m_CoinSoundPhase = 1;
    }
    if (m_CentreLeft == 0) m_CoinSoundPhase = 0;
}

// At the end of the show, in the frame of the centre's last count, after any popup of a big sum has been
// called: the sum is told of, and the coins' sound has its last frame.
void CRiruZavavu::ShowCentreSum() {
    if (m_CentreState < kCentreCounting) return;
    m_CentreState = 0;
    ShowMoney3();
    if (m_CoinSoundPhase >= 1)
        scheduleOnce("lastCoins", 1.0f / engine::kFramesPerSecond, [this](float) { CoinSound(); });
}

void CRiruZavavu::wheelAction1() {
    m_MultiSign1 = getBonusMultiX(*m_EffectLow, m_WheelMulti1);
    m_MiniWheel1->playLight();
    after(kSignStands, [this] { clearWheelAction1(); });
    if (m_WheelShowFrames == 0) m_WheelShowFrames = 1;
}

void CRiruZavavu::wheelAction2() {
    m_MultiSign2 = getBonusMultiX(*m_Effect2, m_WheelMulti2);
    m_MiniWheel2->playLight();
    after(kSignStands, [this] { clearWheelAction2(); });
    if (m_WheelShowFrames == 0) m_WheelShowFrames = 1;
}

void CRiruZavavu::clearWheelAction1() {
    if (m_MultiSign1) m_MultiSign1->removeFromParent();
    m_MultiSign1 = nullptr;
}

void CRiruZavavu::clearWheelAction2() {
    if (m_MultiSign2) m_MultiSign2->removeFromParent();
    m_MultiSign2 = nullptr;
}

// Over the middle of the set. At (120, -40) on the set's effect layer, about its bottom left corner, the
// upper set's sign would stand on the lower set's first reel, and the lower set's on the bar beneath it.
CSlotIcon* CRiruZavavu::getBonusMultiX(engine::Node& layer, int multiplier) {
    if (multiplier < 2 || multiplier > 5) return nullptr;
    return PlayAt(layer, MultiX2 + multiplier - 2, {kReels / 2, kRows / 2});
}

void CRiruZavavu::CheckMultiAdjust() {
    if (m_MultiStep < 1) return;
    // A timer's: the counter swells from the frame after it.
    if (++m_MultiStep == kPumpingAt) after(kPumpingDelay, [this] { setPumpingEffect(); });
    if (m_MultiStep < kMultiStepEnd) return;
    CountFeature("multiplier");
    PlayInstanceSound(Sound("runMulti"));
    m_MultiStep = 0;
    m_Pulse = {.target = kSwollen, .growth = m_PulseGrowth};
    m_CountUp.add(m_MultiWin);
    PlayMoneyBg();
    if (m_PayoutEffect) m_PayoutEffect->setZOrder(m_WinCounter->zOrder() + kEffectsOverCounter);
    if (m_MultiWin2 > 0) m_MultiStep2 = kSecondPumpStart;
}

void CRiruZavavu::CheckMultiAdjust_2() {
    if (m_MultiStep2 < 1) return;
    if (++m_MultiStep2 == kPumpingAt) after(kPumpingDelay, [this] { setPumpingEffect_2(); });
    if (m_MultiStep2 < kMultiStepEnd) return;
    CountFeature("multiplier");
    PlayInstanceSound(Sound("runMulti"));
    m_MultiStep2 = 0;
    m_Pulse2 = {.target = kSwollen, .growth = m_PulseGrowth};
    m_CountUp2.add(m_MultiWin2);
    PlayMoneyBg2();
}

void CRiruZavavu::winCoin_Pumping_2() {
    if (!m_Pulse2.running() || !m_WinMoney2->isVisible()) return;
    m_WinMoney2->setScaleWithAlign(static_cast<float>(m_Pulse2.next(m_WinMoney2->scale())));
}

// About the middle of the lower counter's digits, as the upper one's: at (90, 18) for its lower left corner
// our larger picture would stand some 290 points left of the counter.
void CRiruZavavu::PlayMoneyBg2() {
    if (m_PayoutEffect2) return;
    m_PayoutEffect2 =
        m_WinMoney2->parent()->addAt(CSlotIcon::create(m_Folder, machine().style.payoutEffect, 0),
                                     DigitsMiddle(*m_WinMoney2), m_WinMoney2->zOrder() + kEffectsOverCounter);
    m_PayoutEffect2->setAnchorPoint({0.5f, 0.5f});
    m_PayoutEffect2->runAction(m_PayoutEffect2->GetAnimate(kEffectFrame));
    after(kEffectStands, [this] { StopMoneyBg2(); });
}

void CRiruZavavu::StopMoneyBg2() {
    if (m_PayoutEffect2) m_PayoutEffect2->removeFromParent();
    m_PayoutEffect2 = nullptr;
}

// The upper set's money pump, a step a frame.
void CRiruZavavu::IncreaseMultiMoney() {
    if (!m_CountUp.running()) return;
    m_PumpedAt = engine::Director::instance().frameCount();
    if (!TickCountUp()) return;
    after(kBackToSize, [this] { MoneySizeToNormal(); });
    ++m_PumpsDone;
    if (m_BaseWin2 == 0) CreditAsCounted();
    m_LastStopTime = slot::nowMs() - kHasteAfterPump;
}

// The lower set's, a step a frame that the upper one's takes no step in: the two pumps pace themselves by
// the time of the last step of either.
void CRiruZavavu::IncreaseMultiMoney_2() {
    const std::uint64_t frame = engine::Director::instance().frameCount();
    if (!m_CountUp2.running() || m_PumpedAt == frame) return;
    m_PumpedAt = frame;
    m_CountUp2.tick();
    m_WinMoney2->MakeMoneySprite(m_CountUp2.shown);
    m_WinMoney2->setVisible(true);
    if (m_CountUp2.running()) return;
    after(kBackToSize, [this] { MoneySizeToNormal2(); });
    ++m_PumpsDone;
    if (m_BaseWin == 0) CreditAsCounted();
    m_LastStopTime = slot::nowMs() - kHasteAfterPump;
}

// The whole win is in the balance as soon as its count ends, unless it is big: the popup then pays it.
void CRiruZavavu::CreditAsCounted() {
    if (m_CreditArranged || CheckBigHitMission(m_LastWin)) return;
    m_CreditArranged = true;
    SettleWin();
}

// Both displays move towards each other, vanish, and their sum counts up in the centre.
void CRiruZavavu::ProcessShowMoney3() {
    if (m_CentreState < 1) return;
    if (m_CentreState == 1) CountFeature("centre_money");
    if (m_CentreState != kCentreWait) ++m_CentreState;
    if (m_CentreState == kMoveStart) m_MoneyMoveState = 1;
    if (m_CentreState == kCentreWait && m_MoneyMoveState == 2) {
        m_MoneyMoveState = 0;
        m_WinCounter->setVisible(false);
        m_WinMoney2->setVisible(false);
        m_CentreMoney->setVisible(false);
        PlayPlusMoneyEff();
        calCoinDesc();
        m_CentreState = kCentreWait + 1;
    }
}

void CRiruZavavu::ProcessMoneyMove() {
    if (m_MoneyMoveState != 1) return;
    m_WinCounter->setPosition(m_WinCounter->position() + engine::Vec2{kMoveDown, -kMoveDown});
    m_WinMoney2->setPosition(m_WinMoney2->position() + engine::Vec2{0, kMoveUp});
    if (m_WinCounter->position().y <= m_WinMoney2->position().y) m_MoneyMoveState = 2;
}

// About the centre display, as the pumps' effects stand about theirs: at (120, 140) for its lower left corner
// our picture would cover the lower wheel and the lower set's first reels, some 200 points left of the sum.
void CRiruZavavu::PlayPlusMoneyEff() {
    if (m_PlusEffect) return;
    m_PlusEffect = m_CentreMoney->parent()->addAt(CSlotIcon::create(m_Folder, "payout_plus", PlusEffect),
                                                  m_CentreMoney->position(),
                                                  m_CentreMoney->zOrder() + kEffectsOverCounter);
    m_PlusEffect->setAnchorPoint({0.5f, 0.5f});
    m_PlusEffect->runAction(m_PlusEffect->GetAnimate(kEffectFrame));
    after(kEffectStands, [this] { StopPlusMoneyEff(); });
}

void CRiruZavavu::StopPlusMoneyEff() {
    if (m_PlusEffect) m_PlusEffect->removeFromParent();
    m_PlusEffect = nullptr;
}

void CRiruZavavu::calCoinDesc() {
    m_CentreLeft = m_BaseWin + m_BaseWin2 + m_MultiWin + m_MultiWin2;
    m_CoinSoundPhase = 1;
    m_CentreStep = centreCount(m_CentreLeft, m_LineBet).step;
}

void CRiruZavavu::ProcessIncreaseCenterMoney() {
    if (m_CentreLeft <= 0) return;
    const Money step = std::min(m_CentreStep, m_CentreLeft);
    m_CentreLeft -= step;
    m_CentreShown += step;
    m_CentreMoney->MakeMoneySprite(m_CentreShown);
    m_CentreMoney->setVisible(true);
    if (m_CentreLeft > 0) return;
    CreditAsCounted();
}

// The sum stays on show until the next spin, or for 1500 seconds.
void CRiruZavavu::ShowMoney3() {
    m_LastStopTime = slot::nowMs();
    PlayInstanceSound(Sound("Money_Plus"));
    scheduleOnce("deleteMoney", kCentreSumStands, [this](float) { DeleteMoneySprite(); });
}

void CRiruZavavu::PlaceMoneyAtHome() {
    CVMMoneyObject* const displays[]{m_WinCounter, m_WinMoney2, m_CentreMoney};
    for (int i = 0; i < 3; ++i) {
        displays[i]->setPosition(m_MoneyHome[i]);
        displays[i]->setScaleWithAlign(1);
    }
    m_Pulse = m_Pulse2 = {};
}

void CRiruZavavu::HideMoney() {
    hideWinCoin();
    m_WinMoney2->setVisible(false);
    DeleteMoneySprite();
    unschedule("deleteMoney");  // so that each sum stands its own time
}

}  // namespace riruzavavu
