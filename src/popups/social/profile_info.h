// A player's public profile, as the server sends it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/money.h"

class CPacketData;

// A past win.
struct s_history_data {
    std::string date;  // year-month-day
    Money amount = 0;
    std::string machineName;
    std::string extra;  // in the second list, a slot machine's game type
};

struct CProfileInfo {
    CProfileInfo() = default;
    // Ask the reply afterwards whether it was ok().
    explicit CProfileInfo(CPacketData& reply);

    std::int64_t userIndex = 0;
    std::string firstText;
    std::string nickName;
    std::string photoUrl;  // empty: the default photo
    Money balance = 0;
    int level = 0;
    int firstCounter = 0;
    int secondCounter = 0;
    int membershipGrade = 0;
    int experience = 0;
    int experienceNeeded = 0;
    std::string message;
    std::string thirdText;  // goes back with an edited profile
    int age = 0;
    int gender = 0;  // a core::Sex, or 0
    int membershipPoints = 0;
    int flag = 0;
    std::vector<s_history_data> firstHistory;
    std::vector<s_history_data> secondHistory;
    int ownProfileValue = 0;  // only in the player's own profile
};
