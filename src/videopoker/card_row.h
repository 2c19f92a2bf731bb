// The table's five cards, with their hold markers and the frames that flash around the winners.
#pragma once

#include <optional>

#include "engine/engine.h"
#include "videopoker/rules/cards.h"

class CCardSprite;

namespace poker {

// Lies at the table's origin.
class CardRow : public engine::Node {
public:
    // How a card comes into its place.
    struct Arrival {
        float seconds;
        float rise;
        int opacity;
        float stagger = 0;  // a wait for each position to its left
    };

    CardRow();

    // The cards that are not held show their new faces. Asked for by a press, which comes before the frame's
    // actions, they come in from the next frame on (`pressed`).
    void SetCardImage(const Hand& hand, const Marks& held, const Arrival& arrival, bool pressed = false);
    void showHolds(const Marks& held);
    void showWinners(const Marks& scoring);

    std::optional<int> positionAt(engine::Vec2 world) const;

private:
    struct Place {
        CCardSprite* card;
        engine::Sprite* holdMarker;
        engine::Sprite* winnerMarker;
        engine::Vec2 home;
    };

    std::array<Place, kHandSize> m_places;
};

}  // namespace poker
