// What follows the stop, as frame-counted steps: the reels' landing effects, the final picture, the
// diamond's pumping of its extra into the counter, the payout with its jackpot or big-win branch, and the
// closing pause before the next spin or the free spins' own scripts.
#include "titles/zuveroruridido/machine.h"

#include "core/misc_func.h"
#include "slot/popup_wait.h"
#include "ui/popup_manager.h"

namespace zuveroruridido {

using namespace engine;

namespace {

constexpr int kCoinSoundPeriod = 6;
constexpr int kPumpingStart = 60;  // frames into the pumping step
constexpr int kPumpingCount = 62;
constexpr int kPumpingSymbolsEnd = 110;
constexpr int kPumpingEnd = 150;
// The closing pause's frames; it starts counting in the frame after the balance, and the spin ends in the
// frame after its last.
constexpr int kClosingAfterWin = 60;
constexpr int kClosingAfterBigWin = 190;
constexpr int kClosingStart = 1;
constexpr float kBalanceDelay = 0.7f;
constexpr float kBigWinDelay = 1.0f;
constexpr float kBigWinBalanceDelay = 1.5f;  // from the popup
constexpr float kPayoutEffectSeconds = 1.0f;
const slot::SymbolSet kJackpotCells{JackpotDiamond, 202, 203, 204, 205};
// A diamond's pumping picture bears its id and this.
constexpr int kPumpingIconIds = 1000;

std::string pumpingSheet(int diamond) {
    return format("icon_diamond_jackpot_%dx_pumping", diamond - DiamondBase);
}

}  // namespace

// Each value of the count of reels still moving, 4 down to 0, greets once.
void CZuveroRuridido::StoppedSpin() {
    while (m_LastStoppedCount >= 0 && kReels - LandedReelCount() <= m_LastStoppedCount)
        checkLeftReelCount(kReels - m_LastStoppedCount--);
    CSlotBaseExt25r40::StoppedSpin();
}

// Scatters greet their landing while three can still come; jackpot diamonds while every reel so far holds
// one. Each greeted cell sounds with its picture.
void CZuveroRuridido::checkLeftReelCount(int stopped) {
    const int reel = stopped - 1;
    const auto greet = [&](const slot::SymbolSet& symbols, auto& icons, const char* sound) {
        for (int row = 0; row < kRows; ++row) {
            if (!symbols.contains(m_Window[reel][row])) continue;
            icons[reel][row]->setVisible(true);
            icons[reel][row]->StartAnimationOnce();
            PlayInstanceSound(sound);
        }
    };
    if (!m_FreeSpinMode) {
        const int scatters = m_Window.count(Scatter, stopped);
        const bool canStill =
            stopped <= 3 || (stopped == 4 && scatters >= 2) || (stopped == 5 && scatters >= 3);
        if (canStill) greet(Scatter, m_ScatterAppear, "snd_symbol_scatter.mp3");
    }
    const int diamonds = m_Window.count(kJackpotCells, stopped);
    if (diamonds >= stopped) greet(kJackpotCells, m_HitLight, "snd_symbol_jackpot.mp3");
}

// Each step counts from the frame of the one that hands over to it, which has counted its first frame by
// then: the picture shows in the frame of the score, the pumping's frames from the hand-over's. The steps
// count in the frame hook, so a popup holds none of them; only the jackpot's popup and the big win's freeze
// wait.
void CZuveroRuridido::DisplaySpinResultReel() {
    m_Steps
        .then([this] {
            for (auto* cells : {&m_ScatterAppear, &m_HitLight}) {
                for (auto& reel : *cells) {
                    for (CSlotIcon* icon : reel) icon->setVisible(false);
                }
            }
            m_OverlayLayer->removeAllChildren();
            m_PumpingIcon = nullptr;
            LastDisplayReel(m_Window);
            m_SampleReelArray = m_ReelArray;
            showWinBettingLine();
            m_WinCounter->setScale(1);
            // The counter stands where the win it will count up to hides the fewest of the symbols that won.
            if (const Money reached = m_SpinWin + m_JackpotPoolWin; reached > 0) {
                m_WinCounter->MakeMoneySprite(reached);
                KeepWinClearOfHits();
            }
            DisplayWinMoney(m_LineWin);
            if (m_LineWin > 0) PlayInstanceSound("snd_hit_payline.mp3");
        })
        .runsOn()
        .waitFrames(1)
        .runsOn()
        .then([this] { m_HasMultiCells&& m_SpinWin > 0 ? DisplayMultiPumping() : DisplayTotalPayout(); })
        .runsOn();
}

void CZuveroRuridido::DisplayMultiPumping() {
    m_PumpingFrame = kFirstFrame;
    m_Steps.waitFrames(kPumpingStart - kFirstFrame)
        .runsOn()
        .then([this] { startMultiPumping(); })
        .runsOn()
        .waitFrames(kPumpingCount - kPumpingStart)
        .runsOn()
        .then([this] {
            m_PumpingFrame = kPumpingCount - 1;
            AddCoinEffect(m_MultiExtra);
        })
        .runsOn()
        // A frame's count comes after the step has looked whether the last one ended it.
        .until([this] {
            if (++m_PumpingFrame == kPumpingSymbolsEnd) stopMultiPumpingSymbols();
            if (m_PumpingFrame >= kPumpingEnd && !m_IsPumping) return true;
            onAddTakeMoneyEnterFrame();
            return false;
        })
        .runsOn()
        .then([this] { DisplayTotalPayout(); })
        .runsOn();
}

// Each multiplying cell lights its lines; a diamond shows its multiple over the reels.
void CZuveroRuridido::startMultiPumping() {
    CountFeature("diamond_multiplier");
    for (const slot::Cell cell : m_MultiCells) {
        for (const int line : m_MultiWildInfo[cell.reel][cell.row].getHitBetLines()) DrawBettingLine(line);
        const int symbol = m_Window[cell.reel][cell.row];
        if (!isDiamond(symbol)) continue;
        const Ref<CSlotIcon> icon =
            CSlotIcon::create(m_Folder + "/effect", pumpingSheet(symbol), symbol + kPumpingIconIds);
        setPositionIconReel(*icon, cell.reel, cell.row);
        m_OverlayLayer->addChild(icon);
        icon->StartAnimationOnce();
        m_PumpingIcon = icon.get();
    }
    m_OverlayLayer->setVisible(true);
    PlayInstanceSound("snd_hit_2x_payout.mp3");
}

void CZuveroRuridido::AddCoinEffect(Money amount) {
    m_PumpingAmount = amount;
    calCoinDesc();
    m_IsPumping = m_PumpingAmount > 0;
    DisplayMultiPayoutEffect();
    // The repeat count goes on from where the last count left it.
    m_CoinSoundId = PlayInstanceSound("addWinCoinOnce.mp3");
}

void CZuveroRuridido::calCoinDesc() { m_PumpingStep = pumpingStep(m_PumpingAmount, TotalBet()); }

// One frame of the count; false once it has ended.
bool CZuveroRuridido::onAddTakeMoneyEnterFrame() {
    if (!m_IsPumping) return false;
    const Money step = std::min(m_PumpingStep, m_PumpingAmount);
    m_PumpingAmount -= step;
    m_DisplayTotal += step;
    DisplayWinMoney(m_DisplayTotal);
    if (m_CoinSoundId == CSoundBase::kNoSound || m_CoinSoundRepeat >= kCoinSoundPeriod) {
        m_CoinSoundId = PlayInstanceSound("addWinCoinOnce.mp3");
        m_CoinSoundRepeat = 0;
    } else {
        ++m_CoinSoundRepeat;
    }
    if (m_PumpingAmount > 0) return true;
    PlayInstanceSound("addWinCoinOnce.mp3");
    m_IsPumping = false;
    return false;
}

void CZuveroRuridido::DisplayMultiPayoutEffect() {
    stopAndRemove(m_PayoutEffect);
    const Ref<CSlotIcon> effect = CSlotIcon::create(m_Folder + "/effect", "payout_render", 1100);
    effect->setAnchorPoint(kAnchorCenter);
    m_PayoutEffect = m_MachineLayer->addAt(effect, Box("payoutEffect"), kPayoutEffect);
    effect->StartAnimationOnce();
    after(kPayoutEffectSeconds, [this] { removePayoutEffect(); });
}

void CZuveroRuridido::removePayoutEffect() {
    stopAndRemove(m_PayoutEffect);
    removeCache(m_Folder + "/effect", "payout_render");
}

// The pumping picture goes with its sheet, whichever diamond's it was.
void CZuveroRuridido::stopMultiPumpingSymbols() {
    CSlotIcon* pumping = std::exchange(m_PumpingIcon, nullptr);
    const int diamond = pumping ? pumping->m_Id - kPumpingIconIds : 0;
    m_OverlayLayer->removeAllChildren();
    if (pumping) removeCache(m_Folder + "/effect", pumpingSheet(diamond));
}

// A jackpot opens its popup first; the steps go on when it has closed, under any popup that follows it.
void CZuveroRuridido::DisplayTotalPayout() {
    constexpr int kBeforeJump = 5 - kFirstFrame;
    constexpr int kBeforeJackpot = 30;
    constexpr int kAfterJump = 5;
    m_Steps.waitFrames(kBeforeJump).runsOn();
    if (m_JackpotTier > 0) {
        m_Steps.waitFrames(kBeforeJackpot)
            .runsOn()
            .then([this] {
                hideWinCoin();
                ProcessJackpotWin();
                DisplayJackpotWin();
            })
            .runsOn()
            .until([] { return !ui::popupManager().IsExistPopup(PopupKind::JackPot); })
            .runsOn()
            .then([this] { ShowSpinWin(); })
            .runsOn();
    } else {
        m_Steps.waitFrames(kAfterJump).runsOn().then([this] { ShowSpinWin(); }).runsOn();
    }
}

// The whole win in the counter, then the balance: at once, or after a big win's popup. A jackpot is never a
// big win as well.
void CZuveroRuridido::ShowSpinWin() {
    const Money win = m_SpinWin + m_JackpotPoolWin;
    DisplayWinMoney(win);
    if (win == 0) {
        m_IsBigHitMission = false;
        DisplayPayoutAfter();
        return;
    }
    m_IsBigHitMission = m_JackpotTier == 0 && CheckBigHitMission(win);
    if (m_FreeSpinMode) BonusPotAdd(win);
    if (m_IsBigHitMission) {
        StopReel();
        m_IsPaused = true;
        m_Steps.timed(kBigWinDelay, [this] { popup_ShareBigHit(); });
    } else {
        m_Steps.timed(kBalanceDelay, [this] { DelayDisplayBalance(); })
            .waitFrames(kClosingStart + kClosingAfterWin)
            .runsOn()
            .then([this] { DisplayPayoutAfter(); })
            .runsOn();
    }
}

void CZuveroRuridido::DelayDisplayBalance() { SettleWin(); }

// The balance follows whether or not the popup is still open, and the closing pause counts from there; the
// spin ends once it is over and the big win's popup has closed, under any other popup too.
void CZuveroRuridido::popup_ShareBigHit() {
    const Money win = m_SpinWin + m_JackpotPoolWin;
    if (CheckBigHitMission(win)) ShareBigHit(win / m_LineBet);
    m_BigWinOutlastsBalance = false;
    after(kBigWinBalanceDelay, [this] { ProcessBigWinBalance(); });
    // A popup closed before the balance leaves the pause of a plain win.
    const auto big = slot::dueOrSecondAfter(kBigWinBalanceDelay +
                                            (kClosingStart + kClosingAfterBigWin) * engine::kFrameSeconds);
    const auto plain = slot::dueOrSecondAfter(kBigWinBalanceDelay +
                                              (kClosingStart + kClosingAfterWin) * engine::kFrameSeconds);
    // The first look is the pause's own end; each later one is a call a second on.
    m_Steps
        .until([this, big, plain, looked = false]() mutable {
            if (!(m_BigWinOutlastsBalance ? big() : plain())) return false;
            m_IsEndLate = std::exchange(looked, true);
            return !m_IsBigHitMission;
        })
        .runsOn()
        .then([this] { DisplayPayoutAfter(); })
        .runsOn();
}

void CZuveroRuridido::ProcessBigWinBalance() {
    m_BigWinOutlastsBalance = m_IsBigHitMission;
    SettleWin();
    m_IsPaused = false;
}

void CZuveroRuridido::OnEnterFrame() {
    if (m_IsPaused) return;
    CSlotBaseExt25r40::OnEnterFrame();
}

// The pause after a win has been waited out by now; a loss ends in the frame of its payout.
// Under any popup but a big win's or a jackpot's own, whose close it waits for.
void CZuveroRuridido::DisplayPayoutAfter() {
    m_Steps.then([this] { CalculateExtraHit(); }).runsOn(!m_IsBigHitMission && !m_IsJackpotWin);
}

// The spin is over; a trigger or the last free spin goes on into its script. Auto-play's delay still counts
// from the reels' stop, so that a long show does not add it again at its end.
void CZuveroRuridido::CalculateExtraHit() {
    SettleWin();
    const std::int64_t stoppedAt = m_LastStopTime;
    EndSpin();
    m_LastStopTime = stoppedAt;
    if (!checkScatterBonusProcess()) checkBonusFinish();
    m_IsEndLate = false;
}

}  // namespace zuveroruridido
