// Moving a guest to another device: the old one asks for a key, which the player types into the new one.
#include "server/family.h"

namespace server {
namespace {

constexpr Seconds kKeyLifetime = 30 * kMinute;

enum Outcome { Moved = 1, Wrong, Expired };

void issueKey(Call& call) {
    require(call.player.guest);
    const std::string key = std::to_string(call.books.random(1'000'000'000, 9'999'999'999));
    call.db.run("REPLACE INTO move_keys VALUES (?, ?, ?)", call.player.id, key,
                call.books.now() + kKeyLifetime);
    call.out.string(key);
}

Outcome move(Books& books, PlayerId id, const std::string& key, const std::string& device) {
    const auto expiry =
        books.db.value("SELECT expires_at FROM move_keys WHERE player = ? AND key = ?", id, key);
    if (!expiry || device.empty()) return Wrong;
    if (*expiry <= books.now()) return Expired;
    books.db.run("DELETE FROM move_keys WHERE player = ?", id);
    Player& player = books.player(id);
    books.bind({device}, player);
    player.sessionKey = 0;
    return Moved;
}

void registerDevice(Visit& visit) {
    const PlayerId id = visit.in.bigInt();
    const std::string key = visit.in.string();
    visit.out.tinyInt(move(visit.books, id, key, visit.in.string()));
}

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS move_keys (player INTEGER PRIMARY KEY, key TEXT, expires_at INT)",
    // 2046 asks whether the account is still here; once it has moved, every request is refused.
    .commands = {{2039, issueKey}, {2046, acknowledge}},
    .openCommands = {{2048, registerDevice}},
});

}  // namespace
}  // namespace server
