// The video-poker package's files, and its ways with sound and lettering.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/menu.h"
#include "videopoker/rules/ranking.h"

class CVMMoneyObject;
class CVMText;

namespace poker {

inline constexpr const char* kChipSound = "sound/chip_drop.mp3";
inline constexpr const char* kWinSound = "sound/win.mp3";
inline constexpr const char* kDealSound = "sound/card_deal.mp3";

// The felt of each game.
inline constexpr std::array<const char*, kGames> kBackgrounds{"jacks_bg.png", "deuces_bg.png",
                                                              "bonus_bg.png"};

// Where a file of the package is installed.
std::string path(std::string_view file);
// Full paths of the pictures that are loaded before a table opens.
std::vector<std::string> preloadList();

// Stops all other effects first.
void playSound(std::string_view file);

// One line, which shrinks to fit the box.
engine::Label* addText(engine::Node* parent, std::string_view text, const engine::Rect& box, float size,
                       engine::HAlign align = engine::HAlign::Center, int z = 0);
// A text widget in the rounded face, white, its box there and its lettering at the box's top.
CVMText* addTextWidget(engine::Node* parent, const engine::Rect& box, int size,
                       engine::HAlign align = engine::HAlign::Center, int z = 0);
// The close button of the popups; it clicks. A popup button, which neither swells nor looks pressed, unless
// it is a plain one that swells.
void addCornerButton(engine::Node* parent, engine::Vec2 at, engine::TapHandler onTap, bool zoom = false);
// Hidden at first.
CVMMoneyObject* addWinCounter(engine::Node* parent, engine::Vec2 center, int z);

}  // namespace poker
