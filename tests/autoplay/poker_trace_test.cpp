// A video-poker trace row can be checked from outside: it names the game whose rules paid it.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tools/autoplay/gambler.h"
#include "tools/autoplay/poker_player.h"
#include "videopoker/rules/ranking.h"

namespace {

struct Row {
    std::string game;
    poker::Hand cards;
    poker::Bet bet;
    Money win = 0;
};

std::vector<Row> readRows(const std::string& trace) {
    static const std::regex kRow(
        R"row(\{"game": "(\w+)", "cards": \[(\d+), (\d+), (\d+), (\d+), (\d+)\], "coins": (\d+), "bet": (\d+), "win": (\d+)\})row");
    std::vector<Row> rows;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::smatch found;
        EXPECT_TRUE(std::regex_match(line, found, kRow)) << line;
        if (found.empty()) continue;
        Row& row = rows.emplace_back();
        row.game = found[1];
        for (int card = 0; card < 5; ++card) row.cards[card] = std::stoi(found[2 + card]);
        row.bet.coins = std::stoi(found[7]);
        row.bet.coinValue = static_cast<int>(std::stoll(found[8]) / row.bet.coins);
        row.win = std::stoll(found[9]);
    }
    return rows;
}

Money payUnder(poker::Game game, const Row& row) {
    return poker::payOf(game, poker::evaluate(game, row.cards).index, row.bet);
}

// The menu changes the game between rounds; each row is paid by the rules of the game it names, and some
// would have been paid otherwise by those of the game before.
TEST(PokerTrace, EachRowNamesTheGameWhoseRulesPaidIt) {
    constexpr int kRoundsPerGame = 8;
    constexpr Money kChips = 1'000'000'000;  // for fifty hands at five coins
    constexpr std::array kGames{poker::JacksOrBetter, poker::DeucesWild, poker::DoubleBonus,
                                poker::JacksOrBetter};
    autoplay::Session session(3);
    session.startInLobby(kChips);
    session.awaitReplies();
    session.enterMachine(poker::gameTypeOf(kGames.front()));
    std::ostringstream trace;
    const auto gambler = autoplay::pokerGambler(session, &trace);
    autoplay::PokerPlayer player(session);

    std::vector<std::size_t> ends;
    for (const poker::Game game : kGames) {
        if (player.table().game() != game) player.changeGame(game);
        for (int round = 0; round < kRoundsPerGame; ++round) gambler->playRound();
        ends.push_back(readRows(trace.str()).size());
    }

    const std::vector<Row> rows = readRows(trace.str());
    int paidOtherwiseBefore = 0;
    for (std::size_t game = 0, row = 0; game < kGames.size(); ++game) {
        ASSERT_GT(ends[game], row) << "no hand of " << autoplay::traceName(kGames[game]);
        for (; row < ends[game]; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(rows[row].game, autoplay::traceName(kGames[game]));
            EXPECT_EQ(rows[row].win, payUnder(kGames[game], rows[row]));
            if (game > 0) paidOtherwiseBefore += rows[row].win != payUnder(kGames[game - 1], rows[row]);
        }
    }
    EXPECT_GT(paidOtherwiseBefore, 0);
}

}  // namespace
