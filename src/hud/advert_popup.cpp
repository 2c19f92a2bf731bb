/*
 * Turns an advert's click type into an action, such as opening a shop popup, entering a machine,
 * or showing friends or the fan page. The full size popup covers its picture with a button that
 * takes the same path as a banner tap, but with fromBanner false, and then closes the popup.
 */
#include "hud/advert_popup.h"

#include <cstdlib>

#include "core/slot_info_manager.h"
#include "popups/social/fan_page_step.h"

using namespace engine;

namespace {

// The offer that runs, in the player record.
constexpr int kSeasonOfferRuns = 1;
constexpr int kSpecialOfferRuns = 2;

// atoi gives 12 for the link "12", and 0 for one that is empty or does not start with a number.
int gameTypeOf(const stutAdvInfor& advert) { return std::atoi(advert.link.c_str()); }

}  // namespace

bool hud::leadsToClosedMachine(const stutAdvInfor& advert) {
    return advert.clickType == stutAdvInfor::kMachine &&
           CSlotInfoManager::sharedInstance()->IsMaintainedSlot(gameTypeOf(advert));
}

void hud::AdvertTargets::follow(const stutAdvInfor& advert, bool fromBanner) const {
    const auto openShop = [this](PopupKind kind, PopupPriority priority = PopupPriority::High) {
        topBar.call(&CTopBaseinterface::openShopPopup, kind, priority);
    };
    const int offer = CUserInfo::sharedInstance()->m_OfferType;
    switch (advert.clickType) {
        case stutAdvInfor::kSeasonOffer:
            // An offer that has ended since the advert was listed opens nothing.
            if (offer == kSeasonOfferRuns)
                openShop(PopupKind::SeasonOffer, fromBanner ? PopupPriority::Normal : PopupPriority::High);
            break;
        case stutAdvInfor::kMachine:
            // Checked again at the tap, since maintenance may have begun after the advert was
            // listed.
            if (!leadsToClosedMachine(advert))
                lobby.call(&COnGameEnterDelegate::callMachinCheck, gameTypeOf(advert));
            break;
        case stutAdvInfor::kShop: openShop(PopupKind::BuyChip); break;
        case stutAdvInfor::kSpecialOffer:
            if (offer == kSpecialOfferRuns) openShop(PopupKind::SpecialOffer);
            break;
        case stutAdvInfor::kFriends:
            ui::popupManager().showByKind(PopupKind::NewFriend, 0,
                                          fromBanner ? PopupPriority::High : PopupPriority::Normal);
            break;
        case stutAdvInfor::kFanPage: popups::takeFanPageStep(PopupPriority::High); break;
        case stutAdvInfor::kPushOffer:
            // From the popup this does nothing, so a tap there just closes it.
            if (fromBanner) openShop(PopupKind::PushOffer);
            break;
    }
}

AdvertagePopup::AdvertagePopup(const stutAdvInfor& advert, const hud::AdvertTargets& targets)
    : m_advert(advert), m_targets(targets) {
    // Follows the advert before closing, while the popup and its copies of advert and targets
    // still exist.
    const auto follow = [this] {
        m_targets.follow(m_advert, false);
        ClosePopup();
    };
    addPoppingPanel(advert.popupFile);
    // Behind the close button, which lies on the picture.
    ui::addButton(m_panel, {}, ui::centerOf(m_panel), ui::clicking(follow),
                  {.size = m_panel->contentSize(), .priority = ui::kPopupTouch + 1})
        ->setEnabled(advert.clickType != stutAdvInfor::kNothing);
    addCloseButton({}, {55, 20});
}
