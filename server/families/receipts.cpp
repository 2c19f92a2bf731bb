#include "server/families/receipts.h"

#include "server/events.h"

namespace server {
namespace {

// Shorter than any reward takes to come round again.
constexpr Seconds kKeptFor = 10 * kMinute;

void forget(Database& db, const Player& player) {
    db.run("DELETE FROM lost_replies WHERE player = ?", player.id);
}

// A full login hands the game the balance, with the reward in it.
void forgetAtLogin(Books& books, LoginReply& login) { forget(books.db, login.player); }

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS lost_replies (player INTEGER PRIMARY KEY, command INT, request "
              "TEXT, reply TEXT, sent_at INT)",
    .listeners = {forgetAtLogin},
});

}  // namespace

void keepUntilReceipt(Call& call, int command, std::string_view request) {
    call.db.run("REPLACE INTO lost_replies VALUES (?, ?, ?, ?, ?)", call.player.id, command, request,
                call.out.bytes(), call.books.now());
}

void noteReceipt(Call& call) { forget(call.db, call.player); }

bool repeatLostReward(Call& call, int command, std::string_view request) {
    const auto reply = call.db.value<std::string>(
        "SELECT reply FROM lost_replies WHERE player = ? AND command = ? AND request = ? AND sent_at > ?",
        call.player.id, command, request, call.books.now() - kKeptFor);
    if (!reply) return false;
    for (const unsigned char byte : *reply) call.out.tinyInt(byte);
    return true;
}

}  // namespace server
