// A stage on which the popups that the lobby's parts open are empty ones, so that only their kind matters.
#pragma once

#include "core/slot_info_manager.h"
#include "tests/support/popups/popup_stage.h"

class LobbyStage : public test::PopupStage {
protected:
    using enum PopupKind;

    LobbyStage() {
        ui::PopupFactory(
            {DailyStamp, DailyFreeSpin, MysteryBox, GiftBox, NewFriend, FanPageLike1, BuyChip, SeasonOffer},
            [this](int given) {
                variant = given;
                return engine::make<CPopupBase>();
            });
        catalogue();
        settle();
        catalogue().RemoveAllMaSlotList();
    }

    static CSlotInfoManager& catalogue() { return *CSlotInfoManager::sharedInstance(); }

    // Closes it too.
    bool opens(PopupKind kind) {
        settle();
        wait(0.5f);
        const bool open = manager().IsExistPopup(kind);
        manager().RemovePopup(kind);
        return open;
    }

    engine::Node* lobby = manager().GetLatestScene()->addChild(engine::Layer::create());
    int variant = 0;
};
