/*
 * Turns one JackpotNews into a finished strip inside the constructor: picture, photo, name,
 * amount, game and level, and then the action that moves it. Nothing is updated later, so other
 * news needs another notice.
 */
#include "hud/jackpot_notice.h"

#include "core/slot_info_manager.h"
#include "hud/parts.h"
#include "popups/social/pictures.h"
#include "ui/ui.h"

namespace hud {

using namespace engine;

namespace {

constexpr float kBaseline = 9.4f;
constexpr float kLineHeight = 25;

std::string gameName(const JackpotNews& news) {
    if (news.gameKind == core::kSlotGame)
        return CSlotInfoManager::sharedInstance()->GetSlotNameByType(news.gameType);
    return news.gameKind == core::kVideoPokerGame ? "Video Poker" : "Unknown";
}

// The empty anchor is the box's lower left corner, so a column is placed by its left edge and the
// common baseline.
ui::TextStyle column(float width, float size, std::string_view font, Color color) {
    return {.size = size,
            .font = font,
            .color = color,
            .box = {width, kLineHeight},
            .align = HAlign::Left,
            .anchor = {}};
}

}  // namespace

JackpotNotice::JackpotNotice(const JackpotNews& news) {
    setImage("common/top_interface/renewal/jackpot_noti.png");
    popups::addPhoto(this, news.photoUrl, {288, 21}, 34);
    addName(news.name);

    const float middle = winSize().width / 2;
    ui::addText(this, CMiscFunc::MakePriceString(news.amount),
                {middle + (isWideWindow() ? -55 : 10), kBaseline},
                column(155, 20, ui::kBoldFont, {255, 228, 0}));
    ui::addText(this, gameName(news), {670, kBaseline}, column(160, 18, ui::kPlainFont, {58, 196, 48}));
    ui::addText(this, CMiscFunc::GetLevelName(news.level), {836.4f, kBaseline},
                column(150, 18, ui::kPlainFont, {210, 113, 163}));

    // From y 22 it sinks to -18, waits there and rises to 18. With the last half second it lives 1
    // + 5 + 1 + 0.5 = 7.5 seconds.
    setPosition(middle, 22);
    runAction(
        sequence(moveTo(1, {middle, -18}), delay(5), moveTo(1, {middle, 18}), delay(0.5f), removeSelf()));
}

void JackpotNotice::addName(const std::string& name) {
    constexpr float kWidest = 120;
    const ui::TextStyle style{.size = 18, .font = ui::kBoldFont, .anchor = {0, 0.5f}};
    // The style has no box, so the label is as wide as its text and can be measured against
    // kWidest.
    Label* label = ui::addText(this, name, {350, 9 + kLineHeight / 2}, style);
    if (label->contentSize().width <= kWidest) return;

    // A long name moves left into a shorter box, and dots follow the box.
    constexpr Rect kCut{315, 6, 100, 30};
    // The label is anchored at the middle of its left edge, hence y 6 + 30 / 2 = 21.
    label->setPosition(kCut.x, kCut.y + kCut.height / 2);
    constexpr int kMostLetters = 24;
    // Drops one character at a time until the text fits 100 points. A name of 20 characters stays
    // whole for the passes from 24 down to 20 and first gets shorter at 19.
    for (int letters = kMostLetters; label->contentSize().width > kCut.width; --letters)
        label->setText(firstCharacters(name, letters));
    // The dots start at x 315 + 100 - 2 = 413.
    ui::addText(this, "...", {kCut.x + kCut.width - 2, kCut.height / 2 - 5},
                {.size = 18, .font = ui::kBoldFont, .align = HAlign::Left, .anchor = {}});
}

}  // namespace hud
