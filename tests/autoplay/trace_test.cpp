// A trace row can be checked from outside: a slot's has the window as played and its line win, a video-poker
// hand's the game whose rules paid it.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "slot/slot_base.h"
#include "tests/titles/varudoz/stops.h"
#include "tools/autoplay/gambler.h"
#include "tools/autoplay/poker_player.h"
#include "videopoker/rules/ranking.h"

namespace {

constexpr Money kChips = 1'000'000'000;  // for fifty hands at five coins

void sitDown(autoplay::Session& session, int gameType) {
    session.startInLobby(kChips);
    session.awaitReplies();
    session.enterMachine(gameType);
}

// Each reel's symbols from the bottom up, as they stand on the screen.
std::vector<std::vector<int>> shownWindow(const CSlotBase& machine) {
    std::vector<std::vector<int>> reels(machine.m_ReelCount);
    for (int reel = 0; reel < machine.m_ReelCount; ++reel) {
        std::vector<const CSlotIcon*> icons;
        for (int row = 0; row < machine.m_RowCount; ++row) icons.push_back(machine.IconAt({reel, row}));
        std::ranges::sort(icons, {}, [](const CSlotIcon* icon) { return icon->worldBoundingBox().y; });
        for (const CSlotIcon* icon : icons) reels[reel].push_back(icon->m_Id);
    }
    return reels;
}

std::string windowText(const std::vector<std::vector<int>>& reels) {
    std::string text;
    for (const auto& reel : reels) {
        text += text.empty() ? "[" : ", [";
        for (std::size_t row = 0; row < reel.size(); ++row)
            text += (row ? ", " : "") + std::to_string(reel[row]);
        text += "]";
    }
    return "[" + text + "]";
}

TEST(SlotTrace, ARowHasTheWindowAsPlayedBottomRowFirstAndItsLineWin) {
    autoplay::Session session(5);
    sitDown(session, 1);
    std::ostringstream trace;
    const auto gambler = autoplay::slotGambler(session, &trace);
    auto& machine = dynamic_cast<CSlotBase&>(*slot::Room::current());
    machine.ScriptSpin([](const slot::Strips&) { return varudoz::kPays45; });
    gambler->playRound();

    const std::string row = trace.str();
    EXPECT_NE(row.find("\"window\": " + windowText(shownWindow(machine))), std::string::npos) << row;
    EXPECT_NE(row.find("\"line_win\": " + std::to_string(45 * machine.m_LineBet)), std::string::npos) << row;
    // The timeline comes last, so that what the row said before stands as it was.
    static const std::regex kTimeline(
        R"(.*"line_win": \d+, "at": \{"reels": \[\d+(, \d+){4}\], "shown": \d+, "credited": \d+, "free": \d+\}, )"
        R"("sounds": \[\[\d+, "[\w.]+\.mp3"\](, \[\d+, "[\w.]+\.mp3"\])*\]\}\n)");
    EXPECT_TRUE(std::regex_match(row, kTimeline)) << row;
}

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
    constexpr std::array kGames{poker::JacksOrBetter, poker::DeucesWild, poker::DoubleBonus,
                                poker::JacksOrBetter};
    autoplay::Session session(3);
    sitDown(session, poker::gameTypeOf(kGames.front()));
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
