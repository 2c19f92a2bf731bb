/*
 * Adds up big wins per player and tournament, ranks the players together with computed house
 * players, and turns places into prizes. Reports pass through scoreBigWin, which writes the table
 * first and then corrects the ranking held in memory, if there is one. The commands that read go
 * through standingOf and leaders, which must break ties alike, or a player's own place would
 * contradict the list. Places and prizes are worked out on demand; what is stored about a payment
 * is the claim made in collect.
 */
#include "server/families/tournament.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <ranges>

#include "server/events.h"
#include "server/families/friends.h"
#include "server/families/ranking.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr int kFewestStars = 3;
constexpr int kMostStars = 7;
// Also keeps the product in Standing::prize small: for wins reported here, average times percent
// is at most 2 * 10^15.
constexpr Chips kLargestWin = 1'000'000'000'000;
constexpr int kRankingRows = 30;
constexpr int kHistoryRows = 50;
constexpr int kPodiumPlaces = 3;
constexpr int kHotSlots = 3;
constexpr std::size_t kKeptRankings = 64;  // more than one history shows

struct Prize {
    int lastPlace;
    int percent;  // of the average big win
};

// Must stay sorted by lastPlace, because Standing::prize searches it by halving.
constexpr Prize kPrizes[] = {{1, 2000}, {2, 1000}, {3, 500},   {50, 300}, {100, 100},
                             {200, 50}, {500, 30}, {1000, 10}, {5000, 5}};

struct Standing : Entry {
    Chips prize() const {
        // Finds the first row whose lastPlace is not below the place. Place 4 lands on the row up
        // to 50, so an average of 20,000 pays 60,000; place 5001 is past the last row and pays 0.
        const auto* won = std::ranges::lower_bound(kPrizes, place, {}, &Prize::lastPlace);
        return won == std::end(kPrizes) ? 0 : average * won->percent / 100;
    }

    int place = 0;
};

// The rankings of the tournaments asked for lately.
struct Rankings {
    struct Kept {
        Ranking ranking;
        // The value of Rankings::uses at the latest request; the lowest one marks the ranking to
        // drop.
        std::uint64_t used = 0;
    };

    // It may be read again in full: it was read or changed in a transaction that is undone.
    void forget(Books& books, std::int64_t tournament) {
        books.onUndo([this, tournament] { byTournament.erase(tournament); });
    }

    std::map<std::int64_t, Kept> byTournament;
    std::uint64_t uses = 0;
};

// Tournament 7 runs from hour 42 to hour 48 of the clock, so its end is 8 lengths after zero.
Seconds endOf(std::int64_t tournament) { return (tournament + 1) * kTournamentLength; }

// As the number YYYYMMDD.
int endDate(std::int64_t tournament) {
    using namespace std::chrono;
    // The end is the first moment after the tournament, so one that closes at midnight carries the
    // date of the new day: tournament 3 ends at hour 24 and gives 19700102.
    const year_month_day date{sys_days(days(endOf(tournament) / kDay))};
    return static_cast<int>(date.year()) * 10000 +
           static_cast<int>(static_cast<unsigned>(date.month()) * 100 + static_cast<unsigned>(date.day()));
}

