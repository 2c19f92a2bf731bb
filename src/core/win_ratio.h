// The bets and wins of the whole run, and the steering values that the server sends with them.
#pragma once

#include <cstdint>

#include "core/money.h"

class CWinRatio {
public:
    static CWinRatio* sharedInstance();

    void Slot_RecordInOut(Money bet, Money win);
    // Wins as a percentage of bets; a neutral 100 while too little has been recorded.
    int Slot_GetPayout(bool allowHighLevel, bool useSecondMinimum) const;
    int Slot_RatioWeight(int /*gameType*/) const { return m_RatioWeight; }
    int SlotTotalSpinCounter() const { return temp_SlotPlayCount; }
    void Reset_PlayConter() { temp_SlotPlayCount = 0; }
    bool IsSlotJackpotRatioAjust(Money /*first*/, Money amount) const { return amount > 2'000'000'000; }

    Money m_SlotTotalBet = 0;
    Money m_SlotTotalWin = 0;
    int m_SlotPlayCount = 0;     // bets plus wins
    int temp_SlotPlayCount = 0;  // bets since the machine was entered
    int m_AdjustLevel = 0;

    // From the server, in this order.
    std::int64_t m_TargetPayout = 0;
    std::int64_t m_TargetPayout2 = 0;
    int m_MinSpinCount = 0;
    int m_MinSpinCount2 = 0;
    int m_RatioWeight = 100;
    int m_BoostRatio = 0;

private:
    bool hasEnoughRecords(bool allowHighLevel, bool useSecondMinimum) const;
};
