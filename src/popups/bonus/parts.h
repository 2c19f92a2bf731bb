// What the bonus popups have in common.
#pragma once

#include <string>

#include "ui/image_text.h"
#include "ui/text.h"
#include "ui/ui.h"

namespace popups::bonus {

inline constexpr const char* kMediumPanel = "common/popup/common/bg_pop_634.png";
inline constexpr const char* kCollectButton = "common/bonus/btn_collect.png";

inline CUserInfo& player() { return *CUserInfo::sharedInstance(); }
inline bool isGuest() { return player().m_IsSingleLogin; }
inline std::string withCommas(Money chips) { return CMiscFunc::MakePriceString(chips); }

void turnForever(engine::Node* node, float secondsPerTurn);
// Springs up to `to` from `below` points under the window's bottom edge.
void slideIn(engine::Node* node, engine::Vec2 to, float below);
// Drops six scraps of paper from the top of the window.
void throwConfetti(engine::Node* layer);

// An empty text in the bold font that can count up, in a box centred on `at`.
CVMTextNew* addCountingText(engine::Node* parent, engine::Vec2 at, int size, engine::Size box,
                            engine::HAlign align, engine::Color color, int tag = engine::Node::kNoTag);
// `sheet` is without ".plist", and its frames are named after it.
CVMImageText* addDigits(engine::Node* parent, const std::string& sheet, engine::Vec2 at,
                        CVMImageText::Mode mode, CVMImageText::Align align = CVMImageText::kCenter);
// A won amount in the middle of the window.
CVMImageText* addPrize(engine::Node* popup, Money chips);
engine::Sprite* addThumbnail(engine::Node* parent, int gameType, engine::Vec2 at);
Money totalBet(int gameType, Money lineBet);

}  // namespace popups::bonus
