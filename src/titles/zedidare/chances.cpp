// Steering and the chances. The columns hand over where they will rest once every one has jumped; the checks
// judge those rests as they will be shown, holds included, and a re-draw moves every column.
#include "titles/zedidare/machine.h"

namespace zedidare {

namespace {

// In a hundred: a chance for a normal spin, by its draw.
enum ChanceDraw { kWildChanceDraw = 1, kBonusChance2Draw, kBonusChance3Draw };
constexpr int kChanceDelayFrames = 5;
// Where the wild chance rests columns 2 and 4, with their 2x wild in the middle row; and the second bonus
// chance columns 1 and 2, with a coin in the lower and the upper row.
constexpr int kWildChanceRest = 34;
constexpr int kBonusChance2Rest = 1;
constexpr int kCoinsForBonusChance = 4;
constexpr int kSevensForChance = 5;
constexpr int kChanceReels = 3;
constexpr float kRespinDelay = 1.0f;
constexpr float kSlowMusicDelay = 0.5f;

int held(int rest) { return slot::wrap(rest + CIndividualReels::kHeldMoves, kStripLength); }

}  // namespace

// A scripted spin rests where it says, the holds that its window brings included.
void CZediDare::GeneratePredictionReel(Stops& rests) {
    CancleReelChance();
    if (const auto script = TakeScriptedStops(m_ReelArray)) {
        rests = *script;
        // The hold will carry the last two on by as much as they are aimed short.
        Stops aimed = rests;
        if (CheckIfBonusChance1(aimed)) {
            for (const int reel : {3, 4})
                aimed[reel] = slot::wrap(rests[reel] - CIndividualReels::kHeldMoves, kStripLength);
        }
        m_HoldsPlanned = IsHoldPlanned(rests);
        m_IndividualReels->AimReels(aimed);
        m_Targets = rests;
        return;
    }
    CalculateReelChance(rests);
    CheckIfBonusChance1(rests);
    if (!ControlJackpotRetry(rests) && !m_ReelChance) ControlWinningRate(rests);
    m_HoldsPlanned = IsHoldPlanned(rests);
    m_Targets = rests;
    m_ReelChanceDelay = kChanceDelayFrames;
    // A hurried column would make the chances and holds come to rest elsewhere.
    if (m_ReelChance || m_HoldsPlanned) {
        m_IsFastSpin = false;
        for (int reel = 0; reel < kReels; ++reel) m_IndividualReels->reel(reel).setFastSpin(false);
    }
}

// Whether the first three columns will make the last two wait.
bool CZediDare::IsHoldPlanned(const Stops& rests) const {
    if (m_FreeSpinMode || m_ReelChance) return false;
    return payRowCoins(RestingWindow(rests), kChanceReels) == kCoinsForBonusChance ||
           CheckIfSevenChance(rests);
}

void CZediDare::CalculateReelChance(Stops& rests) {
    CancleReelChance();
    if (m_FreeSpinMode) return;
    switch (core::random().mixedBelow(100)) {
        case kWildChanceDraw:
            m_ReelChance = m_WildChance = true;
            for (int reel = 0; reel < kReels; ++reel)
                rests[reel] = reel == 1 || reel == 3 ? kWildChanceRest : held(rests[reel]);
            break;
        case kBonusChance2Draw:
            m_ReelChance = m_BonusEnterChance2 = true;
            for (int reel = 0; reel < kReels; ++reel)
                rests[reel] = reel < 2 ? kBonusChance2Rest : held(rests[reel]);
            break;
        case kBonusChance3Draw:
            m_ReelChance = m_BonusEnterChance3 = true;
            m_IndividualReels->BonusEnterChance3Reserve(rests);
            break;
        default: break;
    }
}

void CZediDare::CancleReelChance() {
    m_ReelChance = m_WildChance = m_BonusEnterChance1 = m_BonusEnterChance2 = m_BonusEnterChance3 = false;
    m_SevenChanceStep = 0;
    m_SevenChance4Respin = m_SevenChance5Respin = false;
}

// Four coins on the first three columns hold the last two, which then rest further on. Free spins hold
// nothing, so there they rest where they are.
bool CZediDare::CheckIfBonusChance1(Stops& rests) const {
    if (payRowCoins(RestingWindow(rests), kChanceReels) != kCoinsForBonusChance) return false;
    if (m_FreeSpinMode) return false;
    if (!m_ReelChance) {
        for (const int reel : {3, 4}) rests[reel] = held(rests[reel]);
    }
    return true;
}

bool CZediDare::CheckIfSevenChance(const Stops& rests) const {
    const slot::Window window = RestingWindow(rests);
    int sevens = 0;
    for (int reel = 0; reel < kChanceReels; ++reel) sevens += payRowCount(window, kChanceSevens, reel);
    return sevens >= kSevensForChance;
}

bool CZediDare::CheckIfJackPot(const Stops& rests) {
    return isJackpot(payRowCoins(RestingWindow(rests)), m_IsPartyMachine);
}

bool CZediDare::CheckIfFreeSpin(const Stops& rests) {
    return payRowCoins(RestingWindow(rests)) >= m_FreeSpinScatter;
}

bool CZediDare::IsControlWinningRate() { return CSlotBaseExt30r40::IsControlWinningRate(); }

slot::Outcome CZediDare::RetryOutcome(Stops& rests, Redraw redraw) {
    return {.redraw =
                [this, &rests, redraw] {
                    m_IndividualReels->ControlNextRetryApply(rests);
                    if (redraw == Redraw::WithChance) CalculateReelChance(rests);
                    CheckIfBonusChance1(rests);
                },
            .isHit = [this, &rests] { return CheckIfHitReel(rests); },
            .isFreeSpin = [this, &rests] { return CheckIfFreeSpin(rests); },
            .isJackpot = [this, &rests] { return CheckIfJackPot(rests); },
            .log = [](const char* text) { engine::logInfo("%s", text); }};
}

// After two extra-spin awards a free spin wins no more of them, and brings no seven chance.
void CZediDare::ApplyRetriggerLimit(Stops& rests) {
    if (!m_FreeSpinMode || m_BonusRetriggerCount <= 1) return;
    const slot::Outcome outcome = RetryOutcome(rests, Redraw::Plain);
    for (int tries = 0; tries < slot::kRemovalLimit && (CheckIfFreeSpin(rests) || CheckIfSevenChance(rests));
         ++tries)
        outcome.redraw();
}

// A search for the jackpot draws each time a chance too; a jackpot that is thinned out takes its chance with
// it.
bool CZediDare::ControlJackpotRetry(Stops& rests) {
    constexpr int kPartyDropPercent = 70;
    const slot::JackpotOdds odds = GetJackpotOdds();
    const slot::Outcome outcome = RetryOutcome(rests, Redraw::WithChance);
    for (int tries = 0; tries < std::min(odds.retries, slot::kRemovalLimit) && !CheckIfJackPot(rests);
         ++tries)
        outcome.redraw();
    const auto drop = [&] {
        m_IndividualReels->ControlNextRetryApply(rests);
        CancleReelChance();
        CheckIfBonusChance1(rests);
    };
    const int thinned =
        odds.divisor > 1 ? static_cast<int>((1 - 1 / static_cast<float>(odds.divisor)) * 100) : 0;
    if (CheckIfJackPot(rests) && thinned >= 1 && slot::fineDraw(core::random()) % 100 < thinned) drop();
    if (m_IsPartyMachine && CheckIfJackPot(rests) && core::random().mixedBelow(100) < kPartyDropPercent)
        drop();
    if (odds.retries < 0 && CheckIfJackPot(rests) && core::random().mixedBelow(100) < -odds.retries) drop();
    ApplyRetriggerLimit(rests);
    return CheckIfJackPot(rests);
}

void CZediDare::ControlWinningRate(Stops& rests) {
    if (IsControlWinningRate()) {
        m_BonusCount = 0;
        const slot::Outcome outcome = RetryOutcome(rests, Redraw::Plain);
        slot::steerHits(outcome, m_SlotProfitRatio1, m_Moduli, core::random());
        slot::steerFreeSpins(outcome, m_SlotProfitRatio2, m_Moduli, core::random());
    }
    ApplyRetriggerLimit(rests);
}

void CZediDare::RunReelChance() {
    if (m_FreeSpinMode) return;
    if (m_WildChance) {
        m_IndividualReels->WildChance(kWildChanceRest);
        core::sound().StopInstanceSound(m_ScatterSoundId);
        m_ScatterSoundId = PlayInstanceSound("WildChance.mp3");
    } else if (m_BonusEnterChance2) {
        m_IndividualReels->BonusEnterChance2(kBonusChance2Rest);
    } else if (m_BonusEnterChance3) {
        m_IndividualReels->BonusEnterChance3();
        after(kSlowMusicDelay, [this] { playReelSlowSound(); });
    }
}

void CZediDare::playReelSlowSound() {
    if (m_SpinEnded) return;
    m_ReelSlowMusic = true;
    PlayBackgroundMusic("reelSlow.mp3");
}

slot::Window CZediDare::StoppedWindow() const { return m_IndividualReelWindow; }

// Five sevens or 2x wilds on the first three columns, or four coins there, hold the last two; each of those
// must then bring a seven too, or it spins once more, a second after it stopped, under a popup as well.
void CZediDare::CalculateReelRespinDelay() {
    if (m_FreeSpinMode || m_WildChance || m_BonusEnterChance2 || m_BonusEnterChance3) return;
    const auto stopped = [this](int reel) { return m_ReelStopCount[reel] > 0; };
    if (stopped(0) && stopped(1) && stopped(2) && !stopped(3) && !stopped(4)) {
        if (checkSevenChance(3) || checkBonusEnterChance1()) {
            for (const int reel : {4, 5}) {
                m_IndividualReels->highSpeedReelAt(reel);
                m_IndividualReels->delayReelAt(reel);
            }
            m_ReelFastSoundId = PlayInstanceSound("reelFast.mp3");
        }
    }
    if (stopped(0) && stopped(1) && stopped(2) && stopped(3) && !stopped(4) && checkSevenChance(3)) {
        if (!checkSevenChance(4)) {
            if (!m_SevenChance4Respin) {
                m_SevenChance4Respin = true;
                m_ReelStopCount[3] = 0;
                m_IndividualReels->delayReelAt(5);
                m_Steps.timed(kRespinDelay, [this] { sevenChance4Respin(); });
            }
        } else {
            m_IndividualReels->delayReelAt(5);
        }
    }
    if (std::ranges::all_of(m_ReelStopCount, [](int count) { return count > 0; }) && checkSevenChance(4) &&
        !checkSevenChance(5) && !m_SevenChance5Respin) {
        m_SevenChance5Respin = true;
        m_ReelStopCount[4] = 0;
        m_Steps.timed(kRespinDelay, [this] { sevenChance5Respin(); });
    }
}

bool CZediDare::checkSevenChance(int reels) {
    const slot::Window window = StoppedWindow();
    std::array<int, kReels> counts{};
    int total = 0;
    for (int reel = 0; reel < reels; ++reel) total += counts[reel] = payRowCount(window, kChanceSevens, reel);
    if (reels == 3 && total >= kSevensForChance) {
        m_ReelChance = true;
        m_SevenChanceStep = 3;
        return true;
    }
    if ((reels == 4 && m_SevenChanceStep >= 3) || (reels == 5 && m_SevenChanceStep >= 4)) {
        const bool goesOn = counts[reels - 1] > 0;
        m_SevenChanceStep = goesOn ? reels : 0;
        return goesOn;
    }
    return false;
}

bool CZediDare::checkBonusEnterChance1() {
    if (m_BonusEnterChance1) return false;
    m_BonusEnterChance1 = payRowCoins(StoppedWindow(), kChanceReels) == kCoinsForBonusChance;
    if (m_BonusEnterChance1) m_ReelChance = true;
    return m_BonusEnterChance1;
}

void CZediDare::sevenChance4Respin() {
    m_ReelStopCount[3] = 0;
    m_IndividualReels->respinReelAt(4);
    m_IndividualReels->delayReelAt(5);
    core::sound().StopInstanceSound(m_ReelFastSoundId);
    m_ReelFastSoundId = PlayInstanceSound("reelFast.mp3");
}

void CZediDare::sevenChance5Respin() {
    m_ReelStopCount[4] = 0;
    m_IndividualReels->respinReelAt(5);
    core::sound().StopInstanceSound(m_ReelFastSoundId);
    m_ReelFastSoundId = PlayInstanceSound("reelFast.mp3");
}

}  // namespace zedidare
