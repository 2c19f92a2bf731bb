// Steering and the chance spins. The columns hand over where they will rest once every one has jumped; the
// checks judge those rests as they will land, chances included. A chance keeps its forced columns through
// every re-draw and moves only the others, so steering never judges a window that does not come.
#include "titles/dudovuzirarur/machine.h"

namespace dudovuzirarur {

namespace {

// Columns 1 and 3 of the first strips show three doubling wilds from here, column 2 three jackpot symbols.
constexpr int kWildChanceRest = 60;
constexpr int kJackpotChanceRest = 0;
// The chance is forced 0.05 s after the columns have handed over: three frames on, as the count also drops
// in the frame that sets it.
constexpr int kChanceDelayFrames = 4;

}  // namespace

void CDudovuziRarur::GeneratePredictionReel(Stops& tops) {
    if (const auto script = TakeScriptedStops(m_ReelArray)) {
        m_LogicController.setRandChance(kNoChance);
        m_IsChanceSpin = false;
        tops = *script;
        m_Reels->AimReels(tops);
        m_Targets = tops;
        return;
    }
    switch (m_LogicController.getRandChance()) {
        case kWildChance: HoldOthers(tops, {1, 3}, kWildChanceRest); break;
        case kJackpotChance: HoldOthers(tops, {2}, kJackpotChanceRest); break;
        case kSyncChance:
            m_Reels->BonusEnterChance3Reserve(tops, [](int rest) {
                return syncRestsNearStart(rest) && core::random().mixedBelow(100) < kSyncRedrawPercent;
            });
            break;
        default: break;
    }
    m_ChanceStops = tops;
    if (!ControlJackpotRetryIndividual(tops)) ControlWinningRateIndividual(tops);
    m_ChanceStops = m_Targets = tops;
    if (m_LogicController.getRandChance() != kNoChance) {
        m_IsFastSpin = false;
        for (int column = 0; column < kReels; ++column) m_Reels->reel(column).setFastSpin(false);
        m_ChanceDelayFrames = kChanceDelayFrames;
    }
}

// The forced columns rest where the chance puts them; the others, which it holds for a whole turn, are aimed
// where they would have rested.
void CDudovuziRarur::HoldOthers(Stops& tops, std::initializer_list<int> forced, int rest) {
    for (int column = 0; column < kReels; ++column)
        tops[column] = IsForced(forced, column) ? rest : slot::wrap(tops[column], kStripLength);
}

// Each column that the chance does not force moves its target on by a fresh draw, and rests there.
void CDudovuziRarur::RedrawOthers(Stops& tops, std::initializer_list<int> forced) {
    for (int column = 0; column < kReels; ++column) {
        if (IsForced(forced, column)) continue;
        m_ChanceStops[column] = (m_ChanceStops[column] + slot::fineDraw(core::random())) % kStripLength;
        tops[column] = m_ChanceStops[column];
    }
}

bool CDudovuziRarur::ControlJackpotRetryIndividual(Stops& tops) {
    switch (m_LogicController.getRandChance()) {
        case kWildChance: return false;
        case kJackpotChance:
        case kSyncChance: return ControlJackpotRetryChance(tops);
        default: return ControlJackpotRetry(tops);
    }
}

void CDudovuziRarur::ControlWinningRateIndividual(Stops& tops) {
    switch (m_LogicController.getRandChance()) {
        case kJackpotChance: break;
        case kWildChance:
        case kSyncChance: ControlWinningRateChance(tops); break;
        default: ControlWinningRate(tops); break;
    }
}

slot::Outcome CDudovuziRarur::RetryOutcome(Stops& tops, const std::function<void(Stops&)>& redraw) {
    return {.redraw = [&tops, redraw] { redraw(tops); },
            .isHit = [this, &tops] { return CheckIfHitReel(tops); },
            .isFreeSpin = [this, &tops] { return CheckIfFreeSpin(tops); },
            .isJackpot = [this, &tops] { return CheckIfJackPot(tops); },
            .log = [](const char* text) { engine::logInfo("%s", text); }};
}

// After two retriggers a free spin brings no more.
void CDudovuziRarur::ApplyRetriggerCap(Stops& tops, const std::function<void(Stops&)>& redraw) {
    if (m_FreeSpinMode && m_RetriggerCount >= kMaxRetriggers)
        slot::removeFreeSpins(RetryOutcome(tops, redraw));
}

// A plain spin's negative count drops its jackpots on the fine scale; a chance's on a mixed draw.
bool CDudovuziRarur::ControlJackpotRetry(Stops& tops) {
    const auto redraw = [this](Stops& rests) { m_Reels->ControlNextRetry(rests); };
    slot::JackpotOdds odds = GetJackpotOdds(slot::PartyCut::MostJackpots);
    odds.fineNegativeDrop = true;
    slot::steerJackpot(RetryOutcome(tops, redraw), odds, core::random());
    ApplyRetriggerCap(tops, redraw);
    return CheckIfJackPot(tops);
}

void CDudovuziRarur::ControlWinningRate(Stops& tops) {
    const auto redraw = [this](Stops& rests) { m_Reels->ControlNextRetry(rests); };
    if (IsControlWinningRate()) {
        m_BonusCount = 0;
        const slot::Outcome outcome = RetryOutcome(tops, redraw);
        slot::steerHits(outcome, m_SlotProfitRatio1, m_Moduli, core::random());
        slot::steerFreeSpins(outcome, m_SlotProfitRatio2, m_Moduli, core::random());
    }
    ApplyRetriggerCap(tops, redraw);
}

bool CDudovuziRarur::ControlJackpotRetryChance(Stops& tops) {
    const auto redraw = [this](Stops& rests) {
        if (m_LogicController.getRandChance() == kJackpotChance) {
            controlNextRetryCenterChance(rests);
        } else {
            controlNextRetryChance(rests);
        }
    };
    slot::steerJackpot(RetryOutcome(tops, redraw), GetJackpotOdds(slot::PartyCut::MostJackpots),
                       core::random());
    return CheckIfJackPot(tops);
}

void CDudovuziRarur::ControlWinningRateChance(Stops& tops) {
    if (!IsControlWinningRate()) return;
    const slot::Outcome outcome = RetryOutcome(tops, [this](Stops& rests) {
        if (m_LogicController.getRandChance() == kWildChance) {
            controlNextRetryWildChance(rests);
        } else {
            controlNextRetryChance(rests);
        }
    });
    m_BonusCount = 0;
    slot::steerHits(outcome, m_SlotProfitRatio1, m_Moduli, core::random());
    slot::steerFreeSpins(outcome, m_SlotProfitRatio2, m_Moduli, core::random());
}

// Columns 0, 2 and 4 draw afresh; 1 and 3 keep their wilds.
void CDudovuziRarur::controlNextRetryWildChance(Stops& tops) { RedrawOthers(tops, {1, 3}); }

// The outer columns draw afresh; the centre keeps its jackpot symbols.
void CDudovuziRarur::controlNextRetryCenterChance(Stops& tops) { RedrawOthers(tops, {2}); }

// The common position moves on by a fresh draw, and every column with it: they stay aligned, each its own
// steps from the others.
void CDudovuziRarur::controlNextRetryChance(Stops& tops) {
    m_Reels->BonusEnterChance3Move(tops, slot::fineDraw(core::random()));
    m_ChanceStops = tops;
}

// The columns are given the targets from which they come to rest where the chance stops them.
void CDudovuziRarur::RunReelChance() {
    if (m_FreeSpinMode || m_NormalStripSet != 1) return;
    Stops targets = m_ChanceStops;
    for (int& target : targets) target -= BurstSingleReel::kRestAfterTarget;
    switch (m_LogicController.getRandChance()) {
        case kWildChance: m_Reels->wildChanceTwoFour(targets); break;
        case kJackpotChance: m_Reels->jackpotChanceCenter(targets); break;
        case kSyncChance: m_Reels->allStopBonusChance(); break;
        default: break;
    }
}

// Three jackpot symbols, or a line that the lines' test pays on that window. The test leaves the window, the
// hits and the jackpot of the spin on show as they were.
bool CDudovuziRarur::CheckIfHitReel(const Stops& tops) {
    const slot::Window window = WindowAt(tops);
    if (payRowCount(window, Jackpot) >= kPayingJackpotSymbols) return true;
    const slot::Window shown = std::exchange(m_Window, window);
    std::vector<Cell> hits = m_HitList;
    const bool jackpotWin = m_IsJackpotWin;
    const bool hit = CalculatePayout(true) > 0;
    m_Window = shown;
    m_HitList = std::move(hits);
    m_IsJackpotWin = jackpotWin;
    return hit;
}

bool CDudovuziRarur::CheckIfFreeSpin(const Stops& tops) {
    return payRowCount(WindowAt(tops), Scatter) >= m_FreeSpinScatter;
}

bool CDudovuziRarur::CheckIfJackPot(const Stops& tops) {
    return kTiers.effectiveCount(payRowCount(WindowAt(tops), Jackpot), m_IsPartyMachine) == kTiers.topCount;
}

}  // namespace dudovuzirarur
