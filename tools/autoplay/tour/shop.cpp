// The shop, the offers, and what a machine does for a player who is losing.
#include "core/user_info.h"
#include "hud/top_base.h"
#include "server/families/offers.h"
#include "tools/autoplay/tour.h"

namespace autoplay {
namespace {

// Grade, points and offer are written to the server's books before signIn, so the session starts
// with them already in place. Changing them afterwards would leave the client with what it was
// told at sign-in.
void signInAsMember(Session& game, int grade, int points, server::Offer offer = server::Offer::None) {
    const server::PlayerId id = game.addRegular();
    game.server().with([&](server::Books& books) {
        server::Player& player = books.player(id);
        player.grade = grade;
        player.points = points;
        server::startOffer(books, player, offer);
    });
    game.signIn();
}

void shoot(Session& game, PopupKind kind, const std::string& name, float seconds = 3) {
    game.awaitPopup(kind);
    game.wait(seconds);
    game.shot(name);
}

// Sets the balance on the client only, nothing in the server's books, and then taps spin, so that
// the machine reacts to that number of chips.
void spinWith(Session& game, Money chips) {
    CUserInfo::sharedInstance()->updateCoin(chips);
    game.tapOn("btn_spin_01.png");
}

const Stop kShop("shop", [](Session& game) {
    signInAsMember(game, 5, 2400);
    game.closePopups();
    // Only the first entry names std::pair, which fixes the element type for the other one.
    for (const auto& [view, name] : {std::pair{0, "shop_new_coupons"}, {1, "shop_my_coupons"}}) {
        ui::popupManager().showByKind(PopupKind::Coupon, view);
        shoot(game, PopupKind::Coupon, name);
        game.closePopups();
    }
    game.find<CTopBaseinterface>()->openShopPopup(PopupKind::BuyChip);
    shoot(game, PopupKind::BuyChip, "shop");
    game.tapOn("coupon_lock.png");
    game.tapOn("btn_promo_touch.png");
    // With 0 seconds the shot follows as soon as awaitPopup returns.
    shoot(game, PopupKind::PromoCode, "shop_promo_code", 0);
    game.tapOn("popup/common/btn_close.png");
    game.tapOn("btn_size_L.png");
    // The waiting state and the order are no popups to await, so fixed waits time their shots.
    game.wait(0.5f);
    game.shot("shop_waiting");
    game.tapOn(desktop::Store::kBuyButton);
    game.wait(0.6f);
    game.shot("shop_order");
    shoot(game, PopupKind::FirstPurRetention, "shop_first_purchase");
});

const Stop kOffers("shop_offers", [](Session& game) {
    signInAsMember(game, 0, 0, server::Offer::Pushed);
    // This popup comes up by itself after the sign-in, so it is shot before closePopups is first
    // called.
    shoot(game, PopupKind::PushOffer, "shop_offer_pushed");
    CUserInfo::sharedInstance()->SetRetensionOfferRemainTime(server::kDay);
    for (const auto& [kind, name] : {std::pair{PopupKind::SpecialOffer, "shop_offer_special"},
                                     {PopupKind::SeasonOffer, "shop_offer_season"},
                                     {PopupKind::FirstPurchaseOffer, "shop_offer_first"},
                                     {PopupKind::RetensionOffer, "shop_offer_retention"}}) {
        // Closing at the top of the loop clears the pushed offer on the first pass and the
        // previous offer on later ones. The last offer stays open.
        game.closePopups();
        game.find<CTopBaseinterface>()->openShopPopup(kind);
        shoot(game, kind, name);
    }
});

const Stop kRescue("shop_rescue", [](Session& game) {
    signInAsMember(game, 4, 999);
    game.closePopups();
    game.enterMachine(69);
    game.closePopups();
    // The order of the spins matters: the one with 1'000'000 chips is followed by the voucher, the
    // first with 0 by the bonus chips and the second with 0 by the recommendation.
    spinWith(game, 1'000'000);
    shoot(game, PopupKind::GamingVoucher, "shop_voucher");
    game.tapOn("btn_check_now.png");
    // The same popup is awaited again, as it is still up after the tap; the three seconds give it
    // time to turn.
    shoot(game, PopupKind::GamingVoucher, "shop_voucher_turned");
    game.tapOn("btn_collect.png");
    game.shot("shop_voucher_machines");
    game.tapOn("cm_btn_top_close.png");
    spinWith(game, 0);
    shoot(game, PopupKind::SpecialBonusChip, "shop_bonus_chips", 4);
    game.tapOn("btn_collect.png");
    spinWith(game, 0);
    shoot(game, PopupKind::Recommand, "shop_recommendation");
});

}  // namespace
}  // namespace autoplay
