// The daily wheel. The game draws the segment; we add what the player's standing is worth, and pay.
#include "server/families/daily_wheel.h"

#include <algorithm>

#include "server/events.h"
#include "server/family.h"

namespace server {
namespace {

// The game reports the segment itself, so readSegment refuses anything above this.
constexpr Chips kLargestSegment = 200'000;
constexpr Chips kChipsPerStreakDay = 10'000;
constexpr int kLongestStreak = 7;
constexpr Chips kChipsPerLevel = 10'000;
constexpr Chips kChipsPerGrade = 25'000;

struct LastSpin {
    Seconds dueAt = 0;  // of the next
    int streak = 0;     // days in a row
};

// A player without a row gets the defaults: a spin that has been due since 1970, and no streak.
LastSpin lastSpin(Database& db, const Player& player) {
    LastSpin last;
    db.into(std::tie(last.dueAt, last.streak), "SELECT due_at, streak FROM wheel_spins WHERE player = ?",
            player.id);
    return last;
}

Chips readSegment(Call& call) {
    const Chips segment = call.in.integer();
    // A segment of 0 has to be refused here, because a total of 0 already means a spin that was
    // taken.
    require(segment > 0 && segment <= kLargestSegment);
    return segment;
}

// A total of 0 tells the game that the spin has been taken already.
void answer(Call& call, Chips segment, Chips streak = 0, Chips level = 0, Chips membership = 0,
            bool promoteWeb = false) {
    const Chips total = segment + streak + level + membership;
    call.player.grant(total);
    // A spin that paid nothing leaves the previous win in place for lastWheelWin.
    if (total > 0) call.db.run("INSERT OR REPLACE INTO wheel_wins VALUES (?, ?)", call.player.id, total);
    call.out.integer(streak)
        .integer(segment)
        .integer(level)
        .integer(membership)
        .bigInt(total)
        .tinyInt(promoteWeb);
}

void spinDaily(Call& call) {
    const Chips segment = readSegment(call);
    const Player& player = call.player;
    const Seconds now = call.books.now();
    const LastSpin last = lastSpin(call.db, player);
    if (now < last.dueAt) return answer(call, 0);

    // The streak goes on for a day after the spin falls due. With a spin due on Tuesday at noon,
    // one before Wednesday noon turns 3 into 4, and a later one starts again at 1. A streak of 7
    // stays at 7.
    const int streak = now < last.dueAt + kDay ? std::min(last.streak + 1, kLongestStreak) : 1;
    call.db.run("INSERT OR REPLACE INTO wheel_spins VALUES (?, ?, ?)", player.id, now + kDay, streak);
    const bool promoteWeb = streak > 1 && call.books.claim(player, "web promotion");
    // A segment of 50,000 on the third day, at level 5 and grade 1, pays 50,000 + 30,000 + 50,000
    // + 25,000 = 155,000.
    answer(call, segment, streak * kChipsPerStreakDay, player.level * kChipsPerLevel,
           player.grade * kChipsPerGrade, promoteWeb);
}

void spinForEvent(Call& call) {
    const Chips segment = readSegment(call);
    const std::int64_t event = call.in.bigInt();
    // The code must have been redeemed first. Testing that before the claim keeps an early request
    // from using up the event's one spin.
    const bool due = call.books.hasClaimed(call.player, "event code", event) &&
                     call.books.claim(call.player, "event", event);
    answer(call, due ? segment : 0);
}

void tellWait(Books& books, LobbyReply& lobby) {
    lobby.dailyBonusWait = std::max<Seconds>(lastSpin(books.db, lobby.player).dueAt - books.now(), 0);
    lobby.spinAgain = lobby.dailyBonusWait > 0;
}

// The bought spin stands in for today's, so it does not lengthen the streak.
void sellSpin(Books& books, Purchased& purchase) {
    // At a streak of 3 this stores 2 and makes the spin due now, so that spinDaily brings it back
    // to 3. Without a row there is nothing to change, and the spin is due anyway.
    if (purchase.product != Purchased::kSpinAgain) return;
    books.db.run("UPDATE wheel_spins SET due_at = ?, streak = streak - 1 WHERE player = ?", books.now(),
                 purchase.player.id);
}

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS wheel_wins (player INTEGER PRIMARY KEY, chips INT);"
              "CREATE TABLE IF NOT EXISTS wheel_spins (player INTEGER PRIMARY KEY, due_at INT, streak INT)",
    .commands = {{96, spinForEvent, Kind::Reward}, {97, spinDaily, Kind::Reward}},
    .listeners = {tellWait, sellSpin},
});

}  // namespace

Chips lastWheelWin(Database& db, const Player& player) {
    return db.value("SELECT chips FROM wheel_wins WHERE player = ?", player.id).value_or(0);
}

}  // namespace server
