// The games on offer, their rooms and the rooms' jackpots.
#pragma once

#include <array>
#include <span>

#include "server/family.h"

namespace server {

constexpr int kBetLevels = 5;
constexpr int kJackpotTiers = 5;

using BaseBets = std::array<int, kBetLevels>;
// The percentage of a jackpot's growth that each tier takes, top tier first.
using TierShares = std::array<int, kJackpotTiers>;

struct Title {
    bool hasJackpot() const { return tiers[0] > 0; }
    bool hasTiers() const { return tiers[1] > 0; }

    int type;
    const char* package;
    BaseBets bets;
    TierShares tiers = {100};
    // Every second room of such a title pays its jackpot for four wilds from the left.
    bool fourWildRooms = false;
};

enum GameKind { kSlotGame = 3, kVideoPokerGame = 5 };

GameKind gameKindOf(int gameType);
// In ascending order of type.
std::span<const Title> slotTitles();
// An unknown type refuses the request.
const Title& slotTitle(int type);
// The three video-poker games share their rooms; this stands for them all, as type 0.
const Title& videoPoker();
// A title is under maintenance while the content folder lacks its package.
bool isPlayable(const Books& books, const Title& title);

// A title's rooms are numbered from 1, level by level; its VIP rooms follow further up.
class Room {
public:
    static constexpr int kPerLevel = 9;
    static constexpr int kVipRooms = 12;

    // The tutorial enters a machine without choosing a room: an unknown number gives the first.
    Room(const Title& title, std::int64_t number);
    static Room atLevel(const Title& title, int level, int seat);
    static Room vip(const Title& title, int seat);

    const Title& title() const { return *m_title; }
    int number() const { return m_number; }
    int baseBet() const;
    bool isFourWild() const { return m_title->fourWildRooms && m_number % 2 == 0; }

    // Whether somebody other than the caller sits here.
    bool isTaken(const Call& call) const;
    // Seats the caller, or refuses the request when the room is taken.
    void enter(Call& call) const;
    // Keeps the seat of the connection that sits here.
    void playedIn(Call& call) const;

    Chips jackpot(Database& db, int tier = 0) const;
    void growJackpot(Database& db, Chips amount) const;
    // What is left never falls below what a new room starts with.
    void payJackpot(Database& db, int tier, Chips amount) const;

    static constexpr Sql kTables =
        "CREATE TABLE IF NOT EXISTS jackpots (game_type INT, room INT, tier INT, grown_hundredths INT,"
        " PRIMARY KEY (game_type, room, tier)) WITHOUT ROWID";

private:
    void addToTier(Database& db, int tier, Chips hundredths) const;

    const Title* m_title;
    int m_number;
};

}  // namespace server
