// What each VIP membership grade is worth. An unknown grade is worth nothing.
#pragma once

#include <array>

#include "core/money.h"

class CMembershipInfo {
public:
    // The highest valid grade, not the number of grades: 11 rows give 10.
    static constexpr int GetMembershipGradeMax() { return static_cast<int>(kGrades.size()) - 1; }
    static constexpr Money GetMysteryBoxRewardAmount(int grade) { return row(grade).mysteryBox; }
    static constexpr int GetPrivilegePercent(int grade) { return row(grade).privilegePercent; }
    static constexpr Money GetLevelUpBonus(int grade) { return row(grade).levelUpBonus; }

private:
    struct Grade {
        Money mysteryBox;
        int privilegePercent;
        Money levelUpBonus;
    };

    // A row's position is its grade, so the order matters, and a row added at the end raises the
    // maximum by itself.
    static constexpr std::array<Grade, 11> kGrades{{
        {100'000, 0, 0},
        {150'000, 3, 1'000'000},
        {250'000, 5, 3'000'000},
        {350'000, 7, 5'000'000},
        {450'000, 10, 10'000'000},
        {550'000, 12, 20'000'000},
        {650'000, 14, 30'000'000},
        {750'000, 16, 40'000'000},
        {1'000'000, 20, 50'000'000},
        {1'250'000, 25, 80'000'000},
        {1'500'000, 30, 120'000'000},
    }};

    // The range is tested before the table is touched; -1 or 11 yields a row of zeros, so the
    // getters above need no check of their own.
    static constexpr Grade row(int grade) {
        return grade >= 0 && grade <= GetMembershipGradeMax() ? kGrades[grade] : Grade{};
    }
};
