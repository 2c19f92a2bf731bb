#include "slot/popup_wait.h"
#include "titles/farm/machine.h"

namespace farm {

using namespace engine;

namespace {

constexpr int kEffectStaggerMs = 600;
// How the stop time moves with what the spin showed, in ms.
constexpr int kEarlierAfterLoss = 300;
constexpr int kLaterInFreeSpins = 500;
constexpr int kEarlierAfterFreeLoss = 1000;
constexpr int kAfterWin = 1000;
constexpr int kAfterLastFreeSpin = 2000;
constexpr int kLaterAfterSeedTrigger = 3000;
constexpr int kAfterCountUp = 1500;
constexpr float kSeedShow = 1.0f;
constexpr float kBeforeBigWin = 0.1f;
constexpr float kBigWinCredit = 1.0f;
constexpr float kSpinUnlock = 1.0f;    // after a multiplied win is credited, before a tap spins again
constexpr int kSpinUnlockFrames = 61;  // the first frame more than that after the credit
constexpr const char* kWinSounds[]{"win.mp3", "win2.mp3", "win3.mp3"};

}  // namespace

Money CFarm::getPayOut(slot::Line line, int count) const { return linePay(line[0], count) * m_LineBet; }

int CFarm::GetMultiply(int line, int count) const {
    return runMultiplier(m_PayLines[line], count, m_cellMultiply);
}

Money CFarm::CheckPayout(slot::Line symbols) const { return seedLinePay(symbols) * m_LineBet; }

// The line awards, without what the cells' multipliers add. Boxes are held cells, so the window already
// counts them as the harvest crop. Unless `checkOnly`, the hits, the jackpot, each line's extra and its
// truck's load are recorded.
Money CFarm::CalculatePayout(bool checkOnly) {
    Money total = 0;
    Money extra = 0;
    int effects = 0;
    if (!checkOnly) {
        m_HitList.clear();
        m_WinLines.clear();
        m_lineMultiplyWin = {};
        m_lineMultipliers = {};
    }
    for (int line = 0; line < std::ssize(ActiveLines()); ++line) {
        const slot::LineSymbols symbols = GetPayLine(line);
        const int count = runLength(symbols);
        if (!checkOnly && isShownRun(symbols[0], count)) RecordLine(line, count);
        const Money award = getPayOut(symbols, count);
        if (award <= 0) continue;
        total += award;
        const int multiplier = GetMultiply(line, count);
        if (multiplier < 2) continue;
        extra += (multiplier - 1) * award;
        if (checkOnly) continue;
        m_lineMultiplyWin[line] = (multiplier - 1) * award;
        for (int reel = 1; reel < count; ++reel)
            m_lineMultipliers[line][reel] = m_cellMultiply[reel][m_PayLines[line][reel]];
        m_pLineEffect[line]->SetLine(m_lineMultipliers[line], effects * kEffectStaggerMs);
        ++effects;
    }
    if (checkOnly) return total;
    m_IsJackpotWin = slot::hasJackpotLine(m_Window, ActiveLines(), m_IsPartyMachine, m_JackpotSymbol);
    m_mutliplyaward = extra;
    m_lineEffectCount = effects;
    return total;
}

// The whole win is captured as soon as it is known, multipliers and all, so that neither leaving during its
// show nor a popup can lose it or pay it twice. The trace has the window as the lines read it.
void CFarm::ScoreSpin() {
    m_award = CalculatePayout(false);
    m_LastWin = m_award + m_mutliplyaward;
    TraceSpin(PlayedWindow(), m_LastWin);
    m_IsBigHitMission = CheckBigHitMission(m_LastWin) && !m_IsJackpotWin;
    ScoreWin(m_LastWin);
    if (m_FreeSpinMode) m_HarvestWon += m_LastWin;
}

void CFarm::CalculateScore() {
    m_stopTime = slot::nowMs();
    m_lineEffectCount = 0;
    m_lineMultiplyWin = {};
    m_HitList.clear();
    const std::vector<Cell> scatters = m_Window.find(Scatter);
    if (std::ssize(scatters) >= kScatterThreshold) {
        for (const Cell cell : scatters) pushBackInHitArray(cell.reel, cell.row);
    }
    DisplayReel_A();
    m_scatterCount = m_scatterMinusCount = static_cast<int>(std::ssize(scatters));
    m_freeSpinsWon = m_FreeSpinMode ? 0 : freeSpinsFor(m_scatterCount);
    if (m_FreeSpinMode) {
        ScoreFreeSpin();
        return;
    }
    m_isSuperSeed = CheckSuperSeed() > 0;
    ScoreSpin();
    if (!m_isSuperSeed) {
        displayAfterCalculate(false);
        return;
    }
    CountFeature("super_seed");
    DisplayReel3();
    m_Steps.timed(kSeedShow, [this] { OnTimerSuperSeed(); });
}

// New boxes first, and time to see them before the lines are shown.
void CFarm::ScoreFreeSpin() {
    constexpr int kBoxesShown = 600;
    constexpr int kSeedBoxesShown = 1000;
    constexpr int kLaterAfterWin = 1000;
    constexpr int kEarlierAfterLoss = 500;
    constexpr int kEarlierBeforeAirplane = 700;
    const int fixed = CheckAndChangeToFixed();
    m_airplaneCount = CheckScatter2Count();
    ApplyMultiply_BonusMode();
    ScoreSpin();
    if (fixed == 0) {
        OnCheckAndChangeToFixedDone();
    } else {
        const int shown = fixed == 2 ? kSeedBoxesShown : kBoxesShown;
        m_Steps.timed(static_cast<float>(shown) / 1000, [this] { OnCheckAndChangeToFixedDone(); });
    }
    // The stop as the reels came to rest, which the free spins' pace goes by. It replaces whatever a show
    // run at once made of it, but for the last free spin's longer wait; a show that waits for new boxes
    // moves it on from here.
    const int earlier = m_airplaneCount >= kAirplanesToFly ? kEarlierBeforeAirplane : kEarlierAfterLoss;
    m_stopTime = slot::nowMs() + (m_award > 0 ? kLaterAfterWin : -earlier);
    if (fixed == 0 && m_FreeSpinLeft == 0) m_stopTime += kAfterLastFreeSpin;
}

int CFarm::CheckSuperSeed() {
    int changed = 0;
    for (const Cell cell : m_Window.find(SuperSeed)) changed += changeSuperSeed(cell.reel, cell.row);
    return changed;
}

int CFarm::changeSuperSeed(int reel, int row) {
    const int crop = seedCrop(m_Window, {reel, row});
    if (crop == SuperSeed) return 0;
    m_Window[reel][row] = crop;
    m_seedCells.push_back({reel, row});
    return 1;
}

void CFarm::OnTimerSuperSeed() { displayAfterCalculate(true); }

// The spin's show and what follows it. The win was captured when the lines were read.
void CFarm::displayAfterCalculate(bool isSuperSeed) {
    if (!isSuperSeed) DisplayReel3();
    for (const int line : m_WinLines) DrawBettingLine(line);
    if (m_FreeSpinMode && m_mutliplyaward > 0) m_freeSpinMultiplyAward = m_mutliplyaward;
    DisplayWinMoney(m_award);
    if (m_award > 0) PlayInstanceSound(kWinSounds[slot::fineDraw(core::random()) % std::size(kWinSounds)]);
    m_countedWin = m_award;
    const bool multiplied = m_mutliplyaward > 0;
    // A big win shows its popup after the trucks; one without multipliers is credited as it is.
    if (multiplied) {
        CountFeature("line_multiplier");
        SettleMultiplied();
    } else {
        m_IsBigHitMission = false;
        SettleWin();
    }
    const std::int64_t now = slot::nowMs();
    if (!multiplied) {
        if (m_FreeSpinMode) {
            m_stopTime += kLaterInFreeSpins;
        } else {
            m_stopTime = now - kEarlierAfterLoss;
        }
    }
    if (m_FreeSpinMode && m_award == 0) m_stopTime -= kEarlierAfterFreeLoss;
    if (m_award > 0 && !multiplied) m_stopTime = now + kAfterWin;
    if (m_FreeSpinMode) {
        m_FreeSpinLeft = std::max(m_FreeSpinLeft - 1, 0);
        if (m_FreeSpinLeft == 0) m_stopTime += kAfterLastFreeSpin;
    }
    if (m_freeSpinsWon > 0) {
        if (m_isSuperSeed) m_stopTime += kLaterAfterSeedTrigger;
        // The harvest is won: auto-play goes off and its button out of use now, also while trucks are still
        // to count the win; the harvest's way in follows the count.
        AwaitFreeSpins();
        HoldAutoPlay(AutoPlay::Off);
        CheckButtonStatus();
    }
    if (m_IsJackpotWin) DisplayJackpotWin();
    m_Steps.then([this] {
        if (m_FreeSpinMode) {
            m_Steps.until([this] { return HasStopTimePassed(); }).then([this] { AfterFreeSpin(); });
        } else if (m_freeSpinsWon > 0) {
            // Auto-play waits, off, until the centre box has settled; the harvest gives the player's back.
            // Its way in ends the spin as it starts the first free spin.
            AwardFreeSpins(std::exchange(m_freeSpinsWon, 0), AutoPlay::Off);
            m_FreeSpinWin = kHarvestLineBets * m_LineBet;
        } else {
            EndSpinAtStopTime();
        }
    });
    m_mutliplyaward = 0;
}

bool CFarm::HasStopTimePassed() const { return slot::nowMs() - m_stopTime > m_AutoDelay - kStopTimeHaste; }

// The next automatic spin comes once the stop time has passed.
void CFarm::EndSpinAtStopTime() {
    EndSpin();
    m_LastStopTime = std::max<std::int64_t>(m_stopTime - kStopTimeHaste, 1);
}

// The trucks drive one after another; each line's extra is counted onto the win as its truck arrives. The
// count waits under a popup, as every frame's work does; the big win's popup comes its tenth of a second on.
void CFarm::SettleMultiplied() {
    m_LineEffectsFrom = slot::nowMs();
    m_pendingMultiplyWin = 0;
    m_Steps.until([this] { return TickMultiplyCountUp(); }).then([this] {
        m_countedWin = m_LastWin;
        DisplayWinMoney(m_countedWin);
        if (m_IsBigHitMission) {
            m_Steps.timed(kBeforeBigWin, [this] { ProcessBigWinDisplay(); });
        } else {
            m_stopTime = slot::nowMs() + kAfterCountUp;
            SettleWin();
            // Asked for as the frame's work is, by the time since the credit: a popup's frames count.
            m_Steps.until(slot::dueFrom(engine::Director::instance().frameCount(),
                                        static_cast<float>(kSpinUnlockFrames) / engine::kFramesPerSecond));
        }
    });
}

bool CFarm::TickMultiplyCountUp() {
    const auto waited = static_cast<float>(slot::nowMs() - m_LineEffectsFrom) / 1000;
    if (m_lineEffectCount > 0 && waited > kLineEffectTimeOut) {
        for (int line = 0; line < kLines; ++line) {
            m_pendingMultiplyWin += std::exchange(m_lineMultiplyWin[line], 0);
            m_pLineEffect[line]->unschedule(&CFarmLineEffect::OnEnterFrame);
            m_pLineEffect[line]->setVisible(false);
        }
        m_lineEffectCount = 0;
    }
    if (m_pendingMultiplyWin > 0) {
        PlayInstanceSound("coinspin.mp3");
        const Money step = std::min(slot::leadingDigitStep(m_pendingMultiplyWin), m_pendingMultiplyWin);
        m_countedWin += step;
        m_pendingMultiplyWin -= step;
        DisplayWinMoney(m_countedWin);
    }
    return m_lineEffectCount == 0 && m_pendingMultiplyWin == 0;
}

void CFarm::OnEndLineEffect(Object* effect) {
    const auto* truck = dynamic_cast<CFarmLineEffect*>(effect);
    if (!truck || m_lineEffectCount <= 0) return;
    Money& extra = m_lineMultiplyWin[truck->m_lineNo - 1];
    if (extra > 0) {
        // The counter comes back with the first step of the count.
        hideWinCoin();
        m_pendingMultiplyWin += std::exchange(extra, 0);
    }
    --m_lineEffectCount;
}

// The balance shows the win a second after the popup opens, and the next automatic spin counts from then,
// however long the popup stays.
void CFarm::ProcessBigWinDisplay() {
    ShareBigHitAndSettle(m_LastWin, kBigWinCredit);
    m_stopTime = slot::nowMs() + static_cast<std::int64_t>(kBigWinCredit * 1000) + kAfterCountUp;
    m_Steps.then([this] { ProcessBigWinBalance(); });
}

// Whatever the popup left uncredited; a tap spins again a second after the credit.
void CFarm::ProcessBigWinBalance() {
    SettleWin();
    const auto sinceCredit = static_cast<float>(slot::nowMs() - (m_stopTime - kAfterCountUp)) / 1000;
    if (sinceCredit < kSpinUnlock) m_Steps.wait(kSpinUnlock - sinceCredit);
}

}  // namespace farm
