// A visit to a video-poker room: entering it, the reports of bets, wins and jackpots, and leaving.
#include "server/events.h"
#include "server/family.h"
#include "server/titles.h"

namespace server {
namespace {

constexpr Chips kBetPerJackpotChip = 200;
constexpr int kOnlyTier = 0;

Room readRoom(Call& call) { return {videoPoker(), call.in.integer()}; }

void enterRoom(Call& call) {
    const Room room = readRoom(call);
    room.enter(call);
    call.out.integer(room.number()).bigInt(room.baseBet()).bigInt(room.jackpot(call.db));
}

void leaveRoom(Call& call) { call.session.room = 0; }

void reportRound(Call& call) {
    call.in.shortInt();  // game kind
    const Room room = readRoom(call);
    room.playedIn(call);
    call.in.tinyInt();  // game
    const bool isWin = call.in.tinyInt() != 0;
    const Chips amount = call.in.bigInt();
    if (isWin) {
        call.player.payWin(amount);
    } else {
        call.player.placeBet(amount);
        call.player.pokerPot.grow(amount);
        room.growJackpot(call.db, amount / kBetPerJackpotChip);
    }
    call.out.bigInt(call.player.balance()).bigInt(room.jackpot(call.db));
}

// A royal flush's two prizes are reported alike. Nothing, for a report that was paid before.
std::optional<Chips> payPrize(Call& call, std::string_view prize) {
    call.in.integer();  // bet per hand
    const Chips amount = call.in.bigInt();
    if (!call.books.claim(call.player, prize, call.in.string())) return std::nullopt;
    call.player.payWin(amount);
    return amount;
}

void reportJackpot(Call& call) {
    const Room room = readRoom(call);
    const auto won = payPrize(call, "poker jackpot");
    if (!won) return;
    room.payJackpot(call.db, kOnlyTier, *won);
    announce(call.books, JackpotWon{call.player, room.title().type, *won, kOnlyTier, false});
}

void reportMyPot(Call& call) {
    readRoom(call);
    if (payPrize(call, "poker pot")) call.player.pokerPot = {};
}

const Enrolment kFamily({
    .commands =
        {
            {91, acknowledge},  // a big win, which no screen shows to other players
            {501, enterRoom},
            {503, leaveRoom},
            {506, reportJackpot},
            {510, reportRound},
            {526, reportMyPot},
        },
});

}  // namespace
}  // namespace server
