/*
 * Checks where the lobby's advert carousel leads and when its popups open by themselves. Each test
 * sends a list of adverts, which is copied into the user's data and laid out anew, then lets time
 * pass and taps the carousel; which banner the tap meets depends on the seconds gone by, so the
 * waits are part of the test. The result is either a popup or a machine number passed to the
 * fixture, which acts as the delegate. Pictures come from the test server, where one address has
 * none to give.
 */
#include "hud/adverts.h"

#include "engine/user_defaults.h"
#include "hud/lobby_top.h"
#include "tests/hud/lobby/lobby_stage.h"

using namespace engine;

namespace {

class Adverts : public LobbyStage, public COnGameEnterDelegate {
protected:
    // The members below are initialised before this body runs, so adverts and lobby can be used
    // here.
    Adverts() {
        adverts->setTopInstace(lobby->addChild(CTopInterface::create()));
        adverts->setGameEnterDelegate(this);
    }

    void callMachinCheck(int type) override { checked.push_back(type); }

    // The count and the entries have to agree before the scroll view is rebuilt from them. The
    // copy doesn't check for room, so the list must not be longer than m_Adv.
    void send(const std::vector<core::Advertisement>& list) {
        user().m_AdvCount = static_cast<int>(list.size());
        std::ranges::copy(list, user().m_Adv.begin());
        adverts->resetScrollView();
        wait(1);
    }

    AdvertageManager* adverts = lobby->addAt(AdvertageManager::create(), {100, 200});
    const std::string banner = server().webUrl() + "/adverts/shop_banner.png";
    const std::string poster = server().webUrl() + "/adverts/machine_popup.png";
    const std::string missing = server().webUrl() + "/adverts/missing.png";
    std::vector<int> checked;
};

TEST_F(Adverts, TheCarouselTurnsAndEachBannerLeadsToItsOwnPlace) {
    send({{1, stutAdvInfor::kShop, 0, banner},
          {2, stutAdvInfor::kMachine, 0, banner, poster, "69"},
          {3, stutAdvInfor::kFriends, 0, missing}});
    tap(adverts);
    EXPECT_TRUE(opens(BuyChip));

    // Two seconds more bring the second banner. Its popup comes first: closing it enters no
    // machine, while a tap on its picture passes on the text "69" as the number 69.
    wait(2);
    tap(adverts);
    wait(0.5f);
    screenshot("advert_popup");
    press("btn_close.png");
    EXPECT_TRUE(checked.empty());
    tap(adverts);
    wait(0.5f);
    tap(winSize().center());
    EXPECT_EQ(checked, std::vector{69});
    EXPECT_FALSE(manager().IsExistPopup());

    // The third banner takes its turn though it has no picture, but a tap on it leads nowhere.
    // After it the carousel begins again with the shop.
    wait(2);
    tap(adverts);
    EXPECT_FALSE(opens(NewFriend)) << "its picture never came";
    wait(2.5f);
    tap(adverts);
    EXPECT_TRUE(opens(BuyChip));
}

TEST_F(Adverts, APopupOpensByItselfTwiceADayWhateverBecomesOfTheOnesBeforeIt) {
    const auto appears = [this] {
        // Only the second may appear: the first has a picture that never arrives, and the third
        // differs from it by the 2 in its third field.
        send({{1, stutAdvInfor::kShop, 1, "", missing},
              {2, stutAdvInfor::kShop, 1, "", poster},
              {3, stutAdvInfor::kShop, 2, "", poster}});
        adverts->showAutoAdv(true);
        wait(9);
        EXPECT_FALSE(manager().IsExistPopup(AutoAdvertisement1) ||
                     manager().IsExistPopup(AutoAdvertisement3));
        return opens(AutoAdvertisement2);
    };
    EXPECT_TRUE(appears());
    EXPECT_FALSE(appears());
    UserDefaults& memory = UserDefaults::instance();
    // The remembered time is in milliseconds, and 12 * 60 * 60 * 1000 = 43,200,000 of them are
    // half a day. Moving it back by that much stands for waiting, and the popup is due again.
    memory.setInt("ADVAUTO2", memory.getInt64("ADVAUTO2") - 12 * 60 * 60 * 1000);
    EXPECT_TRUE(appears());
}

TEST_F(Adverts, AnOffersBannerLeadsToItOnlyWhileThatOfferRuns) {
    // A season banner opens its popup during offer 1 but not during 2 or 4; a special banner opens
    // nothing during 1 or 12.
    const struct {
        int offerType;
        int clickType;
        bool opens;
    } cases[] = {
        {1, stutAdvInfor::kSeasonOffer, true},    {2, stutAdvInfor::kSeasonOffer, false},
        {4, stutAdvInfor::kSeasonOffer, false},   {1, stutAdvInfor::kSpecialOffer, false},
        {12, stutAdvInfor::kSpecialOffer, false},
    };
    for (const auto& [offerType, clickType, opens] : cases) {
        user().m_OfferType = offerType;
        send({{1, clickType, 0, banner}});
        tap(adverts);
        wait(0.5f);
        EXPECT_EQ(manager().IsExistPopup(), opens) << "offer " << offerType << ", banner " << clickType;
        // Clears what this case has opened, or the next one would find a popup that isn't its own.
        manager().RemoveAllPopup();
    }
}

TEST_F(Adverts, ThoseOfEndedOffersAndClosedMachinesAreDropped) {
    catalogue().AddMaintainedSlot(69);
    user().m_OfferType = 1;
    send({{1, stutAdvInfor::kMachine, 1, banner, poster, "69"},
          {2, stutAdvInfor::kSeasonOffer, 0, banner},
          {3, stutAdvInfor::kFriends, 0, banner}});
    // Machine 69 is closed, so its banner is left out and the first tap already meets the season
    // offer.
    tap(adverts);
    EXPECT_TRUE(opens(SeasonOffer));

    // With the offer over, the update drops its banner too, and only the friends' one is left to
    // be tapped.
    user().m_OfferType = 0;
    adverts->setUpdateAdVData();
    adverts->showAutoAdv(true);
    wait(5);
    tap(adverts);
    EXPECT_TRUE(opens(NewFriend));
    EXPECT_FALSE(manager().IsExistPopup());
}

}  // namespace
