// However a purchase goes, it ends credited once or not charged.
#include "net/bridges/plugins.h"
#include "popups/shop/product_key.h"
#include "popups/shop/recommand_popup.h"
#include "tests/app/shop/shopper.h"
#include "ui/shell.h"
#include "ui/text.h"

namespace {

using desktop::Outcome;
using net::Command;

// Both numbers are handed to the server double, which counts and fails requests by command number.
constexpr int kCheck = 17;
constexpr int kReport = 92;
// Passed to failNext so that the repeats of a refused request fail too. With a smaller number a
// later try could get through and the purchase would go on.
constexpr int kAllTries = 4;

// How often a notice has been posted.
struct Notices : engine::Object {
    explicit Notices(const char* name) {
        // The callback captures this, so the object has to stay alive at the same address while it
        // observes; the tests create it with engine::make and hold on to the result.
        ui::observe(this, name, [this] { ++count; });
    }
    int count = 0;
};

class Purchase : public test::Shopper {
protected:
    // Every test of this fixture starts signed in with the balance kStart, which the expected
    // balances build on.
    void SetUp() override { startInLobby(); }

    // Polls until the server has counted at least one request of this command. Earlier requests
    // count too, so it marks the right moment only for the first one in a test. The short sleep
    // gives real time to pass between two looks.
    void awaitRequest(Command command) {
        const int number = net::number(command);
        player.await("the request", [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return server().requestCount(number) > 0;
        });
    }
    // The connection goes first and the held replies are let go afterwards. The other way round a
    // reply could still reach the client, and nothing would be lost.
    void loseConnection() {
        server().dropConnections();
        releaseReplies();
    }
    void signInAgain() {
        ui::logOut(0);
        wait(1);
        // The result is ignored, so logging out may or may not leave an alert behind.
        dismissAlert();
        player.tapOn("btn_guestlogin.png");
        player.await("the lobby", [&] { return find<CTopBaseinterface>() != nullptr; });
        player.closePopups();
    }
    // An empty product key means that no purchase is left to report. It returns at once if the key
    // is empty already, so a purchase must be stored when this is called.
    void awaitLeftoverReport() {
        player.await("the report", [] { return net::storedPurchase().productKey.empty(); });
    }
};

TEST_F(Purchase, IsCreditedOnceWithItsPointsDespiteADoubleTap) {
    phone.store.asksBeforeBuying = true;
    open(PopupKind::BuyChip);
    // Looked up once, so that both taps hit the same button even if the first one has already
    // changed what is on the screen.
    const engine::Node* buy = findNode("btn_size_L.png");
    tap(buy);
    tap(buy);
    player.tapOn(desktop::Store::kBuyButton);
    player.await("the order panel", [&] { return findNode("bg_order.png") && showsText("24,000,000"); });
    awaitClosed(PopupKind::BuyChip);
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::FirstPurRetention));
    // A single check shows that the second tap started no purchase of its own; the balance alone
    // could not tell a second purchase that failed.
    EXPECT_EQ(server().requestCount(kCheck), 1);
    EXPECT_EQ(std::tuple(user().m_VipGrade, user().m_VipPoint, user().m_VipPointNext), std::tuple(1, 39, 99));
    EXPECT_TRUE(ui::popupManager().IsExistPopup(PopupKind::MembershipLevelUp));
    expectBalance(kStart + kPopularChips);
}

TEST_F(Purchase, CalledOffAtAnyStepCostsNothingAndCanBeTriedAgainAtOnce) {
    // One obstacle for the check before the purchase and two for the store's answer. The store's
    // outcome stays as set, so the refused check has to come first and Succeed must be restored
    // before the last purchase.
    const std::function<void()> obstacles[] = {
        [&] { server().failNext(kCheck, server::Error::Internal, kAllTries); },
        [&] { phone.store.purchase = Outcome::Cancel; },
        [&] { phone.store.purchase = Outcome::Fail; },
    };
    for (const auto& obstruct : obstacles) {
        obstruct();
        buyPopularPackage();
        awaitClosed(PopupKind::BuyChip);
        dismissAlert();
    }
    expectBalance(kStart);
    phone.store.purchase = Outcome::Succeed;
    buyPopularPackage();
    awaitClosed(PopupKind::BuyChip);
    expectBalance(kStart + kPopularChips);
}

