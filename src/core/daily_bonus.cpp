/*
 * Keeps the countdown to the bonus as remaining seconds plus the clock reading they belong to.
 * SetDailyBonusInfo starts it from a text, and MakeDailyBonusInfo must be called before the fields
 * are read, as nothing here advances them by itself.
 */
#include "core/daily_bonus.h"

#include <cstdlib>

#include "core/misc_func.h"
#include "core/notification_center.h"
#include "core/singleton.h"

namespace {

int twoDigitsAt(const std::string& text, std::size_t position) {
    // A text too short for a part gives 0 for it.
    return position < text.size() ? std::atoi(text.substr(position, 2).c_str()) : 0;
}

}  // namespace

CDailyBonusInfo* CDailyBonusInfo::sharedInstance() { return core::singleton<CDailyBonusInfo>(); }

void CDailyBonusInfo::SetDailyBonusInfo(int attend, const std::string& timeText) {
    m_Attend = attend;
    m_TimeText = timeText;
    if (timeText.empty()) return;

    m_Hour = twoDigitsAt(timeText, 0);
    m_Minute = twoDigitsAt(timeText, 3);
    m_Second = twoDigitsAt(timeText, 6);
    // "01:02:03" gives 3723 seconds.
    m_RemainSec = m_Hour * 3600 + m_Minute * 60 + m_Second;
    m_TimeStamp = CMiscFunc::GetTimer(true);
    core::post("USER_DAILYBONUS_UPDATE");
}

void CDailyBonusInfo::MakeDailyBonusInfo() {
    const double now = CMiscFunc::GetTimer(true);
    m_RemainSec -= now - m_TimeStamp;
    // Moves with the remainder, so that the next call does not subtract the same time twice.
    m_TimeStamp = now;
    if (m_RemainSec <= 0) {
        m_Attend = kReady;
        return;
    }

    const int seconds = static_cast<int>(m_RemainSec);
    m_Hour = seconds / 3600;
    m_Minute = seconds / 60 % 60;
    m_Second = seconds % 60;
    m_TimeText = CMiscFunc::GetRemainTimeFormat(seconds);
}
