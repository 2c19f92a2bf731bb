// The longer argument lists of the requests, as records with named fields.
#pragma once

#include <string>

#include "core/money.h"

namespace net {

// The tier of a jackpot on a machine that has only one.
constexpr int kNoJackpotTier = -1;

// A round is reported twice: its bet when it starts, its win when it ends.
enum class ReportKind { Bet = 0, Win = 1 };

enum class SpinMode {
    Ordinary = 0,
    Boosted = 5,
    SuperFreeSpin = 110,
    SuperFreeSpinFeature = 111,
    CustomFreeSpin = 112,
    CustomFreeSpinFeature = 113,
    Tutorial = 114,
};

struct SpinReport {
    int room = 0;
    Money bet = 0;
    Money win = 0;
    int gameType = 0;
    SpinMode mode = SpinMode::Ordinary;
    int betLevel = 0;
    int jackpotRate = 0;  // 1: the jackpot grows by a hundredth of each bet; 0: by half of that
    ReportKind kind = ReportKind::Bet;
    int eventIdx = 0;  // the running free-spin event, if any
    int entry = 0;     // the machine's copy of CUserInfo::m_SlotLoginValue
};

struct JackpotReport {
    int room = 0;
    int gameType = 0;
    Money win = 0;
    Money myPot = 0;
    std::string code;  // CMiscFunc::GenerateUniqueCode
    bool duringParty = false;
    int tier = kNoJackpotTier;
};

struct PokerReport {
    int room = 0;
    int game = 0;  // 1 to 3
    ReportKind kind = ReportKind::Bet;
    Money amount = 0;
    int baseBet = 0;
    int hands = 0;
    int entry = 0;
};

struct PurchaseReport {
    std::string productKey;
    std::string orderId;
    std::string receipt;
    std::string signature;
    int seasonOffer = 0;
    int64_t couponIdx = 0;
};

struct ProfileUpdate {
    std::string name;
    std::string message;
    std::string extra;  // a third text the command carries; the editor sends it empty
    int age = 0;
    int sex = 0;
};

}  // namespace net
