// Free spins that the server grants on one machine: the daily stamp card's, and the super free-spin event.
#pragma once

#include <array>
#include <string>

#include "core/money.h"

class CCustomFreeSpinInfo {
public:
    struct StampItem {
        int gameType = 0;
        int value2 = 0;
        int value3 = 0;
    };
    static constexpr int kStampTaken = 1;  // any other state: a stamp can be taken

    static CCustomFreeSpinInfo* sharedInstance();

    void InitDailyStampInfo();
    void SetDailyStampInfo(int currentDay, int stampState, int remainSec);
    void SetDailyStampItemInfo(int index, int gameType, int value2, int value3);
    // Days 2 to 7 have a reward; any other gives zeros.
    void GetDayCustomFreeSpinInfo(int day, int& gameType, int& value2, int& value3) const;

    void InitCustomFreeSpinInfo();
    // An update of the stored set never raises its count.
    void SetCustomFreeSpinInfo(int id, int gameType, int bet, int spinsLeft);
    void SetCustomFreeSpinPlay(bool play);
    bool GetCustomFreeSpinEnabled() const { return m_FreeSpinId > 0 && m_FreeSpinLeft > 0; }
    bool GetCustomFreeSpinRunEnabled() const;

    bool m_StampInfoSet = false;
    int m_CurrentDay = 0;
    int m_StampState = kStampTaken;
    std::array<StampItem, 6> m_StampItems{};
    int m_StampRemainSec = 0;  // as of m_StampTime
    double m_StampTime = 0;

    int m_FreeSpinId = 0;
    int m_FreeSpinGameType = 0;
    int m_FreeSpinBet = 0;
    int m_FreeSpinLeft = 0;
    Money m_FreeSpinWin = 0;
    std::string m_FreeSpinSystemName;
    bool m_FreeSpinPlay = false;

private:
    void clearSet();
};

class CSuperFreeSpinInfo {
public:
    static CSuperFreeSpinInfo* sharedInstance();

    // Keeps the win amount.
    void InitSuperFreeSpinInfo();
    void InitSuperFreeSpinWinAmount() { m_WinAmount = 0; }
    // An update of the stored event never raises its count.
    void SetSuperFreeSpinInfo(int id, int gameType, int bet, int spinsLeft, int value, Money winAmount,
                              std::string text);
    void SetSuperFreeSpinPlay(bool play) { m_Play = play; }
    bool GetSuperFreeSpinEnabled() const { return m_EventId > 0 && m_SpinLeft > 0; }
    bool GetSuperFreeSpinRunEnabled() const;

    int m_EventId = 0;
    int m_GameType = 0;
    int m_Bet = 0;
    int m_SpinLeft = 0;
    int m_Value = 0;
    Money m_WinAmount = 0;
    std::string m_Text;
    bool m_Play = false;
};
