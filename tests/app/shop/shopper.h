// The whole app with a player who buys things.
#pragma once

#include "core/membership.h"
#include "engine/message_box.h"
#include "hud/top_base.h"
#include "net/stored_purchase.h"
#include "tests/support/game/game.h"
#include "ui/ui.h"

namespace test {

class Shopper : public Game {
protected:
    static constexpr Money kStart = server::Books::kStartingChips;
    static constexpr Money kPopularChips = 24'000'000;

    Shopper() { phone.store.asksBeforeBuying = false; }

    // A regular whose row is arranged before the first sign-in.
    void signInAs(const std::function<void(server::Books&, server::Player&)>& change, Money chips = kStart) {
        const server::PlayerId id = addRegular(chips);
        server().with([&](server::Books& books) { change(books, books.player(id)); });
        player.signIn();
    }
    void open(PopupKind kind) {
        find<CTopBaseinterface>()->openShopPopup(kind);
        player.awaitPopup(kind);
        settle();
    }
    void buyPopularPackage() {
        open(PopupKind::BuyChip);
        player.tapOn("btn_size_L.png");
    }
    void awaitClosed(PopupKind kind) {
        player.await(
            "the popup to close", [kind] { return !ui::popupManager().IsExistPopup(kind); }, 90);
    }
    bool dismissAlert() {
        engine::MessageBox* alert = engine::MessageBox::current();
        if (alert) alert->choose(0);
        return alert != nullptr;
    }

    // On screen, in the player record and on the server, with no purchase left over.
    // The bonuses of the grades gained come on top.
    void expectBalance(Money chips, int gradeAtStart = 0) {
        settle();
        ui::popupManager().RemovePopup(PopupKind::MembershipLevelUp);
        for (int grade = account().grade; grade > gradeAtStart; --grade)
            chips += CMembershipInfo::GetLevelUpBonus(grade);
        wait(4);
        EXPECT_EQ(find<CTopBaseinterface>()->balanceOnScreen(), chips);
        EXPECT_EQ(user().m_Coin, chips);
        EXPECT_EQ(user().m_ServerCoin, chips);
        EXPECT_EQ(account().balance(), chips);
        EXPECT_EQ(account().adjusted, 0);
        EXPECT_EQ(net::storedPurchase().productKey, "");
        EXPECT_FALSE(CBuyChipInterface::sharedInstance()->getIsPurchcing());
    }
};

}  // namespace test
