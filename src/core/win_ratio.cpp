/*
 * Keeps running totals of bets and wins and turns them into a payout percentage. Slot_RecordInOut
 * feeds the totals and the play count. Slot_GetPayout reads them, but answers with the neutral
 * value until hasEnoughRecords finds the count high enough for the user's level.
 */
#include "core/win_ratio.h"

#include <algorithm>

#include "core/singleton.h"
#include "core/user_info.h"
#include "engine/log.h"

namespace {

constexpr int kNeutralPayout = 100;
constexpr int kHighLevel = 4;
constexpr int kRecordsPerLevel = 10;
constexpr int kRecordsPerAdjustLevel = 5;
constexpr int kFewestRecords = 50;
constexpr int kNewcomerHeadStart = 20;

}  // namespace

CWinRatio* CWinRatio::sharedInstance() { return core::singleton<CWinRatio>(); }

void CWinRatio::Slot_RecordInOut(Money bet, Money win) {
    if (bet == 0 && win == 0) return;
    m_SlotTotalBet += bet;
    m_SlotTotalWin += win;
    ++m_SlotPlayCount;
    // A bet and its win reported in two calls raise this counter once, but m_SlotPlayCount twice.
    if (win == 0) ++temp_SlotPlayCount;

    engine::logInfo("m_SlotPlayCount = %d", m_SlotPlayCount);
    engine::logInfo("*************** winratio = %f",
                    static_cast<double>(m_SlotTotalWin) * 100 / static_cast<double>(m_SlotTotalBet));
    engine::logInfo("temp_SlotPlayCount = %d", temp_SlotPlayCount);
}

int CWinRatio::Slot_GetPayout(bool allowHighLevel, bool useSecondMinimum) const {
    if (m_SlotTotalBet <= 0 || !hasEnoughRecords(allowHighLevel, useSecondMinimum)) return kNeutralPayout;
    return static_cast<int>(m_SlotTotalWin * 100 / m_SlotTotalBet);
}

// At level 0 neither flag matters and the floor of 50 does not apply. With a minimum of 60, level
// 3 and m_AdjustLevel 2, the sum 60 + 30 - 10 asks for 80 records.
bool CWinRatio::hasEnoughRecords(bool allowHighLevel, bool useSecondMinimum) const {
    const std::int64_t level = CUserInfo::sharedInstance()->m_Level;
    if (level == 0) return m_SlotPlayCount >= m_MinSpinCount - kNewcomerHeadStart;
    if (level >= kHighLevel && !allowHighLevel && !useSecondMinimum) return false;

    std::int64_t minimum = (useSecondMinimum ? m_MinSpinCount2 : m_MinSpinCount) + kRecordsPerLevel * level;
    if (m_AdjustLevel >= 2) minimum -= kRecordsPerAdjustLevel * m_AdjustLevel;
    return m_SlotPlayCount >= std::max<std::int64_t>(minimum, kFewestRecords);
}
