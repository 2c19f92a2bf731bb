/*
 * Opens the shop popups that a machine offers its player. Each method creates a popup, makes the
 * room its delegate and only then hands it to the popup manager under its kind. The object holds
 * no state, so one instance serves all rooms.
 */
#include "app/room_offers.h"

#include "popups/shop/gaming_voucher.h"
#include "popups/shop/recommand_popup.h"
#include "popups/shop/special_bonus_chip.h"
#include "slot/room.h"
#include "ui/popup_manager.h"

namespace app {
namespace {

class RoomOffers final : public slot::Offers {
    void showRecommendation(slot::Room& room) override {
        // A repeated request while this popup is open does nothing; the other two offers make no
        // such check.
        if (ui::popupManager().IsExistPopup(PopupKind::Recommand)) return;
        const auto popup = CRecommandPopup::create();
        popup->SetPopupDelegate(&room);
        ui::popupManager().ShowPopup(popup, PopupKind::Recommand);
    }

    void showSpecialBonusChip(slot::Room& room) override {
        const auto popup = CSpecialBonusChipPopup::create();
        popup->SetDelegate(&room);
        ui::popupManager().ShowPopup(popup, PopupKind::SpecialBonusChip);
    }

    void showGamingVoucher(slot::Room& room) override {
        // The callback holds the room by reference, so it must not run after the room is gone.
        const auto popup =
            CGamingVoucherPopup::create({&room.host(), [&room] { room.OnClickOverBetQuit(); }});
        popup->SetDelegate(&room);
        ui::popupManager().ShowPopup(popup, PopupKind::GamingVoucher);
    }
};

}  // namespace

slot::Offers& roomOffers() {
    static constinit RoomOffers offers;
    return offers;
}

}  // namespace app
