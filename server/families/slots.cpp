// A visit to a slot machine: entering its room, the reports of bets, wins and jackpots, and leaving.
#include <algorithm>

#include "server/events.h"
#include "server/families/party.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr int kNeutralRatio = 100;
constexpr int kUnthinnedJackpots = 1;
constexpr Chips kFullShareDivisor = 100;
constexpr Chips kHalfShareDivisor = 200;

// enterRoom and reportSpins both send this block, so a change to its fields or their widths
// changes both replies.
void writeSteering(Call& call) {
    const Steering& steering = call.books.steering;
    call.out.integer(steering.hitRatio).integer(steering.freeSpinRatio);
    call.out.integer(steering.jackpotRetries).integer(steering.partyJackpotRetries);
    // Payout targets of 0 are always met, so the machine keeps the ratios above; and it boosts nobody.
    call.out.integer(0).shortInt(0).shortInt(0).shortInt(0).shortInt(kNeutralRatio).shortInt(0);
}

void enterRoom(Call& call) {
    call.in.shortInt();  // game kind
    // Read on a line of its own, because C++ leaves open the order in which arguments are
    // evaluated, while the request holds the number first and the title second.
    const int number = call.in.integer();
    const Room room(slotTitle(call.in.tinyInt()), number);
    room.enter(call);
    // Counts the visit for popularTitles: the first one inserts a row with 1, later ones add to
    // it.
    call.db.run("INSERT INTO visits VALUES (?, 1) ON CONFLICT DO UPDATE SET count = count + 1",
                room.title().type);

    call.out.bigInt(room.number()).bigInt(room.baseBet()).bigInt(room.jackpot(call.db));
    call.out.tinyInt(0).tinyInt(0).tinyInt(room.isFourWild()).bigInt(0);  // room options
    call.out.integer(kUnthinnedJackpots).bigInt(0).bigInt(0);
    writeSteering(call);
    call.out.bigInt(0);  // chips to be bet under a boost
    const int tiers = room.title().hasTiers() ? kJackpotTiers : 0;
    call.out.shortInt(tiers);
    for (int tier = 0; tier < tiers; ++tier) call.out.bigInt(room.jackpot(call.db, tier));
}

void leaveRoom(Call& call) { call.session.room = 0; }

// Returns the game type. The player need not sit in the room: after a reconnect, reports come first.
int bookReport(Call& call) {
    SpinReported spin{call.player};
    const int number = call.in.integer();
    spin.bet = call.in.bigInt();
    spin.win = call.in.bigInt();
    spin.gameType = call.in.tinyInt();
    spin.mode = call.in.tinyInt();
    const bool fullShare = call.in.tinyInt() != 0;
    call.in.shortInt();  // a zero, and the bet level
    spin.isResult = call.in.tinyInt() != 0;
    spin.eventId = call.in.integer();
    const Room room(slotTitle(spin.gameType), number);
    room.playedIn(call);

    // A result pays out and does nothing else to the chips; a bet on the house moves none, but is
    // still announced.
    if (spin.isResult) {
        call.player.payWin(spin.win);
    } else if (!spin.onTheHouse()) {
        call.player.placeBet(spin.bet);
        call.player.slotPot.grow(spin.bet);
        // The division drops the remainder: a bet of 1050 adds 10 at the full share and 5 at the
        // half share, and a bet of 99 adds nothing.
        room.growJackpot(call.db, spin.bet / (fullShare ? kFullShareDivisor : kHalfShareDivisor));
    }
    announce(call.books, spin);
    return spin.gameType;
}

template <bool kBatch>
void reportSpins(Call& call) {
    call.in.shortInt();  // game kind
    call.in.tinyInt();   // store
    int gameType = 0;
    // The batch form starts with a count; the single form has none and books one report. The last
    // report's game type is kept for the party count below, and stays 0 for an empty batch.
    for (int count = kBatch ? call.in.shortInt() : 1; count > 0; --count) gameType = bookReport(call);
    call.out.bigInt(call.player.balance());
    writeSteering(call);
    call.out.integer(partyJackpotsLeft(call.books, call.player, gameType));
}

void reportJackpot(Call& call) {
    const std::int64_t number = call.in.bigInt();
    const Room room(slotTitle(call.in.tinyInt()), number);
    const Chips win = call.in.bigInt();
    const Chips pot = call.in.bigInt();
    const std::string code = call.in.string();
    const bool atParty = call.in.tinyInt() != 0;
    call.in.tinyInt();  // store
    // The tier may be left out at the end of the request, and then means 0.
    const int tier = call.in.atEnd() ? 0 : call.in.tinyInt();
    require(tier < kJackpotTiers);
    // A code that was claimed before ends here, so a repeated report neither pays, empties the
    // pot, touches the room's jackpot nor makes news.
    if (!call.books.claim(call.player, "jackpot", code)) return;

    call.player.payWin(win);
    call.player.payWin(pot);
    if (pot > 0) call.player.slotPot = {};
    // The room's jackpot is settled with its own win, without the player's pot; the announcement
    // carries both together.
    room.payJackpot(call.db, tier, win);
    announce(call.books, JackpotWon{call.player, room.title().type, win + pot, tier, atParty});
}

void bankruptcyOffer(Call& call) {
    call.in.tinyInt();  // room
    // The listeners fill in the offer, the cut line and the voucher; this handler decides none of
    // them.
    const auto reply = announce(call.books, BankruptcyReply{call.player, call.in.tinyInt()});
    call.out.tinyInt(static_cast<int>(reply.offer)).bigInt(reply.cutLine).bigInt(reply.voucher);
}

// The most visited first; among equals, the newest.
void popularTitles(Call& call) {
    std::vector<std::pair<std::int64_t, int>> ranking;
    for (const Title& title : slotTitles()) {
        // A title that nobody entered has no row; it counts as 0 and stays in the list.
        const auto visits = call.db.value("SELECT count FROM visits WHERE game_type = ?", title.type);
        ranking.emplace_back(visits.value_or(0), title.type);
    }
    // Pairs compare visits first and type second: (5, 9), (7, 3), (5, 12) come out as types 3, 12,
    // 9.
    std::ranges::sort(ranking, std::greater());
    call.out.count(ranking);
    for (const auto& [visits, type] : ranking) call.out.shortInt(type);
}

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS visits (game_type INTEGER PRIMARY KEY, count INT)",
    .commands =
        {
            {23, bankruptcyOffer},
            {301, enterRoom},
            {303, leaveRoom},
            {321, reportJackpot},
            {337, reportSpins<false>},
            {338, reportSpins<true>},
            {2044, popularTitles},
        },
});

}  // namespace
}  // namespace server
