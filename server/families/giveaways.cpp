// Chips for showing up: the mystery box, the welcome back, and the standing codes of links and notifications.
#include <algorithm>
#include <array>

#include "server/events.h"
#include "server/families/codes.h"
#include "server/families/party.h"
#include "server/family.h"

namespace server {
namespace {

constexpr Seconds kBoxPause = 4 * kHour;
// By membership grade.
constexpr std::array<Chips, 11> kBoxChips{100'000, 150'000, 250'000,   350'000,   450'000,  550'000,
                                          650'000, 750'000, 1'000'000, 1'250'000, 1'500'000};

constexpr Seconds kWelcomeAbsence = 7 * kDay;
constexpr Chips kChipsPerDayAway = 50'000;
constexpr int kMostDaysAway = 19;  // left uncollected, it comes up in a popup that has six digits

// A player who has never opened a box has no row, so the due time falls back to 0, long past, and
// the box is ready at once. An overdue box also gives 0 and not a negative wait.
Seconds boxWait(Books& books, const Player& player) {
    const Seconds dueAt =
        books.db.value("SELECT due_at FROM mystery_boxes WHERE player = ?", player.id).value_or(0);
    return std::max<Seconds>(dueAt - books.now(), 0);
}

void tellBoxWait(Books& books, LobbyReply& lobby) { lobby.mysteryBoxWait = boxWait(books, lobby.player); }

// A request that comes too early is still answered, with 0 chips and the rest of the wait. After
// an opening the wait is read back from the row just written, so the new due time must be stored
// before the reply is made.
void openBox(Call& call) {
    Chips chips = 0;
    if (boxWait(call.books, call.player) == 0) {
        // Grades outside 0 to 10 take the nearest end of the table.
        chips = kBoxChips[std::clamp<int>(call.player.grade, 0, kBoxChips.size() - 1)];
        call.db.run("INSERT OR REPLACE INTO mystery_boxes VALUES (?, ?)", call.player.id,
                    call.books.now() + kBoxPause);
    }
    call.player.grant(chips);
    call.out.bigInt(chips).integer(boxWait(call.books, call.player));
}

Chips welcomeFor(Database& db, const Player& player) {
    return db.value("SELECT chips FROM welcomes WHERE player = ?", player.id).value_or(0);
}

// It waits until it is collected.
void offerWelcome(Books& books, LoginReply& login) {
    // Seven days away give 350,000 chips, and nineteen or more give 950,000; a twentieth would
    // make it 1,000,000, one digit too many. A new long absence replaces a bonus still
    // uncollected, it does not add to it.
    if (login.away >= kWelcomeAbsence) {
        books.db.run("INSERT OR REPLACE INTO welcomes VALUES (?, ?)", login.player.id,
                     std::min<Chips>(login.away / kDay, kMostDaysAway) * kChipsPerDayAway);
    }
    // Read from the table and not from this login's absence, so a bonus left from an earlier login
    // is shown again.
    login.welcomeBackBonus = static_cast<int>(welcomeFor(books.db, login.player));
}

void collectWelcome(Call& call) {
    // The amount has to be read before its row is deleted. A second request finds no row and
    // grants 0.
    const Chips chips = welcomeFor(call.db, call.player);
    call.db.run("DELETE FROM welcomes WHERE player = ?", call.player.id);
    call.player.grant(chips);
    call.out.integer(chips);
}

// Both of the game's invitations are open: we cannot know who likes the page.
void fanPageState(Call& call) { call.out.tinyInt(3); }

void stockCodes(Books& books, Started&) {
    constexpr Seconds kForGood = 100 * 365 * kDay;
    offer(books, EventCode{.code = "FANPAGE",
                           .chips = 300'000,
                           .title = "300,000 free chips for our fans!",
                           .shareLink = "https://velmora.example/events/fanpage",
                           .lifetime = kForGood});
    offer(books, PushCode{.code = "GIFT", .chips = 250'000, .lifetime = kForGood});
    const PushCode party{.code = "PARTY", .partyTitles = partyTitles(books, 0), .lifetime = kForGood};
    // With no playable jackpot title there is nothing to hold a party on, so the code is left out.
    if (!party.partyTitles.empty()) offer(books, party);
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS mystery_boxes (player INTEGER PRIMARY KEY, due_at INT);
        CREATE TABLE IF NOT EXISTS welcomes (player INTEGER PRIMARY KEY, chips INT))",
    .commands = {{2024, fanPageState}, {2051, openBox, Kind::Reward}, {2056, collectWelcome, Kind::Reward}},
    .listeners = {tellBoxWait, offerWelcome, stockCodes},
});

}  // namespace
}  // namespace server
