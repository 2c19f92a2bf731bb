// Small things that several of the bars' nodes share.
#pragma once

#include <string>

#include "core/user_info.h"
#include "engine/engine.h"
#include "hud/top_base.h"

namespace hud {

inline constexpr const char* kLevelBadges = "common/top_interface/renewal/level_%d.png";
inline constexpr const char* kBackButton = "common/top_interface/renewal/reback";

// The bars look at a touch first, then an open drop-down, which covers other menus, then the buttons.
inline constexpr int kButtonTouch = engine::Menu::kTouchPriority;
inline constexpr int kDropDownTouch = kButtonTouch - 1;
inline constexpr int kBarTouch = kButtonTouch - 2;

// How the bars advertise the offer that the player has.
struct Offer {
    TOPTAG button;
    const char* timeline;  // in the lobby
    const char* picture;   // in a machine
};

inline CUserInfo& player() { return *CUserInfo::sharedInstance(); }
// Null without an offer, and for one that has no button.
const Offer* currentOffer();
// Whether the window is the wide one, for which the bars have longer pictures.
bool isWideWindow();
// The picture of the player's membership grade.
std::string gradePicture();

// An unseen menu item, placed by its lower left corner.
engine::MenuItem* addTouchArea(engine::Node* parent, const engine::Rect& area, engine::TapHandler onTap);
// The text on a progress bar, and what it says: "12,345/50,000".
engine::Label* addProgressText(engine::Node* parent, engine::Vec2 at, float fontSize, engine::Size box);
std::string progressText(int have, int need);
// From 0 to 1; nothing needed counts as done.
float progressShare(int have, int need);

// Of UTF-8 text.
std::string firstCharacters(std::string_view text, int count);

void showMembershipPage();

}  // namespace hud