// Each refused check ends its purchase; the fourth refusal since the last check that passed is taken for a
// login elsewhere.
TEST_F(Purchase, RefusedFourChecksRunningIsALoginElsewhere) {
    const auto duplicates = engine::make<Notices>("USER_LOGIN_DUPLICATE");
    const auto buyRefused = [&] {
        server().failNext(kCheck, server::Error::Internal, kAllTries);
        buyPopularPackage();
        awaitClosed(PopupKind::BuyChip);
        // Leaves time for a notice posted after the popup has closed, so that the counts below
        // include it.
        wait(1);
    };
    // Three refusals, one purchase that passes, then three more make six refusals and no notice.
    // Only the next is the fourth in a row: 1, 2, 3, reset, 1, 2, 3, 4.
    for (int i = 0; i < 3; ++i) buyRefused();
    buyPopularPackage();
    awaitClosed(PopupKind::BuyChip);
    // A completed purchase opens popups of its own, which would lie over the next one.
    player.closePopups();
    for (int i = 0; i < 3; ++i) buyRefused();
    EXPECT_EQ(duplicates->count, 0);
    buyRefused();
    EXPECT_EQ(duplicates->count, 1);
    // The login elsewhere must also end the purchase in progress, or these flags would stay set.
    EXPECT_FALSE(CBuyChipInterface::sharedInstance()->getIsPurchcing());
    EXPECT_FALSE(user().GetPurchaseRevisionCheck());
}

TEST_F(Purchase, EndsWhenTheCheckIsAnsweredWithANotice) {
    server().failNext(kCheck, server::Error::RoomOccupied);
    buyPopularPackage();
    awaitClosed(PopupKind::BuyChip);
    expectBalance(kStart);
}

TEST_F(Purchase, OfAProductWithoutAKeyEnds) {
    server::Writer product;
    // The fields are written in the order in which the client reads them. The first string is the
    // product key, empty here; the amount and the price are valid.
    product.integer(1).string("").string("").string("1K").string("").string("").bigInt(1000).real(0.99);
    // Queued before the popup opens, because opening it sends the request.
    server().answerNext(net::number(Command::RecommendedPurchase), product);
    open(PopupKind::Recommand);
    player.tapOn("btn_usd.png");
    awaitClosed(PopupKind::Recommand);
    expectBalance(kStart);
}

// Neither of the recommended package's buttons grows under a finger; the close button sits on the frame's top
// right corner.
TEST_F(Purchase, OfTheRecommendedPackageOffersButtonsThatKeepTheirSize) {
    open(PopupKind::Recommand);
    for (const char* picture : {"btn_close.png", "btn_usd.png"}) {
        // The picture is only a part of the button, so the search climbs to the enclosing
        // ControlButton. It ends with null at the root, which the assertion catches.
        engine::Node* node = findNode(picture);
        while (node && !dynamic_cast<engine::ControlButton*>(node)) node = node->parent();
        ASSERT_TRUE(node) << picture;
        if (picture == std::string_view("btn_close.png")) {
            const engine::Size frame = node->parent()->contentSize();
            EXPECT_EQ(node->position(), engine::Vec2(frame.width, frame.height));
        }
        const engine::Vec2 middle = node->convertToWorldSpace(node->contentSize().center());
        // The finger goes down and stays there for one step, in which a growing button would
        // change its scale. Cancelling the touch instead of lifting the finger keeps the button
        // from being pressed, which would close the popup or start a purchase.
        engine::Input::instance().touchBegan(middle);
        step();
        EXPECT_EQ(node->scale(), 1) << picture;
        engine::Input::instance().cancelTouches();
        step();
    }
}

