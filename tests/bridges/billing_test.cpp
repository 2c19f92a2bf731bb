#include "core/purchase_data.h"
#include "net/bridges/answers.h"
#include "tests/bridges/on_phone.h"

namespace {

using desktop::Outcome;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using namespace hostplugin;

constexpr const char* kSuccess = "purchase_success_event";
constexpr const char* kFailure = "purchase_fail_event";

class Billing : public test::OnPhone {
protected:
    // The store puts no question to the player, so buy() gets its answer without a choice by the
    // test. Offer type 0 would turn every purchase here into a failure.
    Billing() {
        listenFor({kSuccess, kFailure});
        phone.store.asksBeforeBuying = false;
        user.SetOfferType(1);
    }

    // The wait comes first because a purchase too soon after another is dropped without an event.
    // heard() then runs the frames in which the answer arrives.
    Texts buy(const std::string& product = "chips") {
        wait(2);
        CIOSModule::OnPurchase(product);
        return heard();
    }

    // Dismisses the alert and returns its text.
    std::string alert() {
        engine::MessageBox* box = engine::MessageBox::current();
        // An empty text stands for no alert at all, which is what attempt() expects after a
        // cancelled or successful purchase.
        if (!box) return {};
        const std::string text = box->text();
        box->choose(0);
        return text;
    }

