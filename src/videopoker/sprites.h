// A playing card, and the title that names a made hand.
#pragma once

#include "engine/sprite.h"
#include "videopoker/rules/ranking.h"

// Anchored at its lower left corner, and face down at first.
class CCardSprite : public engine::Sprite {
public:
    // `position` is the card's place in the row, or -1 off the row.
    static engine::Ref<CCardSprite> create(int position) {
        auto card = engine::make<CCardSprite>();
        return card->init(position) ? card : nullptr;
    }

    bool init(int position);

    // kNoCard shows the back.
    void ChangeCardFrame(poker::Card card);
    poker::Card card() const { return m_card; }
    int position() const { return m_position; }

private:
    int m_position = -1;
    poker::Card m_card = poker::kNoCard;
};

class CWinTitleSprite : public engine::Sprite {
public:
    static engine::Ref<CWinTitleSprite> create() { return engine::make<CWinTitleSprite>(); }

    CWinTitleSprite() { setVisible(false); }

    // Index 0 hides it; one that the game does not have, or a game there is not, changes nothing.
    void ShowWinTitle(poker::Game game, int index);
};
