/*
 * Turns a card number or a ranking index into the sprite frame that shows it.
 */
#include "videopoker/sprites.h"

#include "engine/format.h"
#include "videopoker/assets.h"

using namespace engine;

bool CCardSprite::init(int position) {
    m_position = position;
    setAnchorPoint({});
    ChangeCardFrame(poker::kNoCard);
    return true;
}

void CCardSprite::ChangeCardFrame(poker::Card card) {
    m_card = card;
    // Frames count from 1: card 0 is card_01.png and card 51 is card_52.png.
    setFrame(SpriteFrameCache::instance().frame(
        poker::path("common/card.plist"), card < 0 ? "card_back.png" : format("card_%02d.png", card + 1)));
}

void CWinTitleSprite::ShowWinTitle(poker::Game game, int index) {
    // Comes before the game is checked, so that hiding works for an unknown game too.
    if (index == 0) return setVisible(false);
    if (!poker::isKnown(game)) return;
    const auto hands = poker::ranking(game);
    if (index < 0 || index > std::ssize(hands)) return;
    // The sheet is read for the one title and let go again; the sprite keeps the frame it shows.
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    const std::string sheet = poker::path("common/win_title.plist");
    // Without the frame, the title stays as it was, shown or hidden.
    if (SpriteFrame* title = frames.frame(sheet, hands[index - 1].titleFrame)) {
        setFrame(title);
        setVisible(true);
    }
    frames.removeSheet(sheet);
}
