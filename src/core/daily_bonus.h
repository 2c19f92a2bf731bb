// The countdown to the next daily bonus.
#pragma once

#include <string>

class CDailyBonusInfo {
public:
    static constexpr int kReady = 0;  // any other state: the countdown runs
    static constexpr int kWaiting = 2;

    static CDailyBonusInfo* sharedInstance();

    void InitData() { *this = {}; }
    // `timeText` is "hh:mm:ss", or empty.
    void SetDailyBonusInfo(int attend, const std::string& timeText);
    // Brings the countdown up to date.
    void MakeDailyBonusInfo();

    int m_Attend = kWaiting;
    std::string m_TimeText;
    int m_Hour = 0;
    int m_Minute = 0;
    int m_Second = 0;
    double m_RemainSec = 0;  // as of m_TimeStamp
    double m_TimeStamp = 0;
};