// The name and the package's figures are plain CVMTexts, the figures right-aligned in their boxes.
TEST_F(Purchase, OfTheRecommendedPackageShowsItsFiguresInTextBoxes) {
    server::Writer product;
    product.integer(9)
        .string("com.tallpinelabs.VelmoraCasino.0003")
        .string("")
        .string("300K")
        .string("")
        .string("")
        .bigInt(2'500'000)
        .real(4.99);
    server().answerNext(net::number(Command::RecommendedPurchase), product);
    open(PopupKind::Recommand);
    // A copy that outlives the loop below, since Shown keeps only a pointer to its characters.
    const std::string name = user().m_NickName.str();  // a guest's, without a first name
    struct Shown {
        const char* text;
        engine::Size box;
        engine::Color color;
    };
    // The amount 2'500'000 is expected with separators, while "300K" is shown as sent. The name
    // has a default box, so no fixed dimensions.
    for (const auto& [text, box, color] :
         {Shown{"2,500,000", {260, 50}, {255, 210, 0}}, Shown{"300K", {90, 35}, {255, 217, 73}},
          Shown{name.c_str(), {}, {255, 204, 0}}}) {
        const engine::Node* label = findNode(text);
        ASSERT_TRUE(label) << text;
        // findNode returns the inner label; the CVMText that sets its box is the label's parent.
        const auto* shown = dynamic_cast<const CVMText*>(label->parent());
        ASSERT_TRUE(shown) << text;
        EXPECT_EQ(shown->text(), text);
        EXPECT_EQ(shown->getDimensions(), box) << text;
        EXPECT_EQ(shown->label()->color(), color) << text;
        EXPECT_EQ(shown->label()->outlineWidth(), 0) << text;
    }
    screenshot("recommended-package");
}

// Under the cover, until the server names the package, its button bears only its fixed caption.
TEST_F(Purchase, OfTheRecommendedPackageWaitsForItsFiguresUnderTheCover) {
    holdReplies(Command::RecommendedPurchase);
    find<CTopBaseinterface>()->openShopPopup(PopupKind::Recommand);
    player.awaitPopup(PopupKind::Recommand);
    auto* popup = ui::popupManager().find(PopupKind::Recommand);
    EXPECT_TRUE(popup->isWaiting());
    EXPECT_TRUE(showsText("Chips per $1"));
    EXPECT_FALSE(showsText("9,500,000"));
    releaseReplies();
    player.await("the package", [&] { return !popup->isWaiting(); });
    EXPECT_TRUE(showsText("Chips per $1"));
}

// Closed under its cover, before the server names the package, the popup tells the machine once, and the late
// answer finds nothing to fill in.
TEST_F(Purchase, OfTheRecommendedPackageClosedUnderTheCoverTellsOnceAndHearsNoMore) {
    // Observing starts before the popup opens, so no closing can be missed.
    const auto closings = engine::make<Notices>("USER_CLOSE_RECOMMEND");
    holdReplies(Command::RecommendedPurchase);
    find<CTopBaseinterface>()->openShopPopup(PopupKind::Recommand);
    player.awaitPopup(PopupKind::Recommand);
    ui::popupManager().find(PopupKind::Recommand)->ClosePopup();
    awaitClosed(PopupKind::Recommand);
    // Released only after the popup has gone, so that the answer really comes late. The wait then
    // gives it time to do harm before the checks.
    releaseReplies();
    wait(1);
    EXPECT_EQ(closings->count, 1);
    EXPECT_FALSE(showsText("9,500,000"));
}

// Once the server has taken the report, the recommended package's cover lifts while its button stays off;
// the result still closes the popup.
TEST_F(Purchase, OfTheRecommendedPackageLiftsItsCoverWhenTheReportIsTaken) {
    // The store's question keeps the purchase open, so the status can be delivered by hand below
    // while no result has come in.
    phone.store.asksBeforeBuying = true;
    open(PopupKind::Recommand);
    player.tapOn("btn_usd.png");
    auto* popup = dynamic_cast<CRecommandPopup*>(ui::popupManager().find(PopupKind::Recommand));
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->isWaiting());
    // Called directly on the popup in place of the purchase flow. It lifts the cover without
    // ending the purchase, which is why the button must stay disabled.
    popup->BuyChipStatus(PURCHASE_BALANCE_CHANGED);
    EXPECT_FALSE(popup->isWaiting());
    const engine::Node* node = findNode("btn_usd.png");
    while (node && !dynamic_cast<const engine::ControlButton*>(node)) node = node->parent();
    const auto* buy = dynamic_cast<const engine::ControlButton*>(node);
    ASSERT_TRUE(buy);
    EXPECT_FALSE(buy->isEnabled());
    // Only now is the store's question answered, so the closing comes from the real result.
    player.tapOn(desktop::Store::kBuyButton);
    awaitClosed(PopupKind::Recommand);
}

