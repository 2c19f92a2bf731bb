// An advert at full size, and what a tap on any advert leads to.
#pragma once

#include <string>

#include "hud/top_base.h"
#include "popups/game_enter.h"
#include "ui/popup_base.h"

struct stutAdvInfor {
    enum Click {
        kNothing = 0,
        kSeasonOffer = 3,
        kMachine = 4,  // the link is its game type
        kShop = 5,
        kSpecialOffer = 6,
        kFriends = 7,
        kFanPage = 8,
        kPushOffer = 10,
    };

    int id = 0;
    int clickType = kNothing;
    bool autoPopup = false;  // which call of showAutoAdv() brings it
    std::string bannerImage;
    std::string popupImage;  // its address
    std::string popupFile;   // empty until that has been fetched
    std::string link;
};

namespace hud {

// The parts of the lobby that adverts lead into.
struct AdvertTargets {
    // Does what the advert's click type says, for a tap on its banner or on its popup.
    void follow(const stutAdvInfor& advert, bool fromBanner) const;

    engine::Delegate<CTopBaseinterface> topBar;
    engine::Delegate<COnGameEnterDelegate> lobby;
};

// Whether the advert is for a machine under maintenance.
bool leadsToClosedMachine(const stutAdvInfor& advert);

}  // namespace hud

class AdvertagePopup : public CPopupBase {
public:
    // The advert's popup picture must have been fetched.
    static engine::Ref<AdvertagePopup> create(const stutAdvInfor& advert, const hud::AdvertTargets& targets) {
        return engine::make<AdvertagePopup>(advert, targets);
    }

    AdvertagePopup(const stutAdvInfor& advert, const hud::AdvertTargets& targets);

    const stutAdvInfor& getPopupData() const { return m_advert; }

private:
    stutAdvInfor m_advert;
    hud::AdvertTargets m_targets;
};
