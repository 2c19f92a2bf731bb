/*
 * Plays video poker through a PokerPlayer and keeps the tallies that a run reports. A round first
 * finishes whatever state the table was left in, then sets the bet, deals, and lets comeToRest
 * alternate between waiting and moving until the table is ready again. The round number picks the
 * bet and the number of wins decides when to try a double-up, so neither is left to chance. Hooks
 * on the player and the table feed the counts, the screenshots and the trace along the way.
 */
#include <set>

#include "engine/format.h"
#include "tools/autoplay/gambler.h"
#include "tools/autoplay/json_line.h"
#include "tools/autoplay/poker_player.h"
#include "ui/popup_manager.h"
#include "videopoker/gamble_popup.h"

namespace autoplay {
namespace {

using enum VideoPokerScene::ButtonStatus;

constexpr int kCoinValue = 10'000;
constexpr int kRoundsPerBet = 4;
constexpr std::array kHandCounts{1, 5, 1, 1, 10, 1, 1};
constexpr int kBetsPerLongRound = 300;  // one round of fifty hands or more
constexpr int kWinsPerDoubleUp = 4;

// What pays already, or else the pairs, or else the high cards; and every wild card.
poker::Marks chooseHolds(const VideoPokerScene& table) {
    const poker::Hand& hand = table.hand();
    if (table.held() != poker::Marks{}) return table.held();
    const auto where = [&](auto wanted) {
        poker::Marks holds{};
        std::ranges::transform(hand, holds.begin(), wanted, poker::rankOf);
        return holds;
    };
    const bool deucesWild = table.game() == poker::DeucesWild;
    const poker::Marks pairs = where([&](poker::Rank rank) {
        // The count includes the card itself, so more than one means a partner: K K 7 4 2 marks
        // both kings, and with deuces wild the 2 as well.
        return std::ranges::count(hand, rank, poker::rankOf) > 1 || (deucesWild && rank == poker::Deuce);
    });
    // With deuces wild the high cards are not considered: without a pair or a deuce the whole hand
    // is thrown away.
    if (deucesWild || pairs != poker::Marks{}) return pairs;
    return where([](poker::Rank rank) { return rank == poker::Ace || rank >= poker::Jack; });
}

class PokerGambler : public Gambler {
public:
    PokerGambler(Session& session, std::ostream* trace)
        : m_session(session), m_player(session), m_trace(trace) {
        m_player.chooseCoinValue(kCoinValue);
        // awaitRest calls this before it closes the popup, so the screenshot still shows it.
        m_player.onPopup = [this](PopupKind kind) {
            if (kind == PopupKind::BigWin) ++m_counts["big_win"];
            if (kind == PopupKind::JackPot) ++m_counts["jackpot"];
            shootOnce(engine::format("popup_%d", static_cast<int>(kind)));
        };
    }

    void playRound() override {
        comeToRest();
        VideoPokerScene& table = m_player.table();
        table.onHandDrawn = [this, game = table.game()](const poker::Hand& hand, Money pay) {
            traceHand(game, hand, pay);
        };
        varyBet();
        ++m_rounds;
        // Asks the table rather than the plan, since the table may not have taken the bet that
        // varyBet chose.
        if (isMultiHand()) ++m_counts["multi_hand"];
        m_player.deal();
        comeToRest();
    }

    void comeToRest() override {
        // awaitRest returns only in Ready, Holding or Decided, so what is neither of the first two
        // is a win to take.
        for (m_player.awaitRest(); m_player.table().status() != Ready; m_player.awaitRest()) {
            m_player.table().status() == Holding ? playHand() : takeWin();
        }
    }

    void showPayTable() override {
        m_player.openMenu();
        m_session.shot("menu");
        m_session.tapOn("bt_paytable_01.png");
        m_session.awaitPopup(PopupKind::VideoPokerPayTable);
        m_session.shot("pay_table_1");
        m_session.tapOn("closebtn.png");
    }

    std::map<std::string, int> featureCounts() const override { return m_counts; }

private:
    bool isMultiHand() { return m_player.table().bet().hands > 1; }

    // The menu may have changed the game since the last round.
    void traceHand(poker::Game game, const poker::Hand& hand, Money pay) {
        if (!m_trace) return;
        const poker::Bet& bet = m_player.table().bet();
        JsonLine line;
        line.add("game", traceName(game))
            .add("cards", hand)
            .add("coins", bet.coins)
            .add("bet", bet.perHand())
            .add("win", pay);
        *m_trace << line.text() << '\n';
    }

    void playHand() {
        m_player.hold(chooseHolds(m_player.table()));
        shootOnce("holding");
        m_player.draw();
        // Ready straight after the draw means there is nothing to collect; a win would leave the
        // table in Decided.
        if (m_player.table().status() == Ready) shootOnce("hand_over");
    }

    void takeWin() {
        shootOnce(isMultiHand() ? "multi_hand_win" : "winning");
        // Wins 4, 8, 12 and so on try the gamble. If its popup doesn't open, the win is collected
        // as usual.
        ++m_wins % kWinsPerDoubleUp == 0 && m_player.openGamble() ? doubleUp() : m_player.collect();
    }

    void varyBet() {
        // Round 17 is bet 4, round 1: ten hands. Bet 299 is the first long one, and only its round
        // 0 (m_rounds 1196) is, with poker::kHandCounts[3]; its other three rounds take
        // kHandCounts[299 % 7], one hand. Later long rounds move on through places 4, 5 and 6,
        // then back to 3.
        const auto [bets, round] = std::div(m_rounds, kRoundsPerBet);
        const bool longRound = bets % kBetsPerLongRound == kBetsPerLongRound - 1 && round == 0;
        const int hands = longRound ? poker::kHandCounts[3 + bets / kBetsPerLongRound % 4]
                                    : kHandCounts[bets % kHandCounts.size()];
        m_player.chooseBet(1 + bets % poker::kMaxCoins, hands);
    }

    // Each double-up dares one game more than the last, up to the limit.
    void doubleUp() {
        // The old count is used: the first double-up plays one game, the second two.
        const int games = 1 + m_counts["double_up"]++ % CVideoPokerGamblePopup::kDoubleLimit;
        for (int game = 1; m_player.guess(game % 2 == 0 ? poker::Guess::Low : poker::Guess::High); ++game) {
            shootOnce("double_up");
            m_session.tap(m_session.findNode(game < games ? "btn_pop_double.png" : "btn_pop_collect.png"));
            // Going round again would make another guess after the win has been collected. A lost
            // guess ends the loop in its condition, with nothing left to tap.
            if (game == games) break;
        }
    }

    void shootOnce(const std::string& name) {
        if (m_shots.insert(name).second) m_session.shot(name);
    }

    Session& m_session;
    PokerPlayer m_player;
    std::ostream* m_trace;
    int m_rounds = 0;
    int m_wins = 0;
    // A name enters only when it is first counted, which lets a run stop as soon as the name is
    // there.
    std::map<std::string, int> m_counts;
    std::set<std::string> m_shots;
};

}  // namespace

std::unique_ptr<Gambler> pokerGambler(Session& session, std::ostream* trace) {
    return std::make_unique<PokerGambler>(session, trace);
}

}  // namespace autoplay
