// What players tell of themselves, and the wins that their profiles list.
#include <algorithm>

#include "server/events.h"
#include "server/families/friends.h"
#include "server/families/shop.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr std::size_t kMaxName = 49;
constexpr std::size_t kMaxMessage = 99;
constexpr int kMaxAge = 999;
constexpr int kLastSex = 2;

enum WinList { kBestWins, kJackpots };

// Each list has a player's largest for each machine.
void keepWin(Books& books, PlayerId player, WinList list, int gameType, Chips amount, Seconds when) {
    books.db.run(
        "INSERT INTO past_wins VALUES (?, ?, ?, ?, ?) ON CONFLICT DO UPDATE"
        " SET amount = excluded.amount, won_at = excluded.won_at WHERE excluded.amount > amount",
        player, list, gameType, amount, when);
}

void keepSpin(Books& books, SpinReported& spin) {
    if (spin.win > 0) keepWin(books, spin.player.id, kBestWins, spin.gameType, spin.win, books.now());
}

void keepJackpot(Books& books, JackpotWon& jackpot) {
    keepWin(books, jackpot.player.id, kJackpots, jackpot.gameType, jackpot.amount, books.now());
}

void writeWins(Call& call, PlayerId player, WinList list) {
    const auto wins = call.db.rows<Chips, std::string, int>(
        "SELECT amount, date(won_at, 'unixepoch'), game_type FROM past_wins WHERE player = ? AND list = ?"
        " ORDER BY amount DESC LIMIT 10",
        player, list);
    call.out.count(wins);
    for (const auto& [amount, date, gameType] : wins)
        call.out.bigInt(amount).string(date).integer(gameKindOf(gameType)).integer(gameType);
}

void showProfile(Call& call) {
    const Player& player = call.books.player(call.in.bigInt());
    std::string message;
    int age = 0;
    call.db.into(std::tie(message, age), "SELECT message, age FROM profiles WHERE player = ?", player.id);

    Writer& out = call.out;
    out.bigInt(player.id)
        .string(player.socialId)
        .string(player.nickname)
        .string(pictureOf(call.books, player));
    out.bigInt(player.balance()).integer(player.level).integer(0).integer(0);
    out.integer(player.grade).integer(player.points).integer(nextGradePoints(player));
    out.string(message).string("").integer(age).integer(player.sex);
    out.integer(std::ssize(friendsOf(call.books, player.id))).tinyInt(player.guest);
    writeWins(call, player.id, kBestWins);
    writeWins(call, player.id, kJackpots);
    if (player.id == call.player.id) out.integer(0);
}

void updateProfile(Call& call) {
    const std::string name = call.in.string().substr(0, kMaxName);
    const std::string message = call.in.string().substr(0, kMaxMessage);
    call.in.string();
    const int age = std::clamp(call.in.integer(), 0, kMaxAge);
    const int sex = std::clamp(call.in.integer(), 0, kLastSex);
    call.db.run("REPLACE INTO profiles VALUES (?, ?, ?)", call.player.id, message, age);
    // The others have theirs from the social network.
    if (!call.player.guest) return;
    call.player.nickname = name;
    call.player.sex = sex;
}

void furnishHouse(Books& books, Started&) {
    constexpr int kWinsEach = 4;
    const auto titles = slotTitles();
    for (const PlayerId id : housePlayers(books)) {
        if (!books.db.run(
                "INSERT OR IGNORE INTO profiles VALUES (?, 'Good luck, and see you at the reels!', 0)", id))
            continue;
        const Chips chips = books.player(id).balance();
        for (int n = 1; n <= kWinsEach; ++n) {
            const WinList list = n == 1 ? kJackpots : kBestWins;
            keepWin(books, id, list, titles[id * n % titles.size()].type, chips / (4 * n),
                    books.now() - (id % 9 + 3 * n) * kDay);
        }
    }
}

const Enrolment kFamily({
    .tables = R"(
        CREATE TABLE IF NOT EXISTS profiles (player INTEGER PRIMARY KEY, message TEXT, age INT);
        CREATE TABLE IF NOT EXISTS past_wins (
            player INT, list INT, game_type INT, amount INT, won_at INT, UNIQUE (player, list, game_type)))",
    .commands = {{2029, updateProfile}, {2054, showProfile}},
    .listeners = {keepSpin, keepJackpot, furnishHouse},
});

}  // namespace
}  // namespace server
