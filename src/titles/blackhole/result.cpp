// From the reels' stop to the next spin: the planets' draw, the lines, the two counts and what follows.
#include "titles/blackhole/machine.h"

namespace blackhole {

using namespace engine;

namespace {

constexpr int kBeforeResult = 10;
constexpr int kBeforeFinish = 10;
constexpr int kBeforeMultiplier = 21;
constexpr int kLineCountTicks = 35;
constexpr int kMultiplierCountTicks = 100;
constexpr Money kLeastMultiplierStep = 150;
constexpr double kSwollen = 1.3;
constexpr float kSwollenFor = 0.6f;
// Started in the frame of the spin's end, which the wait counts as its first: the popup opens a whole second
// on.
constexpr float kBeforeBigWin = 1 + engine::kFrameSeconds;
constexpr int kRestAfterSpin = 300;  // ms, before auto-play's own delay
constexpr int kRestAfterWin = 1'100;
constexpr int kTintedOpacity = 230;

int drawUnder(int limit) { return CMiscFunc::GetRandomIntUnder(limit); }

}  // namespace

// All is decided and the win captured here, so that leaving during the show loses nothing.
void ZUzirodedo::CalculateScore() {
    m_ScatterCount = m_Window.count(Scatter);
    if (m_FreeSpinMode) {
        m_BlackHole = kBonusBlackHole;
        m_IsBlackholeActive = m_Window.count(Planet) > 0;
    } else if (const auto holes = m_Window.find(BlackHole); !holes.empty()) {
        m_BlackHole = holes.front();
    }
    m_PlanetWilds = drawPlanets(m_Window, m_IsBlackholeActive, m_FreeSpinMode, drawUnder);
    m_LastWin = EvaluateSpin();
    ScoreWin(m_LastWin);
    if (m_FreeSpinMode) m_FreeSpinWin += m_LastWin;
    if (!m_FreeSpinMode && m_ScatterCount >= kScatterThreshold) {
        m_IsBonusStage = true;
        AwaitFreeSpins();
    }
    CheckButtonStatus();
    // The black hole's show begins on the next frame.
    if (m_IsBlackholeActive && !m_PlanetWilds.empty()) {
        m_Steps.waitFrames(1).then([this] { BlackholeWildScene_First(); });
        return;
    }
    m_Steps.waitFrames(kBeforeResult).then([this] { DisplayResult(); });
}

void ZUzirodedo::DisplayResult() {
    m_EffectLayer->removeAllChildren();
    m_ChangeIcon = m_BlackholeEffect = nullptr;
    LastDisplayReel();
    showWinBettingLine();
    // A jackpot's popup shows what it won; the lines' win goes to the balance uncounted.
    if (!m_IsJackpotWin && m_LineWin > 0) {
        playWinCoin();
        IncreaseWinMoney();
    }
    m_Steps.waitFrames(kBeforeFinish).then([this] { CalculateFinish(); });
}

// The window as it pays, its hits lit and the rest greyed; it also stands on the strips until the next spin
// has fixed its outcome.
void ZUzirodedo::LastDisplayReel() {
    m_LastWindow = m_Window;
    m_LastStops = m_ReelPos;
    m_HasLastWindow = m_IsResultShown = true;
    DisplayWindow();
    for (int reel = 0; reel < m_Window.reels(); ++reel) {
        for (int row = 0; row < m_Window.rowsOf(reel); ++row) {
            const bool lit = m_LastWin <= 0 || isSymbolHit(reel, row);
            ChangeColorTranform(IconAt({reel, row}), kGreyed, lit);
        }
    }
    const bool jackpotHit =
        std::ranges::any_of(m_HitList, [this](slot::Cell cell) { return m_Window[cell] == Jackpot; });
    if (jackpotHit && !std::exchange(m_JackpotSoundPlayed, true)) playJackpotHitSound();
}

void ZUzirodedo::ChangeColorTranform(CSlotIcon* icon, double value, bool restore) const {
    if (!icon) return;
    const auto v = static_cast<std::uint8_t>(restore ? kOpaque : static_cast<int>(value));
    const bool low = icon->m_Id >= Low1 && icon->m_Id <= Low4;
    if (low) return setChildColor(*icon, {v, v, v});
    icon->setColor({v, v, v});
    icon->setOpacity(restore ? kOpaque : kTintedOpacity);
}

// A low symbol keeps its opacity, and what it is drawn with takes the colour: in our art that is the
// symbol's own picture.
void ZUzirodedo::setChildColor(CSlotIcon& icon, engine::Color color) { icon.setColor(color); }

// The line win first, then what the multipliers add.
void ZUzirodedo::IncreaseWinMoney() {
    // The counter stands where the whole of the count will hide none of the symbols that won.
    m_WinCounter->MakeMoneySprite(m_LineWin + m_MultiplierExtra);
    KeepWinClearOfHits();
    m_CountUp = {.shown = 0, .pending = m_LineWin, .step = calCoinDesc()};
    // The count takes its first step on the frame after the result is shown.
    m_Steps.waitFrames(1).until([this] { return TickCountUp(); });
    if (m_MultiplierExtra <= 0) return;
    m_Steps.waitFrames(kBeforeMultiplier).then([this] { IncreaseMultiMoneyFirst_Prepare(); });
}

Money ZUzirodedo::calCoinDesc() const {
    const Money step = m_LineWin / kLineCountTicks;
    return step > 0 ? step : m_LineWin;
}

void ZUzirodedo::IncreaseMultiMoneyFirst_Prepare() {
    CountFeature("multiplier");
    m_Pulse.target = kSwollen;
    playMultiplePayoutSound();
    const Money total = m_LineWin + m_MultiplierExtra;
    const Money step = total / kMultiplierCountTicks;
    m_CountUp = {
        .shown = m_LineWin, .pending = m_MultiplierExtra, .step = step > 0 ? step : kLeastMultiplierStep};
    m_Steps.until([this] {
        IncreaseMultiMoneySecond_Increase();
        return !m_CountUp.running();
    });
}

void ZUzirodedo::IncreaseMultiMoneySecond_Increase() {
    if (TickCountUp()) playMultiplePayoutSoundEnd();
}

// Every frame but under a popup, as the count it goes with: the counter swells, the multiplying wilds pump,
// and it shrinks back. It runs on its own rather than from the count's steps, so that a count shorter than
// the swell (a small multiplied part of a larger win) does not leave the counter swollen once the count is
// over.
void ZUzirodedo::WinCoinSpritePumping() {
    if (!m_Pulse.running() || !m_WinCounter->isVisible() || CheckPopupList()) return;
    const bool swelling = m_Pulse.target > 1;
    winCoin_Pumping();
    if (!swelling || m_Pulse.running()) return;
    playMultipleIconPuming();
    scheduleOnce(&ZUzirodedo::WinCoinSpritePumping2, kSwollenFor);
}

void ZUzirodedo::WinCoinSpritePumping2() {
    m_Pulse.target = 1;
    playMultipleIconPumingLoop();
}

void ZUzirodedo::playMultipleIconPuming() {
    for (const slot::Cell cell : m_HitList) {
        const int id = m_Window[cell];
        if (planetFactor(id) == 0 || IconAt(cell) == nullptr || !IconAt(cell)->isVisible()) continue;
        if (PlayOnEffectLayer(GetIconObjectByIDforScene_Pumping(id), CellCorner(cell), kAppearFrame))
            IconAt(cell)->setVisible(false);
    }
}

// A wild on several won lines stands in the hits once for each of them; it loops once, as it pumped.
void ZUzirodedo::playMultipleIconPumingLoop() {
    m_EffectLayer->removeAllChildren();
    std::vector<slot::Cell> looped;
    for (const slot::Cell cell : m_HitList) {
        const int id = m_Window[cell];
        if (planetFactor(id) == 0 || IconAt(cell) == nullptr || IconAt(cell)->isVisible()) continue;
        if (std::ranges::find(looped, cell) != looped.end()) continue;
        looped.push_back(cell);
        if (CSlotIcon* loop =
                PlayOnEffectLayer(GetIconObjectByIDforScene_Pumping_Loop(id), CellCorner(cell), 0))
            loop->StartIncreaseAnimation();
    }
}

// A jackpot's popup stands in for the big win's. Whichever shows, the win is credited once it has closed, and
// the machine is free again. The rest after the spin counts from here, also while a popup stands, so a popup
// that was open for longer leaves none of it. A bonus's stages start here too, and count the frames before a
// big win's popup; their ends set the rest themselves: the first free spin may follow the entry's last stage
// at once, and auto-play its own delay after the exit's.
void ZUzirodedo::CalculateFinish() {
    m_IsBigHitMission = !m_IsJackpotWin && CheckBigHitMission(m_LastWin);
    if (m_IsJackpotWin || m_IsBigHitMission) StopReel();
    m_RestsUntil = slot::nowMs() + kRestAfterSpin + (m_LineWin > 0 ? kRestAfterWin : 0);
    m_CountedBeforePopup = 0;
    m_IsBigWinDue = m_IsBigHitMission;
    if (m_IsBigHitMission) {
        // A bonus's first stage counts on before the popup, so its scatters show first.
        if (!m_FreeSpinMode && m_ScatterCount >= kScatterThreshold) m_ScattersDueIn = kBeforeScatters;
        // A second from here, a popup or not.
        m_Steps.timed(kBeforeBigWin, [this] { popup_ShareBigHit(); });
    } else {
        Room::ShareBigHitOrSettle(m_LastWin, PlainWin::Later);
    }
    m_Steps.then([this] { popup_ShareBigHitClose(); });
}

void ZUzirodedo::popup_ShareBigHitClose() {
    // A big win is credited as its popup's close is told, a frame after the popup has gone (OnBigWinClose).
    if (!m_IsBigHitMission) SettleWin();
    bool staged = true;
    if (m_FreeSpinMode && m_FreeSpinLeft <= 0) {
        BonusOutFirst_Prepare(m_CountedBeforePopup);
    } else if (!m_FreeSpinMode && m_ScatterCount >= kScatterThreshold) {
        BonusEnterFirst_PlayScatter(m_CountedBeforePopup);
    } else {
        staged = false;
    }
    m_Steps.then([this, staged] {
        m_SpinRest = staged ? m_LastStopTime : m_RestsUntil;
        // Until the big win's close is told the spin is not over: no tap may start the next one before.
        m_IsEndHeld = m_IsBigHitMission;
        if (!m_IsEndHeld) FinishSpin();
    });
}

void ZUzirodedo::OnBigWinTold() {
    if (m_IsEndHeld) FinishSpin();
}

void ZUzirodedo::FinishSpin() {
    m_IsEndHeld = false;
    EndSpin();
    m_LastStopTime = m_SpinRest;
}

// The big win's popup, by the spin's total in line bets.
void ZUzirodedo::popup_ShareBigHit() {
    m_IsBigWinDue = false;
    if (m_IsBigHitMission) ShareBigHit(m_LastWin / m_LineBet, {this, &ZUzirodedo::OnBigWinTold});
}

}  // namespace blackhole
