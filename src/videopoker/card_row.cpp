/*
 * Lays out a hand of cards and shows which are held and which score. The constructor makes the
 * cards with their two markers as children, so the markers travel and are placed with their card.
 * Each place remembers its card's home, from which every arrival is worked out. Holds, winners and
 * cards are updated separately, by position in the hand.
 */
#include "videopoker/card_row.h"

#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/sprites.h"

using namespace engine;

namespace poker {

CardRow::CardRow() {
    Vec2 at{50, 100};
    for (int position = 0; Place & place : m_places) {
        CCardSprite* card = addAt(CCardSprite::create(position++), at);
        place = {card, ui::addImage(card, path("common/ac_hold.png"), ui::centerOf(card)),
                 card->addAt(Sprite::create(), ui::centerOf(card)), at};
        // Steps by the card's own width plus a gap of 25: cards 150 wide would stand at 50, 225
        // and 400.
        at.x += card->contentSize().width + 25;
    }
    showHolds({});
    showWinners({});
}

void CardRow::SetCardImage(const Hand& hand, const Marks& held, const Arrival& arrival, bool pressed) {
    logInfo("Card Number : %d, %d, %d, %d, %d", hand[0], hand[1], hand[2], hand[3], hand[4]);
    for (int position = 0; position < kHandSize; ++position) {
        // A held card keeps its picture, its place and any action it is running.
        if (held[position]) continue;
        const auto& [card, holdMarker, winnerMarker, home] = m_places[position];
        // An arrival still under way would go on moving the card after it is put back at its
        // start.
        card->stopAllActions();
        card->ChangeCardFrame(hand[position]);
        card->setOpacity(arrival.opacity);
        card->setPosition(home - Vec2{0, arrival.rise});
        // The delay goes by position, not by the number of cards replaced. With a stagger of 0.1
        // and the first two cards held, the third still waits 0.2 seconds.
        Ref<Action> arriving = sequence(delay(arrival.stagger * position),
                                        spawn(moveTo(arrival.seconds, home), fadeTo(arrival.seconds, 255)));
        // When pressed, the arrival is started from within another action, and the captured
        // reference keeps it alive until then.
        card->runAction(pressed ? call([card, arriving] { card->runAction(arriving); }) : arriving);
    }
}

void CardRow::showHolds(const Marks& held) {
    for (int position = 0; position < kHandSize; ++position) {
        m_places[position].holdMarker->setVisible(held[position]);
    }
}

void CardRow::showWinners(const Marks& scoring) {
    for (int position = 0; position < kHandSize; ++position) {
        Sprite* marker = m_places[position].winnerMarker;
        marker->stopAllActions();
        marker->setVisible(scoring[position]);
        // A card that does not score has had its flash stopped and hidden by now.
        if (!scoring[position]) continue;
        // From its first picture, not the one the last hand's flash stopped at.
        const std::string flash = path("common/card_winner_ani");
        if (SpriteFrame* first = CMiscFunc::GetSpriteAtFromPlist(flash, 0)) marker->setFrame(first);
        marker->runAction(repeatForever(CMiscFunc::GetAnimationFromPlist(flash, 0.2f)));
    }
}

std::optional<int> CardRow::positionAt(Vec2 world) const {
    for (int position = 0; position < kHandSize; ++position) {
        // A point in a gap between cards belongs to none.
        if (m_places[position].card->containsWorldPoint(world)) return position;
    }
    return std::nullopt;
}

}  // namespace poker
