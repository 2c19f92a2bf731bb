// What families tell one another. Some events are news; others are a reply that several families fill in
// before it is written. Listeners run inside the request's transaction, in no particular order.
#pragma once

#include <string>
#include <vector>

#include "server/player.h"

namespace server {

// The server is about to accept connections: the time to stock tables.
struct Started {};

struct SignedUp {
    Player& player;
};

struct LoginReply {
    Player& player;
    const Seconds away;  // since the login before; 0 for the first
    const int lastMailId;

    int newMessages = 0;
    int gifts = 0;
    int updateKind = 0;  // 1 offers an update of the game, 2 forces it
    bool vipPass = false;
    int nextGradePoints = 1000;
    int welcomeBackBonus = 0;
    int boostedSpins = 0;
};

struct LobbyReply {
    struct Stamp {
        int kind;
        int value1;
        int value2;
    };
    struct Advert {
        int id;
        int clickType;
        int displayKind;
        std::string bannerUrl;
        std::string popupUrl;
        std::string link;
    };

    Player& player;

    Seconds dailyBonusWait = 0;  // 0: the wheel is ready
    bool spinAgain = false;
    int stampDay = 0;
    int stampState = 0;
    std::vector<Stamp> stamps;
    Seconds stampWait = 0;
    Seconds mysteryBoxWait = 0;
    std::int64_t tournament = 0;
    Seconds tournamentLeft = 0;
    bool freshman = false;
    int offerType = 0;
    Seconds retentionOfferLeft = 0;
    int advertisedTitle = 0;
    bool advertisedIsNew = true;
    std::string advertisedPictureUrl;
    std::vector<Advert> adverts;
    int pushReminderDays = 0;
};

// What waits for the player, for the badges of the top bar.
struct MailCountsReply {
    Player& player;
    const int lastMailId;

    int newMessages = 0;
    int friendRequests = 0;
    int gifts = 0;
    int tournamentRewards = 0;
};

// What a machine offers a player who runs out of chips.
struct BankruptcyReply {
    enum class Offer { BonusChips, Voucher, Nothing };

    Player& player;
    const int gameType;

    Offer offer = Offer::Nothing;
    Chips cutLine = 0;
    Chips voucher = 0;
};

// A slot machine reported the start of a spin or its result; the chips have moved already.
struct SpinReported {
    enum Mode { Boosted = 5, SuperFreeSpin = 110, SuperFeature, CustomFreeSpin, CustomFeature, Tutorial };

    bool onTheHouse() const { return mode >= SuperFreeSpin && mode <= CustomFeature; }

    Player& player;
    int gameType = 0;
    bool isResult = false;
    Chips bet = 0;
    Chips win = 0;
    int mode = 0;
    int eventId = 0;  // of the free-spin event
};

// A purchase has been credited, for the first time.
struct Purchased {
    static constexpr int kSpinAgain = 5001;

    Player& player;
    int product;  // the number that ends its key in every store
};

struct JackpotWon {
    Player& player;
    int gameType;
    Chips amount;  // My Pot included
    int tier;
    bool atParty;
};

}  // namespace server