    static std::string kept(const char* key) { return CIOSPass::setPasscodeRead("IOSPURCHASE", key); }
};

TEST_F(Billing, AProductWaitsForTheSetUpAndIsThenBoughtOnceAndConsumed) {
    // The two balances differ so that the log shows which one it took: m_ServerCoin's 500 goes
    // into action_info, m_Coin's 700 into coin.
    user.m_Coin = 700;
    user.m_ServerCoin = 500;
    EXPECT_THAT(buy(), ElementsAre(kSuccess));

    const auto* purchase = dynamic_cast<CPurchaseData*>(lastObject.get());
    ASSERT_TRUE(purchase);
    EXPECT_EQ(purchase->m_ProductKey, "chips");
    EXPECT_THAT(purchase->m_Receipt, HasSubstr(purchase->m_OrderId));
    EXPECT_EQ(user.GetProductOrder(), purchase->m_OrderId);
    EXPECT_THAT(callsOf("sendActionLog"),
                ElementsAre(HasSubstr(R"("action":"REQUEST","action_info":"chips/500")"),
                            HasSubstr(R"("action":"SUCCESS","action_info":"Android/Amazon/500",)"
                                      R"("category":"PURCHASE","category_info":"chips","coin":"700")")));

    // A purchase that was consumed must not come back as one to recover, nor be paid out twice.
    CIOSModule::getPurchases();
    EXPECT_THAT(heard(), IsEmpty());
    EXPECT_THAT(callsOf("purchase"), ElementsAre("chips"));
}

TEST_F(Billing, AConsumedPurchaseIsInTheKeystoreBeforeAnyFrameRuns) {
    std::thread([] {
        BillingBridgeExport::onConsumeCompleted(0, "chips", "order", "receipt", "signature");
    }).join();
    // join() has returned but no frame has run yet, so these values were written on the calling
    // thread itself.
    EXPECT_THAT((Texts{kept("PRODUCTKEY"), kept("TRANSACTIONID"), kept("RECEIPT"), kept("SIGNATURE")}),
                ElementsAre("chips", "order", "receipt", "signature"));
    EXPECT_EQ(user.GetProductKey(), "");  // the record is the main thread's
    EXPECT_THAT(heard(), ElementsAre(kSuccess));
}

TEST_F(Billing, ABrokenKeystoreDoesNotCostThePlayerThePurchase) {
    phone.breakMethod("writePasscode");
    EXPECT_THAT(buy(), ElementsAre(kSuccess));
    EXPECT_THAT(log(), HasSubstr("keystore refused"));
}

TEST_F(Billing, ImpossibleAndRepeatedPurchasesNeverReachTheStore) {
    EXPECT_THAT(buy(""), ElementsAre(kFailure));
    user.SetOfferType(0);
    EXPECT_THAT(buy(), ElementsAre(kFailure));

    user.SetOfferType(1);
    EXPECT_THAT(buy("first"), ElementsAre(kSuccess));
    // Only heard()'s wait(1) lies between this purchase and the last, so it is dropped. An event
    // from it would turn up in the next buy().
    CIOSModule::OnPurchase("a second later");
    // Without an answer the purchase stays open and blocks the one after it, even though buy() has
    // waited long enough.
    phone.store.purchase = Outcome::NeverAnswer;
    EXPECT_THAT(buy("still open"), IsEmpty());
    EXPECT_THAT(buy("during the other"), IsEmpty());
    EXPECT_THAT(callsOf("purchase"), ElementsAre("first", "still open"));
}

TEST_F(Billing, OnlyTheFourthFailureInARowRunsTheSetUpAgain) {
    const auto attempt = [&](Outcome outcome, int times, const char* expected, const char* message) {
        phone.store.purchase = outcome;
        for (int i = 0; i < times; ++i) {
            EXPECT_THAT(buy(), ElementsAre(expected));
            EXPECT_EQ(alert(), message);
        }
    };
    // Cancellations show no alert and do not add to the row, and a success ends it. Three
    // failures, two cancellations, a success and four failures therefore leave startSetup at its
    // first call.
    attempt(Outcome::Fail, 3, kFailure, "Purchase Canceled");
    attempt(Outcome::Cancel, 2, kFailure, "");
    attempt(Outcome::Succeed, 1, kSuccess, "");
    attempt(Outcome::Fail, 4, kFailure, "Purchase Canceled");
    EXPECT_THAT(callsOf("startSetup"), SizeIs(1));
    // The four failures only mark the set-up as due; it runs with the next purchase, which then
    // succeeds.
    attempt(Outcome::Succeed, 1, kSuccess, "");
    EXPECT_THAT(callsOf("startSetup"), SizeIs(1));
}

TEST_F(Billing, PurchasesThatCouldNotBeConsumedAreRecoveredLater) {
    phone.store.consumption = Outcome::Fail;
    for (const char* product : {"a", "b"}) {
        EXPECT_THAT(buy(product), ElementsAre(kFailure));
        EXPECT_EQ(alert(), "Consume Failed");
    }
    EXPECT_EQ(kept("PRODUCTKEY"), "");
    // Throws away the record of the two failed attempts, so that the check below sees only the
    // consumption done by the recovery.
    callsOf("consume");

    phone.store.consumption = Outcome::Succeed;
    CIOSModule::getPurchases();
    EXPECT_THAT(heard(), ElementsAre(kSuccess, kSuccess));
    EXPECT_THAT(callsOf("consume"), ElementsAre("a", "b"));
}

TEST_F(Billing, AFailedSetUpAndMalformedAnswersBuyNothing) {
    phone.store.setup = Outcome::Fail;
    EXPECT_THAT(buy(), ElementsAre(kFailure));
    EXPECT_THAT(callsOf("sendActionLog").back(), HasSubstr("onSetupCompleted: 6"));
    hostplugin::plugins().iab.clearPurchasingProductId();

    // The status 0 is the one that came with a good consumption above, so only the text is at
    // fault: empty, no object, members of the wrong type, or broken JSON inside a string. The two
    // answers together raise a single failure.
    for (const char* json :
         {"", "[1]", R"({"purchases":7,"purchase":3})", R"({"purchases":[1],"purchase":"{"})"}) {
        BillingBridgeExport::onGetPurchasesCompleted(0, json);
        BillingBridgeExport::onPurchaseCompleted(0, json);
        EXPECT_THAT(heard(), ElementsAre(kFailure)) << json;
    }
    EXPECT_THAT(callsOf("purchase"), IsEmpty());
}

}  // namespace
