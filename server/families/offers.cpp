/*
 * Picks a special price at login, shows it in the lobby and lists its products until it runs out
 * or the player buys something. The state is one row per player in the offers table, holding the
 * offer and its end, and the handlers that need it read it through the same query. Starting an
 * offer overwrites that row, which is how a player never has two. An expired row may stay in the
 * table, since reading skips it.
 */
#include "server/families/offers.h"

#include "server/events.h"
#include "server/families/products.h"
#include "server/family.h"

namespace server {
namespace {

constexpr Seconds kQuietStart = kHour;
constexpr Seconds kLongAbsence = 3 * kDay;
constexpr int kPushedOfferAdvert = 10;
constexpr double kPushedOfferOldPrice = 18.99;

struct Running {
    Offer offer = Offer::None;
    Seconds left = 0;
};

// When no row is still running, the defaults None and 0 stand, so callers need no separate check.
// A running offer has at least one second left.
Running runningOffer(Books& books, const Player& player) {
    Running running;
    books.db.into(std::tie(running.offer, running.left),
                  "SELECT offer, ends_at - ?1 FROM offers WHERE player = ?2 AND ends_at > ?1", books.now(),
                  player.id);
    return running;
}

bool isWeekend(Seconds moment) {
    // Day 0 was a Thursday, so day 2 was the first Saturday and day 3 the first Sunday. Day 9
    // gives 9 % 7 = 2, a Saturday again.
    constexpr int kSaturday = 2;  // the count of days began on a Thursday
    const auto day = moment / kDay % 7;
    return day == kSaturday || day == kSaturday + 1;
}

// The order decides when several cases apply: a player without points who was away for three days
// gets Retention, not FirstPurchase, and neither gives way to the weekend. On the other days even
// day numbers bring Special and odd ones Pushed.
Offer offerFor(const LoginReply& login, Seconds now) {
    if (login.away >= kLongAbsence) return Offer::Retention;
    if (login.player.points == 0) return Offer::FirstPurchase;
    if (isWeekend(now)) return Offer::Season;
    return now / kDay % 2 == 0 ? Offer::Special : Offer::Pushed;
}

// At most one a day, so that an offer which was bought does not come straight back.
void chooseOffer(Books& books, LoginReply& login) {
    const Player& player = login.player;
    // Checked before the day is claimed, so a login that comes too early or during an offer does
    // not use up that day's chance.
    if (books.now() - player.createdAt < kQuietStart || runningOffer(books, player).offer != Offer::None)
        return;
    if (books.claim(player, "offer", books.now() / kDay))
        startOffer(books, player, offerFor(login, books.now()));
}

void announceOffer(Books& books, LobbyReply& lobby) {
    const auto [offer, left] = runningOffer(books, lobby.player);
    if (offer == Offer::Retention) {
        lobby.retentionOfferLeft = left;
    } else if (offer == Offer::Pushed) {
        lobby.adverts.push_back(
            {kPushedOfferAdvert, kPushedOfferAdvert, 0, books.webUrl + "/adverts/offer_banner.png", "", ""});
    } else {
        // The enum's number goes to the game as it is, 0 for None, 1 for Season and so on. The
        // same numbers are kept in the table, so the order of the enum must not change.
        lobby.offerType = static_cast<int>(offer);
    }
}

// The game drops its offer button after any purchase.
void endOffer(Books& books, Purchased& purchase) {
    books.db.run("DELETE FROM offers WHERE player = ?", purchase.player.id);
}

// Takes the store type from the request, since the product keys depend on it. The caller must have
// written any heading before, as this writes the list straight away.
void writeDeals(Call& call, Offer offer) {
    const int store = call.in.tinyInt();
    const std::vector<Product> products = productsOf(offer);
    call.out.count(products);
    for (const Product& product : products) {
        call.out.integer(product.number).string(product.key(store)).bigInt(product.plainChips);
        call.out.integer(product.bonusRate).real(product.price());
    }
}

void specialOffer(Call& call) { writeDeals(call, Offer::Special); }

void seasonOffer(Call& call) {
    call.out.integer(1).string("Weekend sale").string("").integer(runningOffer(call.books, call.player).left);
    writeDeals(call, Offer::Season);
}

void pushedOffer(Call& call) {
    const auto [offer, left] = runningOffer(call.books, call.player);
    require(offer == Offer::Pushed, Error::OfferOver);
    // Relies on the product table having at least one Pushed entry; the first is the one sold.
    const Product product = productsOf(offer).front();
    call.out.string(product.key(call.in.tinyInt())).real(kPushedOfferOldPrice).real(product.price());
    call.out.bigInt(product.chips()).integer(left);
}

const Enrolment kFamily({
    .tables = "CREATE TABLE IF NOT EXISTS offers (player INTEGER PRIMARY KEY, offer INT, ends_at INT)",
    .commands = {{2103, specialOffer}, {2107, seasonOffer}, {2108, pushedOffer}},
    .listeners = {chooseOffer, announceOffer, endOffer},
});

}  // namespace

void startOffer(Books& books, const Player& player, Offer offer, Seconds length) {
    books.db.run("REPLACE INTO offers VALUES (?, ?, ?)", player.id, offer, books.now() + length);
}

}  // namespace server
