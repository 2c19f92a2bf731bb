/*
 * Takes one machine from the lobby through its rounds and back, and judges the result. Run first
 * notes the server's account, then lets the gambler for the game type play, with a Saboteur
 * alongside if faults are wanted. Once everything has settled it compares the balance in its three
 * places and prints the differences from the start as one JSON line. A Stuck from the play is
 * caught, so that a stalled run still reports; it counts as a failure.
 */
#include "tools/autoplay/run.h"

#include <cstdio>
#include <fstream>

#include "core/user_info.h"
#include "engine/files.h"
#include "hud/top_base.h"
#include "titles/registry.h"
#include "tools/autoplay/gambler.h"
#include "tools/autoplay/json_line.h"
#include "tools/autoplay/saboteur.h"
#include "tools/autoplay/scene_checks.h"
#include "videopoker/rules/ranking.h"

namespace autoplay {
namespace {

constexpr Money kAmpleChips = 1'000'000'000;
constexpr Money kChipsForAnyBet = 100'000'000'000;  // random taps raise the bet
constexpr float kCountUpSeconds = 5;

// One balance as three places have it: the top bar, the client's user record and the server's
// account. They must agree to the chip.
struct Balances {
    Money shown;
    Money confirmed;
    Money server;

    bool agree() const { return shown == confirmed && confirmed == server; }
};

Balances readBalances(Session& session) {
    const CUserInfo& user = *CUserInfo::sharedInstance();
    const auto* bar = session.find<CTopBaseinterface>();
    // Without a top bar the shown balance is 0, which fails the comparison unless the other two
    // are 0 as well.
    return {bar ? bar->balanceOnScreen() : 0, user.m_ServerCoin, session.account().balance()};
}

class Run {
public:
    explicit Run(const RunOptions& options)
        : m_options(options), m_session(options.seed, options.shotFolder) {
        // The stream then stays closed, which perform later turns into a null trace for the
        // gambler.
        if (options.traceFile.empty()) return;
        m_trace.open(options.traceFile);
        if (!m_trace) throw std::runtime_error("can't write " + options.traceFile);
    }

    bool perform() {
        m_session.steer({.hitRatio = m_options.ratio, .freeSpinRatio = m_options.ratio});
        m_session.startInLobby(m_options.chips > 0 ? m_options.chips
                               : m_options.faults  ? kChipsForAnyBet
                                                   : kAmpleChips);
        m_session.enterMachine(m_options.machine);
        // The replies to entering must be in before the account is copied, or their effects would
        // be counted as the run's.
        m_session.awaitReplies();
        m_start = m_session.account();

        // Random taps open what a player would not while the reels run.
        const auto gambler = gamblerFor(m_options.machine, m_session, m_trace.is_open() ? &m_trace : nullptr,
                                        !m_options.faults);
        const bool played = succeeds([&] { play(*gambler); });
        // Read before leaving, which would re-synchronise the balance and so hide a difference.
        const Balances end = readBalances(m_session);
        JsonLine line = report(end, gambler->featureCounts());
        const auto sceneFaults = gambler->sceneFaults();
        line.add("scene_faults", sceneFaults);
        // Tried only after play that did not get stuck. A failure here shows in the result and on
        // stderr, not in the JSON line.
        const bool left = played && succeeds([&] { m_session.returnToLobby(); });

        // Asked last, so that what the way back to the lobby failed to load is included.
        const std::vector<std::string> missing = engine::Files::instance().missingAssets();
        std::puts(line.add("missing_assets", missing).text().c_str());
        return left && end.agree() && missing.empty() && onlyKnown(sceneFaults);
    }

private:
    void play(Gambler& gambler) {
        m_session.shot("at_rest");
        if (!m_options.shotFolder.empty()) gambler.showPayTable();

        const auto began = std::chrono::steady_clock::now();
        {
            // Lives only in this block: its end mends the last fault, so the settling below runs
            // with the server up.
            std::optional<Saboteur> saboteur;
            if (m_options.faults) saboteur.emplace(m_session, m_options.seed, m_faults);
            // A round counts once it is over: getting stuck in the eighth reports 7 spins. The
            // feature is checked before each round, so the one that brings it is the last.
            for (; m_spins < m_options.spins && !reached(gambler); ++m_spins) gambler.playRound();
        }
        // Taken before the settling, which is not play. A run that gets stuck never comes here and
        // reports 0 seconds.
        m_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

        m_session.closePopups();
        m_session.awaitReplies();
        // This may still collect a win or finish a hand, which can send new requests; hence the
        // second wait for replies.
        gambler.comeToRest();
        m_session.awaitReplies();
        // Gives the balance on the bar time to finish counting before it is read.
        m_session.wait(kCountUpSeconds);
    }

