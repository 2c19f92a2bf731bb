/*
 * Turns video poker events into requests for the game server: logins, round results, exits,
 * jackpot and pot payouts, and a notice of a big win. Each method wraps its arguments in the wire
 * types, builds a packet with request() and returns what enqueue() says. Results and exits also
 * carry the machine entry they belong to, and are turned away before a packet is made when that
 * entry is not the current one.
 */
#include <algorithm>

#include "net/requests/common.h"

using namespace net;

bool CGameNetwork::VideoPokerLogin(int room, Reply reply) {
    return enqueue(request(Command::VideoPokerLogin, reply, Int{room}));
}

bool CGameNetwork::VideoPokerSetResult(const PokerReport& round, Reply reply) {
    if (!isCurrentMachine(round.entry)) return false;
    PacketPtr packet = request(Command::VideoPokerResult, reply, ShortInt{core::kVideoPokerGame},
                               Int{round.room}, TinyInt{round.game}, TinyInt{static_cast<int>(round.kind)},
                               BigInt{round.amount}, Int{round.baseBet}, storeType(), Int{round.hands});
    // Set while the packet is still ours, as enqueue() takes it over: true for a win, false for
    // other kinds.
    packet->m_NoResend = round.kind == ReportKind::Win;
    return enqueue(std::move(packet));
}

bool CGameNetwork::VideoPokerExit(int room, int game, int entry, Reply reply) {
    if (!isCurrentMachine(entry)) return false;
    return enqueue(
        request(Command::VideoPokerExit, reply, ShortInt{core::kVideoPokerGame}, Int{room}, TinyInt{game}));
}

bool CGameNetwork::VideoPokerJackpot(int room, int handBet, Money amount, std::string_view code,
                                     Reply reply) {
    return enqueue(request(Command::VideoPokerJackpot, reply, Int{room}, Int{handBet}, BigInt{amount},
                           String{code}, storeType()));
}

bool CGameNetwork::VideoPokerMypot(int room, int handBet, Money pot, std::string_view code, Reply reply) {
    // The sum is capped: a pot of 900 with a maximum of 500 goes out as 500.
    const Money paid = std::min<Money>(pot, player().m_VideoPokerMyPotMax);
    return enqueue(request(Command::VideoPokerMyPot, reply, Int{room}, Int{handBet}, BigInt{paid},
                           String{code}, storeType()));
}

bool CGameNetwork::SendBigWinNotification(int room, int kind, Money win, std::string_view text, Reply reply) {
    return enqueue(
        request(Command::BigWinNotification, reply, Int{room}, TinyInt{kind}, BigInt{win}, String{text}));
}
