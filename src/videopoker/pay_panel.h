// The pay table above the cards: two columns of hands with what they pay at the current bet.
#pragma once

#include <vector>

#include "engine/engine.h"
#include "videopoker/rules/ranking.h"

class CVMText;

namespace poker {

// Lies at the table's origin.
class PayPanel : public engine::Node {
public:
    explicit PayPanel(Game game);

    void SetPayTableMoney(const Bet& bet);
    // A row the game does not have puts the bar in the corner, still showing.
    void SetPayTableHit(int index);
    void hideHit() { m_hitBar->setVisible(false); }

private:
    engine::Vec2 cornerOfRow(int index) const;

    const Game m_game;
    engine::Sprite* m_hitBar;
    std::vector<CVMText*> m_amounts;
};

}  // namespace poker
