/*
 * Keeps one row per player with the boosted spins left and two ratios. Granting writes that row,
 * login and the boost command both read it through boostOf, and each paid boosted spin that a
 * machine starts takes one off.
 */
#include "server/families/boost.h"

#include "server/events.h"
#include "server/family.h"

namespace server {
namespace {

// Without a row the fields keep their zeros, so a player who was never granted a boost reads as
// having none.
Boost boostOf(Database& db, const Player& player) {
    Boost boost;
    db.into(std::tie(boost.spins, boost.hitRatio, boost.freeSpinRatio),
            "SELECT spins, hit_ratio, free_spin_ratio FROM boosts WHERE player = ?", player.id);
    return boost;
}

void tellAtLogin(Books& books, LoginReply& login) {
    login.boostedSpins = boostOf(books.db, login.player).spins;
}

void describeBoost(Call& call) {
    const Boost boost = boostOf(call.db, call.player);
    call.out.integer(boost.spins).integer(boost.hitRatio).integer(boost.freeSpinRatio);
}

// A machine's own free spins bet nothing, and use none of it up.
void countSpin(Books& books, SpinReported& spin) {
    // Results are skipped so that a spin isn't counted twice.
    if (spin.mode != SpinReported::Boosted || spin.isResult || spin.bet == 0) return;
    books.db.run("UPDATE boosts SET spins = max(spins - 1, 0) WHERE player = ?", spin.player.id);
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS boosts (player INTEGER PRIMARY KEY, spins INT, hit_ratio INT,
                                           free_spin_ratio INT))",
    .commands = {{380, describeBoost}},
    .listeners = {tellAtLogin, countSpin},
});

}  // namespace

void grantBoost(Books& books, const Player& player, const Boost& boost) {
    // Spins don't add up: 20 granted over 5 left make 20.
    books.db.run("REPLACE INTO boosts VALUES (?, ?, ?, ?)", player.id, boost.spins, boost.hitRatio,
                 boost.freeSpinRatio);
}

}  // namespace server
