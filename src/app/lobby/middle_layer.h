// The lobby's main view: the big buttons, with the advertised machine and the countdowns on them.
#pragma once

#include <string_view>

#include "engine/label.h"
#include "engine/menu.h"
#include "engine/sprite.h"

namespace app {

class MiddleLayer : public engine::Node {
public:
    enum Tag {
        kAdvertisedMachine = 13,
        kSlots,
        kVideoPoker,
        kVipRoom,
        kTournament,
        kSharedPartyButton,
        kIdlePartyButton = 20,
        kAdverts = 23,
        kPersonalPartyButton = 30,
    };

    // The handler tells the buttons apart by their tags.
    MiddleLayer(engine::Size size, engine::TapHandler onTap);

    // In a frame that says "new" or "hot".
    void showAdvertised(std::string_view path, bool isNew);
    void showTournamentTime(std::int64_t seconds);
    // Builds the party's button for the state in the party record.
    void setJackPotParty();
    void refreshPartyLabel();

private:
    engine::Node* addButton(Tag tag, engine::Size size, engine::Vec2 fromCenter);
    engine::Node* addAnimatedButton(Tag tag, std::string_view folder, std::string_view file,
                                    engine::Vec2 fromCenter);

    engine::TapHandler m_onTap;
    engine::Sprite* m_newSlotPicture;
    engine::Sprite* m_newSlotFrame;
    engine::Label* m_tournamentTime;
    engine::Node* m_partyButton = nullptr;
    engine::Label* m_partyLabel = nullptr;
};

}  // namespace app
