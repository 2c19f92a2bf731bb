// The outcome, fixed as the spin starts: where the reels will rest, with the holds that six jackpot eggs
// will start on the way. Steering judges that window, which is the one that lands.
#include "titles/zerorodev/machine.h"

namespace zerorodev {

// From here to the presentation's last step no other spin can run.
void CZerorOdev::checkLogicBeforeRun() {
    m_LogicController.setRunLock(true);
    CSlotBaseExt25r40::FixOutcome();
}

void CZerorOdev::ChangeArray(int reel, Stops& targets) {
    CSlotBaseExt25r40::ChangeArray(reel, targets);
    if (reel == m_ReelCount - 1) checkJackpotPrediction(targets);
}

void CZerorOdev::RedrawReels(Stops& targets) {
    CSlotBaseExt25r40::RedrawReels(targets);
    for (int reel = 0; reel < m_ReelCount; ++reel) targets[reel] = RestingStop(reel);
    checkJackpotPrediction(targets);
}

// From where the reels rest unheld.
void CZerorOdev::checkJackpotPrediction(Stops& targets) const {
    targets = predictHolds(m_ReelArray, targets, InFreeSpins());
}

bool CZerorOdev::CheckIfHitReel(const Stops& targets) {
    const slot::Window window = WindowAt(targets);
    if (countEggs(window, false).total() > 3) return true;
    return CSlotBaseExt25r40::CheckIfHitReel(targets);
}

bool CZerorOdev::CheckIfFreeSpin(const Stops& targets) {
    return countEggs(WindowAt(targets), false).scatter >= m_FreeSpinScatter;
}

// One jackpot in three kept drops it on draws 0 to 66 of 100, the fraction of the chance included.
bool CZerorOdev::ControlJackpotRetry(Stops& targets) {
    slot::JackpotOdds odds = GetJackpotOdds(m_PartyCut);
    odds.unroundedThinning = true;
    return slot::steerJackpot(OutcomeAt(targets), odds, core::random());
}

bool CZerorOdev::CheckIfJackPot(const Stops& targets) {
    const int eggs = countEggs(WindowAt(targets), InFreeSpins()).total();
    return eggs == kTiers.topCount || (m_IsPartyMachine && eggs == kTiers.topCount - 1);
}

}  // namespace zerorodev