// A house player gains steadily, towards a total that the tournament's number decides.
int houseStars(const Books& books, std::int64_t tournament, PlayerId player) {
    constexpr std::uint64_t kHighestTotal = 90;
    // Seeding with the tournament and the player gives the same total on each call, so nothing
    // about house players has to be stored.
    std::mt19937_64 dice(static_cast<std::uint64_t>(tournament * 100'003 + player));
    const auto total = static_cast<Seconds>(dice() % kHighestTotal);
    // The time left is held at 0 or more, so a finished tournament counts as fully played. With a
    // total of 60, a house player has 33 stars at half time and 63 at the end.
    const Seconds played = kTournamentLength - std::max<Seconds>(endOf(tournament) - books.now(), 0);
    return kFewestStars + static_cast<int>(total * played / kTournamentLength);
}

// Best first; between equal stars the higher average decides, and then the earlier entry.
const Ranking& ranking(Books& books, std::int64_t tournament) {
    Rankings& rankings = books.kept<Rankings>();
    const auto [kept, missing] = rankings.byTournament.try_emplace(tournament);
    // Stamped before anything is dropped below, so a ranking that was just added has the highest
    // stamp and is not the one removed.
    kept->second.used = ++rankings.uses;
    if (!missing) return kept->second.ranking;

    std::vector<Entry> entries;
    // An update leaves the rowid alone, so it still tells who entered first. SQLite divides
    // integers without a remainder, and wins starts at 1, so the average is a whole number and the
    // divisor is not 0.
    for (const auto& [made, player, stars, average] : books.db.rows<std::int64_t, PlayerId, int, Chips>(
             "SELECT rowid, player, stars, chips / wins FROM tournament_entries WHERE tournament = ?",
             tournament)) {
        entries.push_back({player, stars, average, made});
    }
    kept->second.ranking = Ranking(std::move(entries));
    rankings.forget(books, tournament);
    // Dropping another ranking leaves the returned reference valid, since a std::map does not move
    // its elements. A later call may drop this one, so callers should not hold on to the
    // reference.
    if (rankings.byTournament.size() > kKeptRankings) {
        rankings.byTournament.erase(std::ranges::min_element(
            rankings.byTournament, {}, [](const auto& each) { return each.second.used; }));
    }
    return kept->second.ranking;
}

// Stars weigh first, and the average decides between equal stars: (10, 500) beats (9, 9000).
auto score(const Entry& entry) { return std::pair(entry.stars, entry.average); }

// The house players, best first. Between equal stars they follow the real players.
std::vector<Entry> houseEntries(Books& books, std::int64_t tournament) {
    std::vector<Entry> entries;
    for (const PlayerId player : housePlayers(books)) {
        if (player != kHostess && player != kMascot)
            entries.push_back({player, houseStars(books, tournament, player)});
    }
    // Stable, so that equal house players keep the order of housePlayers and their places do not
    // change from one call to the next.
    std::ranges::stable_sort(entries, std::greater(), score);
    return entries;
}

// A player without stars comes after everybody else.
Standing standingOf(Books& books, std::int64_t tournament, const Player& player) {
    const Ranking& entries = ranking(books, tournament);
    const std::vector<Entry> house = houseEntries(books, tournament);
    if (const Entry* own = entries.find(player.id)) {
        // Counts the house players that are strictly better; equal ones fall behind the real
        // player, as in leaders. With 4 real and 2 house players ahead, the place is 7.
        const auto houseAhead =
            std::ranges::count_if(house, [&](const Entry& each) { return score(each) > score(*own); });
        return {*own, static_cast<int>(entries.ahead(*own) + houseAhead) + 1};
    }
    // A house player has no row in the table. Its place is made up of the real players before it
    // and its own index among the sorted house players.
    const auto host = std::ranges::find(house, player.id, &Entry::player);
    if (host != house.end())
        return {
            *host,
            static_cast<int>(entries.aheadOfLast(host->stars, host->average) + (host - house.begin())) + 1};
    // With 10 real and 20 house players this is place 31, shared by all who have no stars.
    return {Entry{player.id}, static_cast<int>(entries.size() + house.size()) + 1};
}

std::vector<Entry> leaders(Books& books, std::int64_t tournament, std::size_t count) {
    // The first count real players are enough, since the result cannot hold more of them than
    // that.
    const std::span<const Entry> real = ranking(books, tournament).first(count);
    const std::vector<Entry> house = houseEntries(books, tournament);
    // Of equal ones, a merge puts those of the first range first.
    std::vector<Entry> entries;
    // Both ranges must already be sorted by descending score, which ranking and houseEntries see
    // to.
    std::ranges::merge(real, house, std::back_inserter(entries), std::greater(), score, score);
    // The smaller of the two sizes, because resize would otherwise fill a short list with blank
    // entries.
    entries.resize(std::min(entries.size(), count));
    return entries;
}

// The finished ones, latest first.
std::vector<std::tuple<std::int64_t>> tournamentsPlayed(Books& books, const Player& player) {
    // history and countPrizes share this query and its limit, so the rewards counted for the mail
    // are those the history can show.
    return books.db.rows<std::int64_t>(
        "SELECT tournament FROM tournament_entries WHERE player = ? AND tournament < ?"
        " ORDER BY tournament DESC LIMIT ?",
        player.id, runningTournament(books), kHistoryRows);
}

bool isCollectable(Books& books, std::int64_t tournament, const Player& player) {
    // The claim is looked up first, which spares working out the standing for a prize already
    // paid. The name and number must match those that collect claims.
    return !books.hasClaimed(player, "tournament prize", tournament) &&
           standingOf(books, tournament, player).prize() > 0;
}

void status(Call& call) {
    const Standing own = standingOf(call.books, runningTournament(call.books), call.player);
    call.out.bigInt(own.player).integer(tournamentLeft(call.books));
    call.out.integer(own.stars).integer(own.place).bigInt(own.average);
}

void live(Call& call) {
    // This reply begins with the fields of status, so a change there changes both commands.
    status(call);
    const std::vector<Entry> rows = leaders(call.books, runningTournament(call.books), kRankingRows);
    call.out.count(rows);
    for (const Entry& row : rows) {
        const Player& player = call.books.player(row.player);
        call.out.bigInt(player.id).string(pictureOf(call.books, player));
        call.out.string(player.nickname).integer(row.stars);
    }
    call.out.string(call.player.nickname);
}

void history(Call& call) {
    const auto played = tournamentsPlayed(call.books, call.player);
    call.out.bigInt(call.player.id).count(played);
    for (const auto& [tournament] : played) {
        const Standing own = standingOf(call.books, tournament, call.player);
        call.out.bigInt(tournament).integer(endDate(tournament)).integer(own.stars).integer(own.place);
        call.out.bigInt(own.average).bigInt(own.prize());
        call.out.tinyInt(isCollectable(call.books, tournament, call.player));
    }
}

void collect(Call& call) {
    const std::int64_t tournament = call.in.bigInt();
    // Places can still change while a tournament runs, so prizes are paid for finished ones.
    require(tournament >= 0 && tournament < runningTournament(call.books));
    const Chips prize = standingOf(call.books, tournament, call.player).prize();
    // The server works out the prize itself; the amount in the request has to agree with it, and
    // is not what gets paid.
    require(call.in.bigInt() == prize);
    // A second request finds the claim taken and grants nothing.
    if (call.books.claim(call.player, "tournament prize", tournament)) call.player.grant(prize);
}

// One that has not ended has no date yet.
void result(Call& call) {
    const std::int64_t running = runningTournament(call.books);
    // Out-of-range numbers are moved to the nearest valid one. If 1000 is running, 5000 becomes
    // 1000, answered with date 0 and an empty podium, and -3 becomes 0.
    const std::int64_t tournament = std::clamp<std::int64_t>(call.in.bigInt(), 0, running);
    const bool over = tournament < running;
    const Standing own = over ? standingOf(call.books, tournament, call.player) : Standing{};
    call.out.bigInt(call.player.id).bigInt(tournament).integer(over ? endDate(tournament) : 0);
    call.out.integer(own.stars).integer(own.place).bigInt(own.average).bigInt(own.prize()).bigInt(running);

    const std::vector<Entry> podium = leaders(call.books, tournament, over ? kPodiumPlaces : 0);
    call.out.tinyInt(std::ssize(podium));
    for (const Entry& row : podium) {
        const Player& player = call.books.player(row.player);
        call.out.string(player.nickname).string(pictureOf(call.books, player)).integer(row.stars);
    }
}

void reportBigWin(Call& call) {
    const int stars = call.in.tinyInt();
    const Chips win = call.in.bigInt();
    require(stars >= kFewestStars && stars <= kMostStars && win >= 0 && win <= kLargestWin);

    const std::int64_t tournament = runningTournament(call.books);
    // Has to be read before the win is scored, because the reply gives the place before and after.
    const int placeBefore = standingOf(call.books, tournament, call.player).place;
    // A report that is sent again finds the player's totals as they were.
    const std::string report =
        std::to_string(call.player.bet) + "/" + std::to_string(call.player.won) + "/" + std::to_string(win);
    // A repeated report scores nothing but is still answered, from the standing as it is now.
    if (call.books.claim(call.player, "big win", report))
        scoreBigWin(call.books, tournament, call.player, stars, win);
    const Standing own = standingOf(call.books, tournament, call.player);
    call.out.bigInt(own.player)
        .integer(own.stars)
        .integer(placeBefore)
        .integer(own.place)
        .bigInt(own.average);
}

// For a returning player: the newest machines that are open, repeated if there are too few.
void hotSlots(Call& call) {
    std::vector<int> open;
    for (const Title& title : slotTitles() | std::views::reverse) {
        if (isPlayable(call.books, title)) open.push_back(title.type);
    }
    // Wraps around a short list: open machines 9 and 7 give 9, 7, 9. The test for an empty list
    // also prevents a remainder by zero.
    for (std::size_t i = 0; i < kHotSlots; ++i) call.out.integer(open.empty() ? 0 : open[i % open.size()]);
    call.out.integer(standingOf(call.books, runningTournament(call.books), call.player).place);
    call.out.integer(tournamentLeft(call.books));
}

void tellLobby(Books& books, LobbyReply& lobby) {
    lobby.tournament = runningTournament(books);
    lobby.tournamentLeft = tournamentLeft(books);
}

void countPrizes(Books& books, MailCountsReply& counts) {
    for (const auto& [tournament] : tournamentsPlayed(books, counts.player))
        counts.tournamentRewards += isCollectable(books, tournament, counts.player);
}

// The upsert in scoreBigWin needs the UNIQUE pair as its conflict target, and its INSERT relies on
// the order of the columns.
const Enrolment kFamily({
    .tables =
        "CREATE TABLE IF NOT EXISTS tournament_entries (tournament INT, player INT, stars INT, wins INT,"
        " chips INT, UNIQUE (tournament, player))",
    .commands = {{70, hotSlots},
                 {1301, live},
                 {1302, history},
                 {1303, collect, Kind::Reward},
                 {1304, result},
                 {1305, reportBigWin},
                 {1306, status}},
    .listeners = {tellLobby, countPrizes},
});

}  // namespace

void scoreBigWin(Books& books, std::int64_t tournament, const Player& player, int stars, Chips win) {
    // A first win of 1000 chips with 5 stars, then one of 2001 with 3, leave 8 stars, 2 wins and
    // 3001 chips, an average of 1500.
    books.db.run(
        "INSERT INTO tournament_entries VALUES (?1, ?2, ?3, 1, ?4) ON CONFLICT (tournament, player)"
        " DO UPDATE SET stars = stars + ?3, wins = wins + 1, chips = chips + ?4",
        tournament, player.id, stars, win);
    Rankings& rankings = books.kept<Rankings>();
    const auto kept = rankings.byTournament.find(tournament);
    if (kept == rankings.byTournament.end()) return;  // it is read in full when it is asked for
    Entry entry{player.id};
    // Reads the row back instead of adding in memory, so that the kept entry equals what a full
    // read would give.
    books.db.into(
        std::tie(entry.made, entry.stars, entry.average),
        "SELECT rowid, stars, chips / wins FROM tournament_entries WHERE tournament = ? AND player = ?",
        tournament, player.id);
    kept->second.ranking.set(entry);
    // The database takes back its row when the transaction is undone, but not the ranking in
    // memory, which is therefore dropped then.
    rankings.forget(books, tournament);
}

}  // namespace server