// The parameter is the command whose reply gets lost.
class LostConnection : public Purchase, public testing::WithParamInterface<Command> {};

TEST_P(LostConnection, StillCreditsOnce) {
    holdReplies(GetParam());
    buyPopularPackage();
    // Without this the connection could drop before the request arrived, and the test would lose
    // the request instead of its reply.
    awaitRequest(GetParam());
    loseConnection();
    awaitClosed(PopupKind::BuyChip);
    // The player must not be shown an alert for a loss that the client recovers from.
    EXPECT_FALSE(dismissAlert());
    expectBalance(kStart + kPopularChips);
}

INSTANTIATE_TEST_SUITE_P(Purchase, LostConnection,
                         testing::Values(Command::CheckBeforePurchase, Command::BlockDuplication,
                                         Command::UpdatePurchase));

// Here it is the login after the reconnect that recognises the chips.
TEST_F(Purchase, OfTheFirstOfferIsCreditedOnceWhenItsReplyIsLost) {
    holdReplies(Command::UpdatePurchase);
    open(PopupKind::FirstPurchaseOffer);
    player.tapOn("btn_buynow.png");
    awaitRequest(Command::UpdatePurchase);
    loseConnection();
    awaitClosed(PopupKind::FirstPurchaseOffer);
    expectBalance(kStart + 28'000'000);
}

TEST_F(Purchase, IsNotUndoneByABalanceSentAfterItsReplyWasLost) {
    holdReplies(Command::UpdatePurchase);
    buyPopularPackage();
    awaitRequest(Command::UpdatePurchase);
    // Sent while the reply to the report is still held, so the client does not yet know of its new
    // chips.
    network().UpdateRevisionCoin();
    loseConnection();
    awaitClosed(PopupKind::BuyChip);
    expectBalance(kStart + kPopularChips);
}

TEST_F(Purchase, ThatTheServerFailsToBookIsKeptAndReportedAgain) {
    server().failNext(kReport, server::Error::Internal, kAllTries);
    buyPopularPackage();
    player.await("the alert", [&] { return showsText("Google Play account"); });
    // The receipt must survive the failed report, since the later one is made from it.
    EXPECT_NE(net::storedPurchase().productKey, "");
    dismissAlert();

    // And this time the reply is lost.
    holdReplies(Command::UpdatePurchase);
    // Watches the server's own balance, because the client has not heard of the credit yet.
    // Counting requests would not do here: the refused reports have been counted already.
    player.await("the credit", [&] { return account().balance() > kStart; });
    loseConnection();
    awaitLeftoverReport();
    expectBalance(kStart + kPopularChips);
}

TEST_F(Purchase, LeftOverIsReportedInPlaceOfANewOneThatWouldOverwriteIt) {
    // Enough failures, 4000 in all, that no repeated report succeeds while the test runs.
    server().failNext(kReport, server::Error::Internal, 1000 * kAllTries);
    buyPopularPackage();
    awaitClosed(PopupKind::BuyChip);
    dismissAlert();
    const std::string order = net::storedPurchase().orderId;
    buyPopularPackage();
    awaitClosed(PopupKind::BuyChip);
    // Without this check two empty order ids would pass as equal.
    EXPECT_NE(order, "");
    EXPECT_EQ(net::storedPurchase().orderId, order);
}

// The server says that it has credited the purchase already, and with what balance.
struct ReportedBefore {
    // How far the server's balance lies above kStart; 0 means that it holds nothing new.
    Money serverAhead;
    // The statuses the buyer must hear, in this order and with none besides.
    std::vector<PURCHASESTATUS> told;
    bool alert;
};

class ReportedEarlier : public Purchase, public testing::WithParamInterface<ReportedBefore> {
protected:
    // Takes the popup's place as the delegate and records each status in the order of arrival.
    struct Buyer : engine::Object, CBuyChipInterfaceDelegate {
        void BuyChipStatus(PURCHASESTATUS status) override { told.push_back(status); }
        std::vector<PURCHASESTATUS> told;
    };
};

