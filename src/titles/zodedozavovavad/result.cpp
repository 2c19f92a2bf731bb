// From the reels' stop to the next spin: the penguins spread, the lines pay, the multiplier counts in, the
// win is credited (a big win's popup first), and the bonus follows when the scatters opened it. All is
// decided and captured at the stop; the show only counts frames.
#include "slot/popup_wait.h"
#include "titles/zodedozavovavad/machine.h"

namespace zodedozavovavad {

using namespace engine;

namespace {

// Frames of the show.
constexpr int kPenguinsFish = 54;    // from the landing penguins to their fishing
constexpr int kPenguinsSpread = 84;  // to the spread window
constexpr int kPenguinsDone = 20;    // to the result
constexpr int kResultHandOver = 1;   // from the result to the multiplier or the payout
constexpr int kPumpingStarts = 58;   // from there to the multiplier's pictures
constexpr int kPumpingCounts = 2;    // to its count
constexpr int kPumpingShown = 88;    // to the end of its pictures
constexpr int kPayoutFrame = 8;      // from the hand-over or the multiplier to the payout
// The end of a winning spin counts from the frame after its credit, which is the count's second frame:
// 31 frames after the credit, or 191 after a big win's.
constexpr int kAfterWin = 1 + 30;
constexpr int kAfterBigWin = 1 + 190;
constexpr float kBalanceDelay = 0.7f;  // a plain win reaches the balance
constexpr float kBeforePopup = 1.0f;   // the big win's freeze before its popup
constexpr float kPumpHold = 0.3f;
constexpr double kPumpTarget = 1.35;
constexpr float kLandingScale = 2;  // a landing penguin's picture, drawn over its whole reel

int drawRandom() { return CMiscFunc::SafeRandom(); }

}  // namespace

void CZodedOzavovavad::CalculateScore() {
    m_BaseSum = m_MultiplierExtra = 0;
    m_TotalMultiplier = 0;
    const bool penguins = checkPenguinWildAppear();
    m_WindowCopy = m_Window;
    if (penguins) penguinWildExpand();
    m_IsAllWinsActive = m_PenguinMultiplier > 0 || m_AllWinsMultiple > 0;
    if (m_IsAllWinsActive) m_TotalMultiplier = m_PenguinMultiplier + m_AllWinsMultiple;
    m_SpinWin = m_LastWin = EvaluateSpin();
    ScoreWin(m_SpinWin);  // from here on it can't be lost
    m_IsJackpotLine = m_IsJackpotWin;
    if (m_IsJackpotWin) DisplayJackpotWin();
    if (m_IsAllWinsActive) CountFeature(m_FreeSpinMode ? "all_wins" : "penguin_multiplier");

    if (CalculateScatterSymbol()) {
        resetIceFishingResult();
        makeBonusIceFishingGame();
        if (m_BonusKind == BonusKind::First) {
            const int startAllWins = 0;
            const int startSpins = 0;
            m_AllWinsMultiple = kFirstTriggerAllWins;
            m_FreeSpinLeft = 0;
            calculateIceFishing();
            if (m_IceFishing) {
                m_IceFishing->setStartData(startAllWins, startSpins);
                m_IceFishing->setCurrentData(kFirstTriggerAllWins, kFirstTriggerSpins);
            }
        } else {
            if (m_IceFishing) m_IceFishing->setStartData(m_AllWinsMultiple, m_FreeSpinLeft);
            m_FreeSpinLeft += kRetriggerSpins;
            if (m_IceFishing) m_IceFishing->setCurrentData(m_AllWinsMultiple, m_FreeSpinLeft);
            calculateAddIceFishing();
        }
        if (m_IceFishing) {
            m_IceFishing->setWaiting();
            m_IceFishing->setFishingItemList(m_BonusKind);
            m_IceFishing->setFishingResult(m_IceFishingResult);
        }
        m_Phase = Phase::Pending;
    }

    const bool penguinsWon = penguins && m_SpinWin > 0;
    if (penguins && !penguinsWon) m_Window = m_WindowCopy;  // a penguin that won nothing stays as it landed
    if (penguinsWon) DisplayPenguinWildExpand();
    DisplaySpinResultReel();
    Shown(m_Steps.waitFrames(kResultHandOver));
    if (checkAllWinPumping()) DisplayAllWinPumping();
    DisplayTotalPayout();
}

void CZodedOzavovavad::reelIcon_Check(int id, std::vector<Cell>& cells) const { cells = m_Window.find(id); }

bool CZodedOzavovavad::checkPenguinWildAppear() {
    reelIcon_Check(Penguin, m_PenguinCells);
    return !m_PenguinCells.empty();
}

void CZodedOzavovavad::penguinWildExpand() { m_PenguinMultiplier = expandPenguins(m_Window); }

bool CZodedOzavovavad::CalculateScatterSymbol() {
    m_BonusKind = bonusKind(m_Window.count(Scatter), m_Phase == Phase::Bonus);
    return m_BonusKind != BonusKind::None;
}

// The all-wins multiple and the free spins already hold what the trigger gives.
void CZodedOzavovavad::calculateIceFishing() {
    m_IceFishingResult = drawIceFishingPicks(BonusKind::First, drawRandom);
    makeIceFishingOtherList();
    m_AllWinsMultiple += m_IceFishingResult.allWins;
    m_FreeSpinLeft = kFirstTriggerSpins + m_IceFishingResult.spins;
}

void CZodedOzavovavad::calculateAddIceFishing() {
    m_IceFishingResult = drawIceFishingPicks(BonusKind::Retrigger, drawRandom);
    makeIceFishingOtherList();
    m_AllWinsMultiple += m_IceFishingResult.allWins;
    m_FreeSpinLeft += m_IceFishingResult.spins;
}

// The holes left unpicked, each given one of the items not drawn.
void CZodedOzavovavad::makeIceFishingOtherList() { drawIceFishingOthers(m_IceFishingResult, drawRandom); }

// The penguins land, fish, and spread over their reels.
void CZodedOzavovavad::DisplayPenguinWildExpand() {
    CountFeature("penguin_wild");
    Shown(m_Steps.then([this] { penguinWildJumpingUp(); }));
    Shown(m_Steps.waitFrames(kPenguinsFish));
    Shown(m_Steps.then([this] {
        clean_DirectedReelLayer();
        penguinWildFishing();
    }));
    Shown(m_Steps.waitFrames(kPenguinsSpread));
    Shown(m_Steps.then([this] { stopPenguinWildFishingSymbols(); }));
    Shown(m_Steps.waitFrames(kPenguinsDone));
}

// The show counts its frames whatever popup is open, the jackpot's included; only the spin's end waits for
// one to close.
slot::Steps& CZodedOzavovavad::Shown(slot::Steps& steps) const { return steps.runsOn(); }

void CZodedOzavovavad::penguinWildJumpingUp() {
    for (const Cell cell : m_PenguinCells) {
        const int row = cell.row;
        auto icon = CSlotIcon::create(m_Folder, format("icon_zodedozavovavad_penguinwild_expand0%d", 4 - row),
                                      301 + row);
        icon->setScale(kLandingScale);
        setPositionIconReel(*icon, cell.reel);
        icon->StartIncreaseAnimation();
        m_LandingIcons[cell.reel] = m_PenguinLayer->addChild(icon);
    }
    CSlotUtils::PlayInstantSound(Path("sound/snd_symbol_penguin_1.mp3"));
}

void CZodedOzavovavad::penguinWildFishing() {
    for (const Cell cell : m_PenguinCells) {
        const int multiplier = m_Window[cell] % 100;
        CSlotIcon* icon = multiplier >= 2 ? m_MultiFishing[multiplier] : m_FishingIcons[cell.reel];
        setPositionIconReel(*icon, cell.reel);
        icon->setVisible(true);
        icon->StartIncreaseAnimation();
    }
    CSlotUtils::PlayInstantSound(Path("sound/snd_symbol_penguin_2.mp3"));
}

void CZodedOzavovavad::stopPenguinWildFishingSymbols() {
    for (auto* icons : {m_FishingIcons.data(), m_MultiFishing.data() + 2}) {
        for (int i = 0; i < (icons == m_FishingIcons.data() ? kReels : kReels - 1); ++i) {
            icons[i]->StopAnimation();
            icons[i]->setVisible(false);
        }
    }
    for (CSlotIcon*& landing : m_LandingIcons) {
        if (landing) std::exchange(landing, nullptr)->removeFromParent();
    }
    clean_DirectedReelLayer();
    LastDisplayReel(m_Window);
    StopReel();
    allIconBright();
    CSlotUtils::PlayInstantSound(Path("sound/snd_payline_wild_1.mp3"));
}

// The window with its hits, the lines, and the line pays on the counter.
void CZodedOzavovavad::DisplaySpinResultReel() {
    Shown(m_Steps.then([this] {
        clean_DisplayReel2();
        clean_DirectedReelLayer();
        LastDisplayReel(m_Window);
        showWinBettingLine();
        DisplayBasePayout();
    }));
}

void CZodedOzavovavad::DisplayBasePayout() {
    m_WinCounter->setScale(1);
    DisplayWinMoney(m_BaseSum);
    // Penguins spread over whole reels leave no row clear: the counter keeps its place, under the multiplier.
    if (m_PenguinCells.empty()) {
        KeepWinClearOfHits();
    } else {
        m_WinCounter->setPositionY(m_WinCounterFoot);
    }
    if (m_BaseSum > 0) playWinSound();
}

void CZodedOzavovavad::playWinSound() {
    CSlotUtils::PlayInstantSound(Path("sound/win.mp3"));
    if (m_PenguinCells.empty()) CSlotUtils::PlayInstantSound(Path("sound/snd_hit_low_mid.mp3"));
}

// The multiplier's pictures, and its extra counted in with the counter's pulse.
void CZodedOzavovavad::DisplayAllWinPumping() {
    Shown(m_Steps.waitFrames(kPumpingStarts));
    Shown(m_Steps.then([this] { startAllWinPumping(); }));
    Shown(m_Steps.waitFrames(kPumpingCounts));
    Shown(m_Steps.then([this] { allWinCoin_Pumping(); }));
    Shown(m_Steps.waitFrames(kPumpingShown));
    Shown(m_Steps.then([this] { stopAllWinsPumpingSymbols(); }));
}

void CZodedOzavovavad::startAllWinPumping() {
    for (int reel = 0; reel < kReels; ++reel) {
        const int symbol = m_Window[reel][0];
        if (symbol < PenguinX2 || symbol > PenguinX5) continue;
        if (CSlotIcon* icon = IconAt({reel, 0})) icon->StopAnimation();
        CSlotIconCcbi2* pumping = m_PumpingIcons[symbol - Penguin];
        setPositionIconReel(*pumping, reel);
        pumping->setVisible(true);
        pumping->StartIncreaseAnimation();
    }
    // Only while the bonus spins run: a spin that opens the fishing again is already pending.
    if (!m_FreeSpinMode || m_Phase == Phase::Pending) return;
    m_AllWinsImage->setVisible(false);
    m_AllWinsNumber->setVisible(false);
    createBonusAllWinsEffect();
    after(kPumpHold, [this](float) { removeBonusAllWinsEffect(); });
}

// The bonus's sound also on a spin that opens the fishing, in the base game as in the bonus.
void CZodedOzavovavad::allWinCoin_Pumping() {
    const bool plain = !m_FreeSpinMode && m_Phase != Phase::Pending;
    CSlotUtils::PlayInstantSound(
        Path(plain ? "sound/snd_payline_wild_1.mp3" : "sound/snd_payline_wild_2.mp3"));
    m_CountUp = {.shown = m_BaseSum, .pending = m_MultiplierExtra};
    DisplayMultiPayoutEffect();
    m_Pulse.target = kPumpTarget;
    m_IsAllWinsCounting = true;
    // The count and the pulse take their first step in this frame.
    onAllWinCoinEnterFrame();
}

// The burst stands centred on the middle of the reels: set there by its corner it would reach past the
// screen's right edge, over the last two reels.
void CZodedOzavovavad::DisplayMultiPayoutEffect() {
    if (m_PayoutEffect) m_PayoutEffect->removeFromParent();
    m_PayoutEffect = m_MachineLayer->addAt(CSlotIcon::create(m_Folder + "/bonus", "payout_eff", 0),
                                           {480, 300}, slot::kWinEffectDepth);
    m_PayoutEffect->setAnchorPoint({0.5f, 0.5f});
    m_PayoutEffect->StartIncreaseAnimation();
}

// One frame of the count by leading digit and of the pulse, which holds a moment at its top.
bool CZodedOzavovavad::onAllWinCoinEnterFrame() {
    if (!m_IsAllWinsCounting) return true;
    IncreaseMultiMoney();
    const bool atTop = m_Pulse.target > 1;
    winCoin_Pumping();
    if (atTop && !m_Pulse.running()) after(kPumpHold, [this](float) { winCoin_Pumping2(); });
    if (m_Pulse.running() || m_CountUp.running() || m_WinCounter->scale() != 1) return false;
    m_PenguinLayer->setZOrder(kCountedPenguinLayerDepth);
    if (m_PayoutEffect) std::exchange(m_PayoutEffect, nullptr)->removeFromParent();
    m_IsAllWinsActive = false;
    m_IsAllWinsCounting = false;
    return true;
}

void CZodedOzavovavad::stopAllWinsPumpingSymbols() {
    for (int n = 2; n <= kReels; ++n) {
        m_PumpingIcons[n]->StopAnimation();
        m_PumpingIcons[n]->setVisible(false);
    }
    for (int reel = 0; reel < kReels; ++reel) {
        const int symbol = m_Window[reel][0];
        if (symbol < PenguinX2 || symbol > PenguinX5) continue;
        if (CSlotIcon* icon = IconAt({reel, 0})) AnimateIcon(*icon);
    }
    if (m_AllWinsEffect) removeBonusAllWinsEffect();
    clean_DirectedReelLayer();
}

// The balance, after a big win's freeze and popup when there is one; a bonus spin's win also to the pot.
void CZodedOzavovavad::DisplayTotalPayout() {
    Shown(m_Steps.waitFrames(kPayoutFrame));
    Shown(m_Steps.then([this] {
        const Money win = m_SpinWin;
        if (win <= 0) {
            m_IsBigHitMission = false;
            return DisplayPayoutAfter();
        }
        if (!m_IsJackpotLine) m_IsBigHitMission = CheckBigHitMission(win);
        // Every bonus spin's win goes to the pot, that of a spin that opens the fishing again too: the pot
        // shows all that the bonus has won.
        if (m_FreeSpinMode) BonusPotAdd();
        if (!m_IsBigHitMission || m_IsJackpotLine) {
            Shown(m_Steps.wait(kBalanceDelay));
            Shown(m_Steps.then([this] { DelayDisplayBalance(); }));
        } else {
            StopReel();
            m_IsFrozen = true;
            Shown(m_Steps.wait(kBeforePopup));
            Shown(m_Steps.then([this] { popup_ShareBigHit(); }));
        }
        DisplayPayoutAfter();
    }));
}

void CZodedOzavovavad::popup_ShareBigHit() {
    after(slot::Room::kBigWinCreditSeconds, [this](float) { ProcessBigWinBalance(); });
    if (CheckBigHitMission(m_SpinWin)) ShareBigHitAndSettle(m_SpinWin);
}

void CZodedOzavovavad::DisplayPayoutAfter() {
    // Looked for every second from `seconds` on, until the big win's or the jackpot's popup has closed; any
    // other popup holds it no longer. The first look is the show's own step; each later one is a call
    // scheduled a second on, which comes after the frame's steps.
    const auto ownPopupClosed = [this](float seconds) {
        return [due = slot::dueOrSecondAfter(seconds), looked = false, this]() mutable {
            if (!due()) return false;
            m_IsTimelineLate = std::exchange(looked, true);
            return !popup_ShareBigHit_Check();
        };
    };
    if (m_SpinWin > 0 && m_IsBigHitMission && !m_IsJackpotLine) {
        // Timed from here through the popup: its freeze, its credit and the rest, which is a plain win's when
        // the popup has already closed by the credit.
        constexpr float kCredit = kBeforePopup + slot::Room::kBigWinCreditSeconds;
        const auto creditAnd = [](int frames) {
            return kCredit + static_cast<float>(frames) / kFramesPerSecond;
        };
        m_BigWinOutlastsCredit = false;
        Shown(m_Steps.until([this, big = ownPopupClosed(creditAnd(kAfterBigWin)),
                             plain = ownPopupClosed(creditAnd(kAfterWin))]() mutable {
            return m_BigWinOutlastsCredit ? big() : plain();
        }));
    } else {
        Shown(m_Steps.waitFrames(m_SpinWin <= 0 ? 0 : m_IsBigHitMission ? kAfterBigWin : kAfterWin));
    }
    // The multiplier's count, which runs beside these steps, is shown whole before the next spin.
    Shown(m_Steps.until([this] { return !m_IsAllWinsCounting; }));
    if (!m_IsJackpotLine) {
        Shown(m_Steps.then([this] { CalculateExtraHit(); }));
        return;
    }
    Shown(m_Steps.then([this, ownPopupClosed] {
        Shown(m_Steps.until(ownPopupClosed(0)));
        Shown(m_Steps.then([this] { CalculateExtraHit(); }));
    }));
}

// After a big win or a jackpot this comes once its popup has closed.
void CZodedOzavovavad::CalculateExtraHit() {
    m_IsFrozen = false;
    m_IsAllWinsActive = false;
    m_LastWin = 0;
    const std::int64_t stoppedAt = m_LastStopTime;
    EndSpin();
    m_LastStopTime = stoppedAt;
    if (m_Phase == Phase::Pending) {
        m_BonusKind == BonusKind::First ? checkScatterBonusProcess() : checkScatterAddBonusProcess();
    } else if (m_Phase == Phase::Bonus) {
        checkBonusFinish();
    }
    m_IsTimelineLate = false;
}

}  // namespace zodedozavovavad
