// What the tournament's panel and popups share: its replies, its story, and collecting a prize.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sprite.h"
#include "popups/reward.h"
#include "popups/share/share_flow.h"

class CPopupBase;

namespace tournament {

// A player's name and photo address in a ranking hold 50 and 100 bytes; a longer text is cut to fit, between
// two characters.
inline constexpr std::size_t kLongestName = 50;
inline constexpr std::size_t kLongestPhotoUrl = 100;

inline CUserInfo& player() { return *CUserInfo::sharedInstance(); }
inline std::string picture(std::string_view name) { return std::string("common/spinathon/").append(name); }

struct Standing {
    int stars = 0;
    int rank = 0;
    Money average = 0;  // of the big wins
};

struct Competitor {
    std::string name;
    std::string photoUrl;
    int stars = 0;
};

// How the running tournament stands for the player: the start of two replies.
struct Status {
    static Status read(CPacketData& reply);

    int secondsLeft = 0;
    Standing standing;
};

// How one has ended for the player.
struct Outcome {
    static Outcome read(CPacketData& reply);

    bool isIn() const { return endDate > 0; }

    std::int64_t tournament = 0;
    int endDate = 0;  // YYYYMMDD
    Standing standing;
    Money prize = 0;
};

struct Result {
    static constexpr int kPodiumPlaces = 3;

    static Result read(CPacketData& reply);

    Outcome outcome;
    std::int64_t nextTournament = 0;
    std::vector<Competitor> podium;
};

// The tournament's screens wait under a spinner at half size that turns once in 2 s.
void showSpinner(engine::Sprite* spinner, bool on);
engine::Sprite* addSpinner(engine::Node* parent, engine::Vec2 at, int z = 0);
// Gives a popup's cover, while it waits, the tournament's dimming and spinner.
void dressWaitCover(CPopupBase& popup);

// "March 05, 2027"
std::string shareDate(int endDate);
// Posts whichever outcome `shared` holds at the time, so that must live as long as the flow.
engine::Ref<popups::ShareFlow> makeShareFlow(const Outcome& shared, engine::Callback<> onShared,
                                             engine::Callback<> onFailed = {});

// Asks for the prize, which `collected` gets. A prize that nobody keeps is credited at once, and one that has
// been handed over before is worth nothing.
using Prize = std::shared_ptr<popups::Reward>;
void collect(const Outcome& outcome, bool inMachine, engine::Callback<Prize> collected,
             engine::Callback<> failed);

}  // namespace tournament
