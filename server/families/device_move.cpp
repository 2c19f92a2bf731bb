// Moving a guest to another device: the old one asks for a key, which the player types into the new one.
#include "server/family.h"
#include "server/secrets.h"

namespace server {
namespace {

constexpr Seconds kKeyLifetime = 30 * kMinute;
// Anyone may try a key for any account, so an account whose key was missed this often rests for a while.
// The rest binds the keys guessed at: a key that its owner asks for later starts with all its tries, so
// a stranger's guesses never shut the owner out, and no key is ever tried more than a few times.
constexpr int kWrongKeysBeforePause = 5;
constexpr Seconds kPause = 15 * kMinute;

enum Outcome { Moved = 1, Wrong, Expired };

void issueKey(Call& call) {
    require(call.player.guest);
    const std::string key = std::to_string(unpredictable(1'000'000'000, 9'999'999'999));
    call.db.run("REPLACE INTO move_keys VALUES (?, ?, ?)", call.player.id, key,
                call.books.now() + kKeyLifetime);
    call.db.run("DELETE FROM move_attempts WHERE player = ?", call.player.id);
    call.out.string(key);
}

bool isPaused(Books& books, PlayerId id) {
    return books.db
        .value("SELECT 1 FROM move_attempts WHERE player = ? AND paused_until > ?", id, books.now())
        .has_value();
}

// Only an account with a key can be missed: counting the others would let anyone fill the table.
void countWrongKey(Books& books, PlayerId id) {
    books.db.run(R"(INSERT INTO move_attempts SELECT player, 1, 0 FROM move_keys WHERE player = ?
                    ON CONFLICT (player) DO UPDATE SET wrong = wrong + 1)",
                 id);
    books.db.run("UPDATE move_attempts SET wrong = 0, paused_until = ? WHERE player = ? AND wrong >= ?",
                 books.now() + kPause, id, kWrongKeysBeforePause);
}

Outcome tryKey(Books& books, PlayerId id, const std::string& key, const std::string& device) {
    const auto expiry =
        books.db.value("SELECT expires_at FROM move_keys WHERE player = ? AND key = ?", id, key);
    if (!expiry || device.empty()) return Wrong;
    if (*expiry <= books.now()) return Expired;
    books.db.run("DELETE FROM move_keys WHERE player = ?", id);
    books.db.run("DELETE FROM move_attempts WHERE player = ?", id);
    Player& player = books.player(id);
    books.bind({device}, player);
    player.sessionKey = 0;
    return Moved;
}

// A paused account, an unknown one and a wrong key all hear the same.
Outcome move(Books& books, PlayerId id, const std::string& key, const std::string& device) {
    if (isPaused(books, id)) return Wrong;
    const Outcome outcome = tryKey(books, id, key, device);
    if (outcome == Wrong) countWrongKey(books, id);
    return outcome;
}

void registerDevice(Visit& visit) {
    const PlayerId id = visit.in.bigInt();
    const std::string key = visit.in.string();
    visit.out.tinyInt(move(visit.books, id, key, visit.in.string()));
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS move_keys (player INTEGER PRIMARY KEY, key TEXT, expires_at INT);
        CREATE TABLE IF NOT EXISTS move_attempts (player INTEGER PRIMARY KEY, wrong INT, paused_until INT))",
    // 2046 asks whether the account is still here; once it has moved, every request is refused.
    .commands = {{2039, issueKey}, {2046, acknowledge}},
    .openCommands = {{2048, registerDevice}},
});

}  // namespace
}  // namespace server
