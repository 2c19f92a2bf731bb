/*
 * Builds the table of slot titles from the catalogue at compile time, and works out bets, seats
 * and jackpots for their rooms. A Room is only a pointer to its title and a number, so the title
 * must outlive it. Who sits where is read from the sessions of the call, while jackpot growth
 * lives in the database, in hundredths of a chip.
 */
#include "server/titles.h"

#include <algorithm>

#include "catalogue/machines.h"

namespace server {
namespace {

constexpr Title kVideoPoker{0, "videopoker", {1000, 5000, 10000, 50000, 100000}};

constexpr auto kSlots = [] {
    std::array<Title, std::size(catalogue::kMachines)> slots{};
    std::ranges::transform(catalogue::kMachines, slots.begin(), [](const catalogue::Machine& machine) {
        return Title{machine.type, machine.systemName, machine.bets, machine.jackpot,
                     machine.extras.fourWildRooms};
    });
    return slots;
}();

constexpr int kFirstVipRoom = 101;
constexpr Chips kStartingJackpotInBets = 5000;
constexpr Chips kPercent = 100;

}  // namespace

std::span<const Title> slotTitles() { return kSlots; }

const Title& slotTitle(int type) {
    const auto found = std::ranges::find(kSlots, type, &Title::type);
    require(found != kSlots.end());
    return *found;
}

GameKind gameKindOf(int gameType) {
    // Any type that is not in the slot table counts as video poker, even an unknown one.
    return std::ranges::count(kSlots, gameType, &Title::type) > 0 ? kSlotGame : kVideoPokerGame;
}

const Title& videoPoker() { return kVideoPoker; }

bool isPlayable(const Books& books, const Title& title) {
    // With an error code, a missing folder gives an empty loop instead of an exception.
    std::error_code missing;
    for (const auto& version :
         std::filesystem::directory_iterator(books.content / "mobile/download", missing)) {
        if (std::filesystem::exists(version.path() / (std::string(title.package) + ".zip"), missing))
            return true;
    }
    return false;
}

Room::Room(const Title& title, std::int64_t number) : m_title(&title), m_number(1) {
    // Valid numbers are 1 to 45 and 101 to 112; the rest, such as 46, stay at room 1. The check
    // comes before the narrowing to int.
    const bool ordinary = number >= 1 && number <= kPerLevel * kBetLevels;
    const bool vip = number >= kFirstVipRoom && number < kFirstVipRoom + kVipRooms;
    if (ordinary || vip) m_number = static_cast<int>(number);
}

Room Room::atLevel(const Title& title, int level, int seat) { return {title, 1 + level * kPerLevel + seat}; }

Room Room::vip(const Title& title, int seat) { return {title, kFirstVipRoom + seat}; }

// Room 22 (level 2, seat 3, both from 0) gives 21 / 9 = 2 again. VIP rooms start at 100 / 9 = 11,
// so the cap gives them the highest level's bet.
int Room::baseBet() const { return m_title->bets[std::min((m_number - 1) / kPerLevel, kBetLevels - 1)]; }

// A seat that has not been played in for long is nobody's: a connection can hold it no longer than that
// without playing.
bool Room::isTaken(const Call& call) const {
    const Seconds since = call.books.now() - call.books.roomIdleSeconds;
    return std::ranges::any_of(call.sessions, [&](const Session& other) {
        return other.player != call.player.id && other.gameType == m_title->type && other.room == m_number &&
               other.playedAt > since;
    });
}

void Room::enter(Call& call) const {
    require(!isTaken(call), Error::RoomOccupied);
    call.session.gameType = m_title->type;
    call.session.room = m_number;
    call.session.playedAt = call.books.now();
}

void Room::playedIn(Call& call) const {
    if (call.session.gameType == m_title->type && call.session.room == m_number)
        call.session.playedAt = call.books.now();
}

Chips Room::jackpot(Database& db, int tier) const {
    // A share in percent makes the product hundredths already: a base bet of 10 and a share of 60
    // give 3000000, or 30000 chips. A room without a row has not grown.
    const Chips start = baseBet() * kStartingJackpotInBets * m_title->tiers.at(tier);
    const auto grown =
        db.value("SELECT grown_hundredths FROM jackpots WHERE game_type = ? AND room = ? AND tier = ?",
                 m_title->type, m_number, tier);
    return (start + grown.value_or(0)) / kPercent;
}

void Room::growJackpot(Database& db, Chips amount) const {
    // Stops at the first tier without a share. An amount of 7 at 60 percent adds 420 hundredths,
    // so fractions of a chip are kept.
    for (int tier = 0; tier < kJackpotTiers && m_title->tiers[tier] > 0; ++tier) {
        addToTier(db, tier, amount * m_title->tiers[tier]);
    }
}

// Paying a whole jackpot takes off more than has grown, and the floor of 0 in addToTier brings it
// back to its start.
void Room::payJackpot(Database& db, int tier, Chips amount) const { addToTier(db, tier, -amount * kPercent); }

void Room::addToTier(Database& db, int tier, Chips hundredths) const {
    // One statement creates or updates the row, with the floor applied in both cases. The ceiling
    // stays well below the 64-bit limit, which leaves room for later additions.
    db.run(R"(INSERT INTO jackpots VALUES (?1, ?2, ?3, max(?4, 0))
              ON CONFLICT DO UPDATE SET grown_hundredths = min(max(grown_hundredths + ?4, 0), 1000000000000000000))",
           m_title->type, m_number, tier, hundredths);
}

}  // namespace server
