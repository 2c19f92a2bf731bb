// Steering. Once every spinning cell knows where it will rest, the cells hand their rests over; the tests
// judge the window that will land, held pigs and the drawn pig kinds included.
#include "titles/ravudovudidiv/machine.h"

namespace ravudovudidiv {

void CRavudOvudidiv::GeneratePredictionReel(Stops& rests) {
    if (const auto script = TakeScriptedStops(m_ReelArray)) {
        rests = *script;
        m_CellReels->AimReels(rests);
        m_Targets = rests;
        return;
    }
    if (!ControlJackpotRetry(rests)) ControlWinningRate(rests);
    m_Targets = rests;
}

Cells CRavudOvudidiv::CellsAt(const Stops& rests) const {
    const slot::Window window = WindowAt(rests);
    Cells cells{};
    for (int cell = 0; cell < kCells; ++cell) cells[cell] = window[cell][0];
    return cells;
}

slot::Outcome CRavudOvudidiv::RetryOutcome(Stops& rests) {
    return {.redraw = [this, &rests] { m_CellReels->ControlNextRetry(rests); },
            .isHit = [this, &rests] { return CheckIfHitReel(rests); },
            .isFreeSpin = [this, &rests] { return CheckIfFreeSpin(rests); },
            .isJackpot = [this, &rests] { return CheckIfJackPot(rests); },
            .log = [](const char* text) { engine::logInfo("%s", text); }};
}

// A negative retry count drops that share of the jackpots twice: before the thinning and the party's cut,
// and after them.
bool CRavudOvudidiv::ControlJackpotRetry(Stops& rests) {
    slot::JackpotOdds odds = GetJackpotOdds(slot::PartyCut::MostJackpots);
    odds.dropsTwice = true;
    return slot::steerJackpot(RetryOutcome(rests), odds, core::random());
}

void CRavudOvudidiv::ControlWinningRate(Stops& rests) {
    if (!IsControlWinningRate()) return;
    m_BonusCount = 0;
    const slot::Outcome outcome = RetryOutcome(rests);
    slot::steerHits(outcome, m_SlotProfitRatio1, m_Moduli, core::random());
    slot::steerFreeSpins(outcome, m_SlotProfitRatio2, m_Moduli, core::random());
}

bool CRavudOvudidiv::CheckIfJackPot(const Stops& rests) {
    return kTiers.effectiveCount(pigCount(CellsAt(rests)), m_IsPartyMachine) == kTiers.topCount;
}

bool CRavudOvudidiv::CheckIfHitReel(const Stops& rests) {
    const Cells cells = CellsAt(rests);
    return lineBets(cells) > 0 || pigCount(cells) >= kPayingPigs;
}

bool CRavudOvudidiv::CheckIfFreeSpin(const Stops& rests) {
    return std::ranges::count(CellsAt(rests), YellowPig) >= kScatterThreshold;
}

}  // namespace ravudovudidiv
