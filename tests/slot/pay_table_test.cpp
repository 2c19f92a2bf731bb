/*
 * Checks the pay table twice over: the rules that turn a symbol and a count into text, and the
 * screen that lays those texts out. The rules are tried alone, with a made-up price, so that each
 * expected text can be worked out by hand. The screen is then opened on a Varudoz machine, with
 * the title's own pages or with pages described in the test, and its labels, arrows and pictures
 * are read off the node tree.
 */
#include "slot/pay_table.h"

#include "tests/support/machine/machine.h"
#include "titles/varudoz/machine.h"
#include "ui/popup_manager.h"
#include "ui/text.h"

namespace {

using namespace slot;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(PayTexts, FollowTheLastRuleThatHasOne) {
    // Symbol 1 pays for three and five, 102 for any count, the others from three on.
    const Price price = [](int id, int count) -> Money {
        // So symbol 1 pays nothing for four, which lets an earlier rule show through there.
        const bool pays = id == 1 ? count == 3 || count == 5 : id == 102 || count >= 3;
        return pays ? id * 1000 * count : 0;
    };
    // For 1 x4, priced(1, 1) finds no pay and the text for four is skipped, so the first rule's
    // 102 x 4,000 stands: 408K. For 1 x5 the jackpot text follows the price and replaces it. For 2
    // x4 the last rule pays nothing and "free" stays; for 2 x5 it pays 5,000 and wins.
    const std::vector<PayText> layered{priced(1, 102),
                                       priced(1, 1),
                                       textIfPaid(1, 5, 1, "5 - Jackpot"),
                                       textIfPaid(1, 4, 1, "never"),
                                       fixedText(2, 4, "free"),
                                       fixedText(2, 5, "free"),
                                       priced(2, 1)};
    const struct {
        std::vector<PayText> rules;
        int number;
        int count;
        const char* text;
    } cases[] = {
        {{priced(3, 11, 6)}, 3, 5, "5 - 30K"},
        {{priced(3, 11, 6)}, 11, 3, "3 - 42K"},
        {{priced(3, 11, 6)}, 3, 2, ""},
        {{priced(3, 11, 6)}, 12, 5, ""},
        {{jackpotRow()}, 1, 5, "5 - JackPot"},
        {{jackpotRow()}, 1, 4, ""},
        {{jackpotRow()}, 2, 5, ""},
        {{fullJackpotRow()}, 1, 4, "4 - 0"},
        {{fullJackpotRow()}, 1, 1, ""},
        {{amountOnly(1, 1, 100)}, 1, 5, " 500K"},
        {layered, 1, 4, "4 - 408K"},
        {layered, 1, 5, "5 - Jackpot"},
        {layered, 2, 4, "free"},
        {layered, 2, 5, "5 - 5,000"},
    };
    for (const auto& [rules, number, count, text] : cases) {
        EXPECT_EQ(PayPages{.texts = rules}.text(number, count, price), text) << number << " x" << count;
    }
}

class PayTableScreen : public test::Machine<varudoz::CSlotClassic, varudoz::title> {
protected:
    // Closes whatever popup is open first, so that the node searches find this table's parts
    // alone.
    CPayTableBase* openWith(PayPages pages, int page) {
        m_pages = std::move(pages);
        ui::popupManager().RemoveAllPopup();
        const auto table = CPayTableBase::create({.folder = "classic", .payPages = &m_pages}, page);
        ui::popupManager().ShowPopup(table, PopupKind::PayTable);
        return table;
    }

private:
    // The table is given a pointer to these pages, so they are kept here rather than in openWith.
    PayPages m_pages;
};

TEST_F(PayTableScreen, PricesEachPageAtThePresentBet) {
    ASSERT_TRUE(room().SetLineBet(2'000));
    const auto pages = turnPayTablePages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_THAT(pages[0], ElementsAre("5 - JackPot", "4 - 300K", "3 - 100K", "2 - 4,000",
                                      "5 - Free Spins+BET X2", "4 - Free Spins+BET"));
    // Four symbols with four counts and five with three make 31 labels.
    ASSERT_EQ(pages[1].size(), 4u * 4 + 5 * 3);
    EXPECT_EQ(pages[1].front(), "5 - 600K");
    EXPECT_EQ(pages[1].back(), "3 - 4,000");
    EXPECT_THAT(pages[2], IsEmpty());
}

TEST_F(PayTableScreen, TurnsBackRoundTheEndWithAMirroredArrowAndClearsTheLayer) {
    // Two symbols with runs of five and four make four labels, even where jackpotRow has no text
    // for four. Pages run from 0 to the count, so left from 0 lands on 3, which has no column.
    CPayTableBase* table = openWith({.count = 3,
                                     .texts = {jackpotRow()},
                                     .columns = {{.symbols = {1, 1}, .downTo = 4, .onLayer = true}},
                                     .scale = 1.25f,
                                     .mirroredLeftArrow = true},
                                    0);
    const auto labels = findAll<CVMText>(table);
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(labels[0]->parent()->scale(), 1);
    EXPECT_EQ(table->GetBlockLayer(), nullptr);
    tap(findNode("payLeft"));
    EXPECT_EQ(table->currentPage(), 3);
    EXPECT_THAT(findAll<CVMText>(table), IsEmpty());
}

// On three reels a column starts at runs of three.
TEST_F(PayTableScreen, AColumnListsTheRunsFromItsLongest) {
    // Runs of three and two give two labels; starting from five would give four.
    CPayTableBase* table = openWith({.count = 1, .columns = {{.symbols = {1}, .downTo = 2, .upFrom = 3}}}, 0);
    EXPECT_EQ(findAll<CVMText>(table).size(), 2u);
}

TEST_F(PayTableScreen, ShowsASinglePageWithoutArrows) {
    // Opened at 0, the table shows the first page's picture but no labels, as no column is listed
    // for page 0.
    const PayPages pages{.count = 3, .columns = {{1, {1}}, {2, {3}}}, .singlePage = true};
    for (const auto& [page, picture, labels] : {std::tuple{2, "page_02.png", 5u}, {0, "page_01.png", 0u}}) {
        CPayTableBase* table = openWith(pages, page);
        EXPECT_TRUE(findNode(picture, table));
        EXPECT_EQ(findAll<CVMText>(table).size(), labels);
        EXPECT_THAT(tappableButtons(), ElementsAre(findNode("payReturn")));
    }
}

}  // namespace
