/*
 * Hangs on the session's afterStep and alternates between calm and fault: it counts frames down,
 * strikes, counts again, mends. One seeded generator supplies the moments, the kinds of fault and
 * the taps, so an added, dropped or reordered draw changes everything that follows it.
 */
#include "tools/autoplay/saboteur.h"

#include "engine/worker.h"
#include "slot/room.h"

namespace autoplay {
namespace {

using namespace engine;
using server::Mishap;

constexpr int kLongestCalm = 30 * kFramesPerSecond;
constexpr int kLongestFault = 12 * kFramesPerSecond;  // past a request's time-out
// The top bar's buttons leave the machine or the account, which would end the run.
constexpr int kBelowTopBar = 550;

bool isWayOut(const Node* button) { return button->name() == slot::Room::kLeavingButton; }

}  // namespace

// The first draw needs m_random, which is declared, and so initialised, before m_framesToWait.
Saboteur::Saboteur(Session& session, std::uint64_t seed, int& count)
    : m_session(session), m_random(seed), m_count(count), m_framesToWait(draw(1, kLongestCalm)) {
    m_session.afterStep = [this] { onFrame(); };
}

Saboteur::~Saboteur() {
    // Unhooked first, so that no later frame calls into a dead object.
    m_session.afterStep = nullptr;
    mend();
}

// Both ends are included: for 1 to 12, a random 29 gives 1 + 29 % 12 = 6. `highest` must not be
// below `lowest`.
int Saboteur::draw(int lowest, int highest) {
    return lowest + static_cast<int>(m_random() % (highest - lowest + 1));
}

void Saboteur::onFrame() {
    // Some faults step the session themselves, which calls this again; without the flag they would
    // strike within a strike.
    if (m_isActing || --m_framesToWait > 0) return;
    m_isActing = true;
    // A request may be on its way: whether a fault would meet it before or after the server handled it
    // would depend on the threads' timing, and the same seed would not give the same game.
    settleWorkers();
    m_isBroken ? mend() : strike();
    m_isBroken = !m_isBroken;
    m_framesToWait = draw(1, m_isBroken ? kLongestFault : kLongestCalm);
    m_isActing = false;
}

void Saboteur::strike() {
    const std::function<void()> faults[] = {
        [this] { spoilNextExchange(Mishap::CutBeforeHandling); },
        [this] { spoilNextExchange(Mishap::CutBeforeReply); },
        [this] { spoilNextExchange(Mishap::CutInsideReply); },
        [this] { spoilNextExchange(Mishap::CutAfterReply); },
        [this] { spoilNextExchange(Mishap::Silence); },
        [this] { m_session.server().dropConnections(); },
        [this] { m_session.stopServer(); },
        [this] { sendToBackground(); },
        [this] { tapAtRandom(); },
        [this] { tapAtRandom(); },
    };
    // Each entry has one chance in ten, and random taps, listed twice, have two.
    faults[draw(0, std::size(faults) - 1)]();
    ++m_count;
}

void Saboteur::mend() {
    m_session.startServer();
    // A mishap still waiting was met by no exchange, so strike's count for it is taken back.
    if (m_session.server().arrangeMishap(Mishap::None) != Mishap::None) --m_count;
}

void Saboteur::spoilNextExchange(Mishap mishap) { m_session.server().arrangeMishap(mishap); }

void Saboteur::sendToBackground() {
    Director::instance().enterBackground();
    m_session.step(draw(1, kLongestCalm));
    Director::instance().enterForeground();
}

void Saboteur::tapAtRandom() {
    for (int taps = draw(1, 12); taps > 0; --taps) {
        // Gathered anew for each tap, since the one before may have opened or closed something.
        std::vector<Node*> buttons = m_session.tappableButtons();
        std::vector<Node*> waysOut;
        std::ranges::copy_if(buttons, std::back_inserter(waysOut), isWayOut);
        std::erase_if(buttons, [](const Node* button) {
            return button->worldBoundingBox().center().y > kBelowTopBar || isWayOut(button);
        });
        if (buttons.empty() || draw(0, 2) == 0) {
            const Vec2 point{draw(0, static_cast<int>(winSize().width)), draw(0, kBelowTopBar)};
            // A point on a way out is dropped, not drawn again; the round still uses up one of the
            // taps.
            if (std::ranges::none_of(waysOut,
                                     [&](const Node* way) { return way->containsWorldPoint(point); }))
                m_session.tap(point);
        } else {
            m_session.tap(buttons[draw(0, static_cast<int>(buttons.size()) - 1)]);
        }
        m_session.step(draw(0, 20));
    }
}

}  // namespace autoplay