TEST_P(ReportedEarlier, TakesTheServersBalanceOnlyWhenItIsAhead) {
    const ReportedBefore& report = GetParam();
    server().failNext(kReport, server::Error::ReportedBefore, kAllTries,
                      server::Writer().bigInt(kStart + report.serverAhead));
    const auto buyer = engine::make<Buyer>();
    CBuyChipInterface& flow = *CBuyChipInterface::sharedInstance();
    flow.setBuyChipInterfaceDelegate(buyer.get());
    // Starts the purchase without a popup, so that the statuses go to the recording buyer.
    flow.onBuyChipsEvent(OFFERTYPE_SHOP, popups::productKey("0008"), 38.99, 0);
    // Stops as soon as enough statuses have come; the wait after it lets a surplus one arrive,
    // which the comparison would then reveal.
    player.await("the result", [&] { return buyer->told.size() >= report.told.size(); });
    wait(1);
    EXPECT_EQ(buyer->told, report.told);
    EXPECT_EQ(user().m_Coin, kStart + report.serverAhead);
    EXPECT_EQ(user().m_ServerCoin, kStart + report.serverAhead);
    // The gain is the difference between the two balances: 24'000'000 when the server is ahead by
    // that much, 0 when it is level.
    EXPECT_EQ(user().m_LastPurchaseCoin, report.serverAhead);
    EXPECT_EQ(dismissAlert(), report.alert);
    EXPECT_EQ(net::storedPurchase().productKey, "");
    EXPECT_FALSE(flow.getIsPurchcing());
}

// With the server level, the buyer hears of a failure and an alert appears. With it ahead, the
// balance changes, the purchase completes and there is no alert.
INSTANTIATE_TEST_SUITE_P(
    Purchase, ReportedEarlier,
    testing::Values(ReportedBefore{0, {PURCHASE_FAILED, PURCHASE_BALANCE_CHANGED}, true},
                    ReportedBefore{24'000'000, {PURCHASE_BALANCE_CHANGED, PURCHASE_COMPLETED}, false}));

TEST_F(Purchase, RefusedForGoodIsForgotten) {
    server().failNext(kReport, server::Error::BadReceipt, kAllTries);
    buyPopularPackage();
    awaitClosed(PopupKind::BuyChip);
    EXPECT_TRUE(dismissAlert());
    expectBalance(kStart);
}

TEST_F(Purchase, BookedJustBeforeTheGameEndedIsNotCreditedAgain) {
    holdReplies(Command::UpdatePurchase);
    buyPopularPackage();
    awaitRequest(Command::UpdatePurchase);
    // By now the server has the report. Resetting the socket before the replies are released keeps
    // the client from learning of it, so the purchase is still stored at the next login.
    network().InitSocket();
    releaseReplies();
    signInAgain();
    awaitLeftoverReport();
    expectBalance(kStart + kPopularChips);
}

// The run before ended with the order still in the store, or with its receipt in the keystore.
class Restart : public test::Shopper, public testing::WithParamInterface<Outcome> {};

TEST_P(Restart, CreditsWhatWasPaidFor) {
    phone.store.consumption = GetParam();
    hostplugin::plugins().iab.purchase("com.velmoragames.vmc.android.0008");
    wait(1);
    // Shows that the setup worked: an unanswered consumption leaves nothing in the keystore, a
    // successful one leaves the receipt there.
    ASSERT_EQ(net::storedPurchase().productKey.empty(), GetParam() == Outcome::NeverAnswer);
    user().InitProductInfo();
    // Lets the new run consume the order that the store did not answer for before.
    phone.store.consumption = Outcome::Succeed;

    startInLobby();
    // A fixed wait, not one that ends at the first credit, so that a second credit would show in
    // the balance too.
    wait(25);
    expectBalance(kStart + kPopularChips);
}

INSTANTIATE_TEST_SUITE_P(Purchase, Restart, testing::Values(Outcome::NeverAnswer, Outcome::Succeed));

}  // namespace
