// Whoever plays the machine on the screen: one kind for slots, one for video poker.
#pragma once

#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "tools/autoplay/session.h"

namespace autoplay {

class Gambler {
public:
    virtual ~Gambler() = default;

    // One paid round by tapping, with every feature and popup that comes of it, until the machine is at rest.
    virtual void playRound() = 0;
    // Plays out whatever is under way.
    virtual void comeToRest() = 0;
    // Opens the pay table, takes a picture of each page and closes it.
    virtual void showPayTable() = 0;
    virtual std::map<std::string, int> featureCounts() const = 0;
    // What the checks of the scene found, by check: see scene_checks.h.
    virtual std::map<std::string, std::set<std::string>> sceneFaults() const { return {}; }
};

// `trace`, unless null, gets a JSON line for every evaluated spin, or final hand. A slot is looked at by the
// checks of its scene where asked to.
std::unique_ptr<Gambler> gamblerFor(int gameType, Session& session, std::ostream* trace,
                                    bool checksScene = false);
std::unique_ptr<Gambler> pokerGambler(Session& session, std::ostream* trace);
std::unique_ptr<Gambler> slotGambler(Session& session, std::ostream* trace, bool checksScene = false);

}  // namespace autoplay