    // A fault passes only if its check is listed for this very machine. The search stops at the
    // first one that isn't, so stderr names just that one, while the report has them all.
    bool onlyKnown(const std::map<std::string, std::set<std::string>>& faults) const {
        return std::ranges::all_of(faults, [&](const auto& found) {
            const auto known = kKnownFaults.find(found.first);
            if (known != kKnownFaults.end() && known->second.contains(m_options.machine)) return true;
            std::fprintf(stderr, "the scene shows %s\n", found.first.c_str());
            return false;
        });
    }

    bool reached(const Gambler& gambler) const {
        return !m_options.untilFeature.empty() && gambler.featureCounts().contains(m_options.untilFeature);
    }

    // Only Stuck is turned into false; any other exception ends the run without a report.
    bool succeeds(const std::function<void()>& work) try {
        work();
        return true;
    } catch (const Stuck& stuck) {
        std::fprintf(stderr, "stuck after %d spins: %s\n", m_spins, stuck.what());
        m_session.shot("stuck");
        return false;
    }

    JsonLine report(const Balances& end, const std::map<std::string, int>& features) {
        const server::Player books = m_session.account();
        JsonLine line;
        line.add("machine", m_options.machine).add("spins", m_spins);
        line.add("frames", engine::Director::instance().frameCount()).add("seconds", m_seconds);
        // The server books reports as they come: a bet report that is sent again after its reply was lost
        // counts twice, and a win report lost with the connection never comes. Then the server takes the
        // device's word for the balance, and the difference is `adjusted`:
        // start + won + granted - bet + adjusted is the balance. Bonuses and purchases are granted.
        line.add("bet", books.bet - m_start.bet)
            .add("won", books.won - m_start.won)
            .add("granted", books.granted - m_start.granted)
            .add("adjusted", books.adjusted - m_start.adjusted);
        // With a start of 1,000, 300 bet, 120 won, 50 granted and nothing adjusted, the server
        // balance is 870.
        line.add("start_balance", m_start.balance()).add("shown_balance", end.shown);
        line.add("confirmed_balance", end.confirmed)
            .add("server_balance", end.server)
            .add("features", features);
        if (m_options.faults) line.add("faults", m_faults);
        return line;
    }

    // Only a reference: the options must outlive the Run, as they do in runMachine.
    const RunOptions& m_options;
    std::ofstream m_trace;
    Session m_session;
    server::Player m_start;
    int m_spins = 0;
    // The Saboteur counts into this by reference, so the number outlasts it.
    int m_faults = 0;
    double m_seconds = 0;
};

}  // namespace

// The poker gambler takes no checksScene, so the flag matters for slots alone.
std::unique_ptr<Gambler> gamblerFor(int gameType, Session& session, std::ostream* trace, bool checksScene) {
    return poker::isGameType(gameType) ? pokerGambler(session, trace)
                                       : slotGambler(session, trace, checksScene);
}

std::vector<int> playableGameTypes() {
    std::vector<int> types;
    for (const slot::Title* title : titles::all()) types.push_back(title->gameType);
    for (int game = 1; game <= poker::kGames; ++game) types.push_back(poker::gameTypeOf(game));
    return types;
}

void requirePlayable(int gameType) {
    if (!std::ranges::count(playableGameTypes(), gameType)) {
        throw std::runtime_error("no machine has the game type " + std::to_string(gameType) +
                                 "; velmora-autoplay --list names them");
    }
}

// An unknown game type throws before a session is made; false is kept for a machine that was
// played and failed.
bool runMachine(const RunOptions& options) {
    requirePlayable(options.machine);
    return Run(options).perform();
}

}  // namespace autoplay
