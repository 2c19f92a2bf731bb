#include <gmock/gmock.h>

#include <map>

#include "app/lobby/lobby_scene.h"
#include "engine/audio.h"
#include "engine/files.h"
#include "engine/image.h"
#include "engine/texture.h"
#include "popups/win/jackpot.h"
#include "server/titles.h"
#include "tests/support/draw_order.h"
#include "tests/support/game/game.h"
#include "tests/videopoker/cards.h"
#include "tools/autoplay/poker_player.h"
#include "ui/menu_buttons.h"
#include "ui/money_object.h"
#include "ui/popup_base.h"
#include "ui/text.h"
#include "ui/ui.h"
#include "videopoker/assets.h"
#include "videopoker/gamble_popup.h"
#include "videopoker/menu_popup.h"
#include "videopoker/pay_panel.h"
#include "videopoker/pay_table_popup.h"
#include "videopoker/picker_popup.h"
#include "videopoker/sprites.h"

using namespace poker;
using enum VideoPokerScene::ButtonStatus;
using net::Command;
using poker::SettingsBar;

namespace {

// A pair, and a draw that adds nothing to it. A deal avoids the cards on the table, so the two take turns.
constexpr std::array kHighPairs{"Js 4h Jd 8c 9d 3c 6h Kd", "Qs 4d Qd 8s 9h 3h 6d Kc"};

class Table : public test::Game {
protected:
    void sitDown(Money chips = 1'000'000) {
        startInLobby(chips);
        player.enterMachine(gameTypeOf(JacksOrBetter));
        player.awaitReplies();
        start = user().m_Coin;
    }
    void dealCards(std::string_view deck) {
        seat.stackDeck(test::cards(deck));
        seat.deal();
    }
    void holdOnFiveHands(std::string_view deck, const Marks& holds) {
        sitDown();
        seat.chooseBet(1, 5);
        dealCards(deck);
        seat.hold(holds);
    }
    void winTheBetBack() {
        dealCards(kHighPairs[rounds++ % 2]);
        seat.draw();
        ASSERT_EQ(table().status(), Decided);
    }
    // On the device and on the server.
    void expectGain(Money gain) {
        player.awaitReplies();
        EXPECT_EQ(user().m_Coin, start + gain);
        EXPECT_EQ(user().m_ServerCoin, start + gain);
        EXPECT_EQ(account().balance(), start + gain);
    }
    Money roomJackpot() {
        Money jackpot = 0;
        server().with([&](server::Books& books) {
            jackpot = server::Room(server::videoPoker(), user().m_RoomNo).jackpot(books.db);
        });
        return jackpot;
    }
    VideoPokerScene& table() { return seat.table(); }
    // Through the speed row, which closes again.
    void chooseSpeed(const std::string& speed) {
        player.tapOn("vp_setting_01.png");
        wait(0.5f);
        player.tapOn("vp_speed_" + speed + "_01.png");
        player.tapOn("vp_setting_01.png");
        wait(0.5f);
    }
    // Draws the hands of the round, and measures each from the frame that drew it (the press's is frame 1)
    // to the first frame after it in which `reached` holds.
    std::vector<int> framesUntilForEachHand(const std::function<bool()>& reached) {
        int frame = 1;
        std::vector<int> drawnAt;
        std::vector<int> frames;
        table().onHandDrawn = [&](const Hand&, Money) { drawnAt.push_back(frame); };
        player.tapOn("bt_draw_01.png");
        for (frame = 2; table().status() == Drawing && frame < 1000; ++frame) {
            step();
            if (frames.size() < drawnAt.size() && reached()) frames.push_back(frame - drawnAt[frames.size()]);
        }
        table().onHandDrawn = {};
        return frames;
    }

    autoplay::PokerPlayer seat{player};
    Money start = 0;
    int rounds = 0;
};

TEST_F(Table, CardsAndWinTitlesShowTheirFrames) {
    sitDown();
    const auto card = CCardSprite::create(0);
    for (const auto& [number, frame] : {std::pair{0, "card_01.png"},
                                        {8, "card_09.png"},
                                        {9, "card_10.png"},
                                        {51, "card_52.png"},
                                        {kNoCard, "card_back.png"}}) {
        card->ChangeCardFrame(number);
        EXPECT_EQ(card->frame()->name(), frame) << number;
    }

    const auto title = CWinTitleSprite::create();
    EXPECT_FALSE(title->isVisible());
    const auto shows = [&](poker::Game game, int index) -> std::string {
        title->ShowWinTitle(game, index);
        return title->isVisible() ? title->frame()->name() : "hidden";
    };
    EXPECT_EQ(shows(JacksOrBetter, 9), "win_01.png");
    EXPECT_EQ(shows(JacksOrBetter, 10), "win_01.png");  // no such hand: left as it was
    for (const int game : {0, 4}) EXPECT_EQ(shows(static_cast<poker::Game>(game), 1), "win_01.png") << game;
    EXPECT_EQ(shows(DeucesWild, 3), "win_WildRoyalFlush.png");
    EXPECT_EQ(shows(DoubleBonus, 7), "win_08.png");
    EXPECT_EQ(shows(DoubleBonus, 0), "hidden");

    // Each title is read from its sheet, which is let go again while the title keeps showing.
    EXPECT_EQ(shows(DeucesWild, 4), "win_FiveofaKind.png");
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(path("common/win_title.plist")));
}

// Before the game's package is in, the titles' sheet is missing: a title is left as it was, not shown empty.
TEST_F(Table, AWinTitleWithoutItsSheetStaysAsItWas) {
    const auto title = CWinTitleSprite::create();
    title->ShowWinTitle(JacksOrBetter, 9);
    EXPECT_FALSE(title->isVisible());
    engine::Files::instance().forgetMissingAssets();
}

TEST_F(Table, ThePayTablesHandNamesStandWhereTheirArtPutsThem) {
    sitDown();
    for (const auto& [game, names, y] : {std::tuple{JacksOrBetter, "title_jacks.png", 135.0f},
                                         {DeucesWild, "title_dueces.png", 102.0f},
                                         {DoubleBonus, "title_bonus.png", 0.0f}}) {
        const auto payTable = CVideoPokerPayTablePopup::create(game, 1'000, 0);
        const engine::Node* picture = findNode(names, payTable.get());
        ASSERT_TRUE(picture) << names;
        EXPECT_EQ(picture->position(), engine::Vec2(35, y)) << names;
    }
}

// A game number the table does not know gets the last game's hand names, its five tabs and no amounts.
TEST_F(Table, ThePayTableOfAnUnknownGameShowsNoAmounts) {
    sitDown();
    const auto amounts = [&](CVideoPokerPayTablePopup& payTable) {
        engine::Node* table = findNode("paytable/bg.png", &payTable);
        return std::ranges::count_if(findAll<CVMText>(table),
                                     [&](const CVMText* text) { return text->parent() == table; });
    };
    EXPECT_EQ(amounts(*CVideoPokerPayTablePopup::create(JacksOrBetter, 1'000, 0)), 9 * 5);
    for (const int game : {0, 4}) {
        const auto payTable = CVideoPokerPayTablePopup::create(static_cast<poker::Game>(game), 1'000, 0);
        ASSERT_TRUE(payTable) << game;
        const engine::Node* names = findNode("title_bonus.png", payTable.get());
        ASSERT_TRUE(names) << game;
        EXPECT_EQ(names->position(), engine::Vec2(35, 0)) << game;
        EXPECT_EQ(findAll<CPopupButton>(payTable.get()).size(), 6u) << game;  // close and five tabs
        EXPECT_EQ(amounts(*payTable), 0) << game;
    }
}

// The amounts on the table's pay table stand in cells 28 high, right-aligned, by the column.
TEST_F(Table, ThePanelsAmountsStandInTheirCells) {
    sitDown();
    struct Cell {
        poker::Game game;
        int index;
        engine::Rect box;
    };
    for (const auto& [game, index, box] :
         {Cell{JacksOrBetter, 1, {290, 453, 152, 28}}, Cell{JacksOrBetter, 5, {290, 341, 152, 28}},
          Cell{JacksOrBetter, 9, {610, 369, 112, 28}}, Cell{DeucesWild, 1, {330, 453, 112, 28}},
          Cell{DeucesWild, 10, {610, 341, 112, 28}}, Cell{DoubleBonus, 7, {330, 341, 112, 28}},
          Cell{DoubleBonus, 8, {610, 509, 112, 28}}}) {
        const auto panel = engine::make<PayPanel>(game);
        const std::vector amounts = findAll<engine::Label>(panel.get());
        ASSERT_EQ(std::ssize(amounts), std::ssize(ranking(game))) << game;
        const engine::Label* amount = amounts[static_cast<std::size_t>(index - 1)];
        const engine::Vec2 corner = amount->parent()->convertToWorldSpace(amount->position()) -
                                    engine::Vec2{amount->box().width / 2, amount->box().height / 2};
        EXPECT_EQ(engine::Rect(corner, amount->box()), box) << game << " " << index;
        EXPECT_EQ(amount->hAlign(), engine::HAlign::Right);
        // A text widget's box, whose lettering stands at its top.
        EXPECT_TRUE(dynamic_cast<const CVMText*>(amount->parent()));
        EXPECT_EQ(amount->vAlign(), engine::VAlign::Top);
    }
}

// The hit bar marks the made hand's row, by the column; a row the game does not have leaves it in the corner,
// shown all the same.
TEST_F(Table, TheHitBarMarksTheMadeHandsRow) {
    sitDown();
    struct Row {
        poker::Game game;
        int index;
        engine::Vec2 corner;
    };
    for (const auto& [game, index, corner] :
         {Row{JacksOrBetter, 1, {167, 454}}, Row{JacksOrBetter, 5, {167, 342}},
          Row{JacksOrBetter, 6, {449, 454}}, Row{JacksOrBetter, 9, {449, 370}}, Row{JacksOrBetter, 10, {}},
          Row{JacksOrBetter, 0, {}}, Row{DeucesWild, 10, {449, 342}}, Row{DeucesWild, 11, {}},
          Row{DoubleBonus, 1, {167, 508}}, Row{DoubleBonus, 7, {167, 340}}, Row{DoubleBonus, 13, {449, 368}},
          Row{DoubleBonus, 0, {}}}) {
        const auto panel = engine::make<PayPanel>(game);
        EXPECT_FALSE(findNode("hit_bar.png", panel.get()));
        panel->SetPayTableHit(index);
        const engine::Node* bar = findNode("hit_bar.png", panel.get());
        ASSERT_TRUE(bar) << game << " " << index;
        EXPECT_EQ(bar->convertToWorldSpace({}), corner) << game << " " << index;
    }
}

// The pay tables' amounts and tab values are plain white lettering in the rounded face, with no outline.
TEST_F(Table, ThePayTablesLetteringIsPlainWhite) {
    sitDown();
    const auto panel = engine::make<PayPanel>(DeucesWild);
    const auto payTable = CVideoPokerPayTablePopup::create(DoubleBonus, 1'000, 0);
    for (const auto& [node, size, count] : {std::tuple{static_cast<engine::Node*>(panel.get()), 20.0f, 10},
                                            {payTable.get(), 28.0f, 5 + 5 * 13}}) {
        const std::vector labels = findAll<engine::Label>(node);
        ASSERT_EQ(std::ssize(labels), count);
        for (const engine::Label* label : labels) {
            SCOPED_TRACE(label->text());
            EXPECT_EQ(label->font(), "font/Arial Rounded MT Bold.ttf");
            EXPECT_EQ(label->fontSize(), size);
            EXPECT_EQ(label->color(), engine::kWhite);
            EXPECT_EQ(label->outlineWidth(), 0);
        }
    }
}

// The settings bar's figures stand in their own boxes: the coins' amounts, the hand count, the bets, the
// jackpot share and its percentage in text widgets, the win and the hand being drawn in plain labels. The
// hand shows over the hand count's place while a round of several hands is dealt and drawn.
TEST_F(Table, TheSettingsBarsFiguresStandInTheirBoxes) {
    sitDown();
    seat.chooseBet(1, 10);
    auto* bar = player.find<SettingsBar>();
    // Standing on the bar itself, not on one of its buttons.
    const auto labelOf = [&](std::string_view text) -> const engine::Label* {
        for (const engine::Label* label : findAll<engine::Label>(bar)) {
            const engine::Node* holder =
                dynamic_cast<const CVMText*>(label->parent()) ? label->parent()->parent() : label->parent();
            if (holder == bar && label->text() == text && label->isVisibleInTree()) return label;
        }
        return nullptr;
    };
    const auto boxOf = [&](const engine::Label& label) {
        const engine::Vec2 size{label.box().width, label.box().height};
        return engine::Rect(
            label.parent()->convertToWorldSpace(label.position()) - bar->convertToWorldSpace({}) - size / 2,
            label.box());
    };
    const poker::Bet& bet = table().bet();
    struct Figure {
        std::string text;
        engine::Rect box;
        float size;
        engine::HAlign align;
        bool widget;
    };
    const Figure kFigures[]{
        {"10", {146, 215, 120, 34}, 26, engine::HAlign::Center, true},
        {CMiscFunc::MakeUnitStringPoint(bet.perHand()),
         {258, 215, 132, 34},
         26,
         engine::HAlign::Center,
         true},
        {CMiscFunc::MakeUnitStringPoint(bet.total()), {365, 215, 132, 34}, 26, engine::HAlign::Center, true},
        {"0", {495, 215, 230, 34}, 26, engine::HAlign::Right, false},
        {CMiscFunc::MakePriceString(poker::jackpotShare(user().m_JackpotAmount, 60)),
         {640, 215, 300, 30},
         26,
         engine::HAlign::Right,
         true},
        {"60%", {888, 244, 70, 30}, 16, engine::HAlign::Center, true},
    };
    for (const Figure& figure : kFigures) {
        SCOPED_TRACE(figure.text);
        const engine::Label* label = labelOf(figure.text);
        ASSERT_TRUE(label);
        EXPECT_EQ(boxOf(*label), figure.box);
        EXPECT_EQ(label->fontSize(), figure.size);
        EXPECT_EQ(label->hAlign(), figure.align);
        EXPECT_EQ(dynamic_cast<const CVMText*>(label->parent()) != nullptr, figure.widget);
    }
    for (CVMButton* button : findAll<CVMButton>(bar)) {
        const std::vector amounts = findAll<engine::Label>(button);
        ASSERT_EQ(amounts.size(), 1u);
        EXPECT_TRUE(dynamic_cast<const CVMText*>(amounts[0]->parent()));
        EXPECT_EQ(amounts[0]->fontSize(), 32);
    }

    EXPECT_FALSE(labelOf("1/10"));
    seat.stackDeck(test::cards("2s 5h 7d Tc Qd"));
    seat.deal();
    const engine::Label* hand = labelOf("1/10");
    ASSERT_TRUE(hand);
    EXPECT_FALSE(dynamic_cast<const CVMText*>(hand->parent()));
    EXPECT_EQ(boxOf(*hand), (engine::Rect{146, 215, 122, 34}));
    EXPECT_GT(hand->zOrder(), 0);
    EXPECT_FALSE(labelOf("10")) << "the hand count gives way to it";
}

// The amounts of one coin stand in cells of 121 x 33, one above the other every 34 points; a tab's value
// stands in a strip of 30 points, 5 above its lower edge.
TEST_F(Table, ThePayTablesAmountsAndTabValuesStandInTheirCells) {
    sitDown();
    const auto payTable = CVideoPokerPayTablePopup::create(JacksOrBetter, 1'000, 0);
    const engine::Node* picture = findNode("btn_bet_00.png", payTable.get());
    ASSERT_TRUE(picture);
    engine::Node* tab = picture->parent();
    // Text widgets, whose lettering stands at the top of their boxes.
    const std::vector values = findAll<CVMText>(tab);
    ASSERT_EQ(values.size(), 1u);
    const CVMText* value = values[0];
    EXPECT_EQ(value->getDimensions(), (engine::Size{tab->contentSize().width, 30}));
    EXPECT_EQ(value->label()->vAlign(), engine::VAlign::Top);
    EXPECT_EQ(value->position(), (engine::Vec2{tab->contentSize().width / 2, 20}));
    engine::Node* table = tab->parent();
    std::vector<engine::Vec2> firstColumn;
    for (const CVMText* amount : findAll<CVMText>(table)) {
        if (amount->parent() != table || amount->position().x != 260 + 60.5f) continue;
        EXPECT_EQ(amount->getDimensions(), (engine::Size{121, 33}));
        EXPECT_EQ(amount->label()->vAlign(), engine::VAlign::Top);
        EXPECT_EQ(amount->zOrder(), 5);
        firstColumn.push_back(amount->position());
    }
    ASSERT_EQ(firstColumn.size(), 9u);
    for (std::size_t row = 0; row < firstColumn.size(); ++row)
        EXPECT_FLOAT_EQ(firstColumn[row].y, 136 + 34 * static_cast<float>(row) + 16.5f) << row;
}

// The columns count one to five coins from the left, the rows the hands from the lowest up, and the royal
// flush pays its top prize in the five-coin column only.
TEST_F(Table, ThePayTablesColumnsAndRowsReadInTheirOrder) {
    sitDown();
    const auto payTable = CVideoPokerPayTablePopup::create(JacksOrBetter, 1'000, 0);
    engine::Node* table = findNode("paytable/bg.png", payTable.get());
    ASSERT_TRUE(table);
    // Left to right: the tabs' values, then each row's amounts from the bottom up.
    std::map<float, std::map<float, std::string>> rows;
    for (const CVMText* text : findAll<CVMText>(table)) {
        const engine::Vec2 at = table->convertToNodeSpace(text->convertToWorldSpace({}));
        rows[text->parent() == table ? at.y : -1][at.x] = text->text();
    }
    const auto read = [](const std::map<float, std::string>& row) {
        std::vector<std::string> texts;
        for (const auto& [x, text] : row) texts.push_back(text);
        return texts;
    };
    ASSERT_EQ(rows.size(), 1u + 9u);
    using Texts = std::vector<std::string>;
    EXPECT_EQ(read(rows.begin()->second), (Texts{"1K", "2K", "3K", "4K", "5K"}));
    EXPECT_EQ(read(std::next(rows.begin())->second), (Texts{"1K", "2K", "3K", "4K", "5K"}));
    EXPECT_EQ(read(std::prev(rows.end())->second), (Texts{"250K", "500K", "750K", "1M", "4M"}));
}

// A coin value or a tab that the popups have no button for leaves their buttons as they were; the pay
// table's title stands over its board.
TEST_F(Table, ThePopupsKeepTheirButtonsForAValueTheyDoNotOffer) {
    sitDown();
    const auto menu = CVideoPokerMenuPopup::create();
    menu->SetBetMoney(100'000);
    menu->SetBetMoney(5'000);
    EXPECT_TRUE(findNode("bt_bet80_02.png", menu.get()));
    EXPECT_FALSE(findNode("bt_bet80_01.png", menu.get()));

    const auto payTable = CVideoPokerPayTablePopup::create(JacksOrBetter, 1'000, 5);
    EXPECT_FALSE(findNode("btn_bet_01.png", payTable.get()));
    const engine::Node* highlight = findNode("choice_bg.png", payTable.get());
    ASSERT_TRUE(highlight);
    EXPECT_EQ(highlight->position(), engine::Vec2{});
    const engine::Node* title = findNode("paytable/title.png", payTable.get());
    ASSERT_TRUE(title);
    EXPECT_EQ(title->zOrder(), 1);
}

// A tab clicks without hushing what sounds; the close button hushes it first.
TEST_F(Table, ThePayTablesTabClicksOverTheEffectsAndItsCloseHushesThem) {
    sitDown();
    const auto payTable = CVideoPokerPayTablePopup::create(JacksOrBetter, 1'000, 0);
    ui::popupManager().ShowPopup(payTable, PopupKind::VideoPokerPayTable);
    wait(1);
    const int effect = core::sound().PlayInstanceSound("sound/Common_Click.mp3", true);
    int clicks = 0;
    engine::Audio::instance().setListener([&](std::string_view path) {
        if (path.ends_with("Common_Click.mp3")) ++clicks;
    });
    player.tapOn("btn_bet_00.png");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine::Audio::instance().isEffectPlaying(effect));
    player.tapOn("closebtn.png");
    engine::Audio::instance().setListener({});
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(engine::Audio::instance().isEffectPlaying(effect));
}

// The toggle and the choices of the settings bar, and the buttons of the menu and of the pay table, keep
// their first picture while pressed.
TEST_F(Table, ItsPopupButtonsNeverLookPressed) {
    sitDown();
    const auto popupButtons = [&](engine::Node* root) { return findAll<CPopupButton>(root).size(); };
    // The toggle, seven hand counts and three speeds.
    EXPECT_EQ(popupButtons(findAll<SettingsBar>().at(0)), 11u);
    seat.openMenu();
    EXPECT_EQ(popupButtons(ui::popupManager().top()), 8u);  // close, three actions, four coin values
    const auto payTable = CVideoPokerPayTablePopup::create(JacksOrBetter, 1'000, 0);
    EXPECT_EQ(popupButtons(payTable.get()), 6u);  // close and five tabs
    const auto picker = CVideoPokerPopup::create();
    EXPECT_EQ(popupButtons(picker.get()), 2u);  // jacks or better and double bonus, not deuces or close
}

TEST_F(Table, ChoosesTheCoinValueByTheBalance) {
    sitDown(150'000);
    EXPECT_EQ(table().bet().coinValue, 1'000);
    EXPECT_TRUE(showsText("40%"));
    player.returnToLobby();

    setChips(25'000'000);
    player.enterMachine(gameTypeOf(DeucesWild));
    player.awaitReplies();
    EXPECT_EQ(table().bet().coinValue, 1'000'000);
    EXPECT_TRUE(showsText("100%"));
}

TEST_F(Table, HoldsWhatPaysAndCreditsTheWinOnlyWhenItIsCollected) {
    sitDown();
    seat.chooseBet(2, 1);
    dealCards("Js 4h Jd 8c 9d 9s 3c");
    EXPECT_EQ(table().held(), (Marks{true, false, true, false, false}));
    seat.hold({true, false, true, false, true});
    seat.draw();
    EXPECT_EQ(table().hand(), test::hand("Js 9s Jd 3c 9d"));
    EXPECT_TRUE(findNode("win_02.png"));
    expectGain(-20'000);

    core::post("USER_EXIT_GAME");
    wait(1);
    seat.collect();
    expectGain(20'000);
    EXPECT_EQ(account().adjusted, 0);

    dealCards("2s 5h 7d Tc Qd 3h 6s 8d Jc Kh");
    seat.draw();
    EXPECT_TRUE(findNode("handover.png"));
    wait(1);  // the round was over before the bet buttons' delayed lock
    EXPECT_TRUE(seat.chooseBet(3, 1));
    expectGain(0);
    player.returnToLobby();
}

// A collected win's counter hides as it reaches 0 and posts its end; the table is ready in the frame that the
// notice is delivered in, the next one. On one hand and on several, whose win has a counter of its own, and
// beneath another popup too.
TEST_F(Table, IsReadyAfterCollectWhenItsCountersEndIsHeard) {
    sitDown();
    for (const int hands : {1, 5}) {
        seat.chooseBet(1, hands);
        dealCards(kHighPairs[rounds++ % 2]);
        seat.hold({true, false, true, false, false});
        seat.draw();
        ASSERT_EQ(table().status(), Decided);
        const std::vector counters = findAll<CVMMoneyObject>(&table());
        const auto shown = std::ranges::find_if(counters, [](const CVMMoneyObject* counter) {
            return counter->isVisible() && counter->parent()->isVisible();
        });
        ASSERT_NE(shown, counters.end());
        player.tapOn("bt_collect_01.png");
        ASSERT_EQ(table().status(), Collecting);
        if (hands > 1) ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        int hiddenAt = 0;
        int frame = 0;
        while (table().status() == Collecting && frame < 600) {
            step();
            ++frame;
            if (!hiddenAt && !(*shown)->isVisible()) hiddenAt = frame;
        }
        ASSERT_GT(hiddenAt, 0) << hands;
        EXPECT_EQ(frame - hiddenAt, 1) << hands;
        EXPECT_EQ(table().status(), Ready);
        ui::popupManager().RemovePopup(PopupKind::News);
    }
}

TEST_F(Table, PlaysTheHandsOneAfterAnotherAtTheChosenSpeed) {
    sitDown();
    seat.chooseBet(1, 10);
    const auto barHeight = [this] { return player.find<SettingsBar>()->position().y; };
    player.tapOn("vp_setting_01.png");
    step(3);
    player.tapOn("vp_setting_01.png");  // while it slides
    wait(0.5f);
    EXPECT_EQ(barHeight(), 0);
    player.tapOn("vp_setting_01.png");
    wait(0.5f);
    EXPECT_EQ(barHeight(), -209);

    // Held whole, so that none of the hands wins and each takes its shortest time.
    constexpr std::array kNothing{"2s 5h 7d Tc Qd", "3s 6h 8d Jc Kd"};
    const auto secondsOfDraw = [&](const std::function<void()>& meanwhile) {
        dealCards(kNothing[rounds++ % 2]);
        seat.hold({true, true, true, true, true});
        const double start = CMiscFunc::GetTimer(false) / 1000;
        player.tapOn("bt_draw_01.png");
        meanwhile();
        EXPECT_TRUE(waitUntil([&] { return table().status() == Ready; }, 60));
        return CMiscFunc::GetTimer(false) / 1000 - start;
    };
    // With the tap's two frames; each wait ends on a whole frame.
    EXPECT_NEAR(secondsOfDraw([] {}), 10 * 0.16 + 2.0 / 60, 0.1);
    const double slowed = secondsOfDraw([&] {
        player.tapOn("vp_setting_01.png");
        wait(0.5f);
        EXPECT_EQ(barHeight(), -139);
        EXPECT_FALSE(player.findNode("vp_bet_01.png"));
        player.tapOn("vp_speed_normal_01.png");
    });
    EXPECT_GT(slowed, 6 * 1.5);
    EXPECT_LT(slowed, 10 * 1.5);
}

// The toggle closes the rows it opened, and nothing else: the bar that the table left wide open while a bet
// is on its way stays so. A bar that the round's end caught sliding up to its speed row closes on a press.
TEST_F(Table, TheSettingsToggleClosesOnlyTheRowsItOpened) {
    sitDown();
    const auto barHeight = [this] { return player.find<SettingsBar>()->position().y; };
    player.tapOn("vp_setting_01.png");
    wait(0.5f);
    ASSERT_EQ(barHeight(), 0);
    holdReplies(Command::VideoPokerResult);
    player.tapOn("bt_deal_01.png");
    ASSERT_EQ(table().status(), DealSent);
    player.tapOn("vp_setting_01.png");
    wait(0.5f);
    EXPECT_EQ(barHeight(), 0);
    releaseReplies();
    ASSERT_TRUE(waitUntil([&] { return table().status() == Holding; }, 2));
    wait(0.5f);
    EXPECT_EQ(barHeight(), -209);

    seat.hold({true, true, true, true, true});
    player.tapOn("bt_draw_01.png");
    player.tapOn("vp_setting_01.png");
    ASSERT_TRUE(waitUntil([&] { return table().status() == Ready; }, 1));
    wait(0.5f);
    ASSERT_EQ(barHeight(), -139);
    player.tapOn("vp_setting_01.png");
    wait(0.5f);
    EXPECT_EQ(barHeight(), -209);
}

// The dealt cards come in over half a second from the frame after the one the bet's acceptance arrives in,
// and can be held once they are in; each hand's draw waits its speed's pause, longer after a win; at normal
// speed a hand's win shows a second after its cards. Each to the frame, and beneath another popup too.
TEST_F(Table, EachHandKeepsItsBeatToTheFrameEvenUnderAPopup) {
    sitDown();
    seat.chooseBet(1, 5);
    seat.stackDeck(test::cards("2s 5h 7d Tc Qd"));
    player.tapOn("bt_deal_01.png");
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    ASSERT_TRUE(waitUntil([&] { return table().status() == Dealing; }, 1));
    const auto* card = player.find<CCardSprite>();
    int frames = 0;
    int inAt = 0;
    for (; table().status() == Dealing && frames < 100; ++frames) {
        step();
        if (!inAt && card->opacity() == 255) inAt = frames + 1;
    }
    EXPECT_EQ(frames, 30);
    EXPECT_EQ(inAt, 30) << "the cards are in as they can be held";
    ui::popupManager().RemovePopup(PopupKind::News);
    seat.draw();
    struct Beat {
        const char* speed;
        int losing;    // frames from one hand to the next
        int winning;   // after a hand that wins
        int untilWin;  // 0: at once
    };
    for (const auto& [speed, losing, winning, untilWin] :
         {Beat{"super", 10, 16, 0}, Beat{"fast", 15, 75, 0}, Beat{"normal", 90, 162, 60}}) {
        if (std::string_view(speed) != "super") chooseSpeed(speed);  // the speed at first
        // The fifth card is drawn; the first deck's hands all lose, the second's pair of jacks wins in each.
        for (const auto& [deck, gap] : {std::pair{"2s 5h 7d Tc Qd 3c 4d 8h 9c 6d", losing},
                                        {"Js 5h Jd Tc Qd 3c 4d 8h 9c 6d", winning}}) {
            dealCards(deck);
            seat.hold({true, true, true, true, false});
            int frame = 1;  // the press's: the first hand is drawn as the finger lifts, before it
            std::vector<int> drawnAt;
            table().onHandDrawn = [&](const Hand&, Money) { drawnAt.push_back(frame); };
            int titleAt = 0;
            player.tapOn("bt_draw_01.png");
            frame = 2;
            ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
            for (; table().status() == Drawing && frame < 1000; ++frame) {
                step();
                if (!titleAt && findNode("win_01.png")) titleAt = frame;
            }
            ui::popupManager().RemovePopup(PopupKind::News);
            ASSERT_EQ(drawnAt.size(), 5u) << speed;
            drawnAt.push_back(frame - 1);  // the round's end
            for (std::size_t hand = 1; hand < drawnAt.size(); ++hand)
                EXPECT_EQ(drawnAt[hand] - drawnAt[hand - 1], gap) << speed << " hand " << hand + 1;
            if (gap == winning && untilWin > 0) {
                EXPECT_EQ(titleAt - drawnAt[0], untilWin) << speed;
            }
            seat.awaitRest();
            if (table().status() == Decided) seat.collect();
        }
    }
}

// A lost connection holds the hands where they are, and the connection back plays the rest.
TEST_F(Table, TheHandsWaitForALostConnection) {
    sitDown();
    seat.chooseBet(1, 5);
    dealCards("2s 5h 7d Tc Qd");
    seat.hold({true, true, true, true, true});
    int drawn = 0;
    table().onHandDrawn = [&](const Hand&, Money) { ++drawn; };
    player.tapOn("bt_draw_01.png");
    ASSERT_TRUE(waitUntil([&] { return drawn == 2; }, 1));
    core::post("USER_POPUP_DISCONNECTION");
    wait(3);
    EXPECT_EQ(drawn, 2);
    EXPECT_EQ(table().status(), Drawing);
    core::post("USER_POPUP_DISCONNECTION_CONNECT");
    EXPECT_TRUE(waitUntil([&] { return table().status() == Ready; }, 1));
    EXPECT_EQ(drawn, 5);
}

// A card touched while the hands are drawn keeps its hold: at normal speed too, whose first hand shows its
// result a second after its cards, every hand keeps the four cards the player held.
TEST_F(Table, TheHoldsStandWhileTheHandsAreDrawn) {
    sitDown();
    seat.chooseBet(1, 5);
    chooseSpeed("normal");
    dealCards("2s 5h 7d Tc Qd 3c 4d 8h 9c 6d");
    seat.hold({true, true, true, true, false});
    std::vector<Hand> hands;
    table().onHandDrawn = [&](const Hand& hand, Money) { hands.push_back(hand); };
    player.tapOn("bt_draw_01.png");
    player.tap(player.findAll<CCardSprite>().at(0));
    EXPECT_EQ(table().held(), (Marks{true, true, true, true, false}));
    ASSERT_TRUE(waitUntil([&] { return table().status() != Drawing; }, 10));
    table().onHandDrawn = {};
    ASSERT_EQ(hands.size(), 5u);
    for (const Hand& hand : hands) EXPECT_TRUE(std::equal(hand.begin(), hand.begin() + 4, hands[0].begin()));
}

// Each hand avoids the cards on the table, which are the last hand's; a card discarded before that can
// return.
TEST_F(Table, EachHandDrawsAroundTheHandBeforeIt) {
    holdOnFiveHands("Js Jh Jd 8c 3d 3d 4c 4c 3d 3d 5c 5c 3d 3d 4c", {true, true, true, true, false});
    std::vector<Card> drawn;
    table().onHandDrawn = [&](const Hand& hand, Money) { drawn.push_back(hand[4]); };
    seat.draw();
    EXPECT_EQ(drawn, test::cards("4c 3d 5c 3d 4c"));
}

// What lies over what on the table: the hand-over sign over the cards and under the round's buttons, the win
// titles and the round's total over those, and the settings bar over all of them.
TEST_F(Table, ItsWinTitlesLieOverTheRoundsButtons) {
    holdOnFiveHands(kHighPairs[0], {true, false, true, false, false});
    seat.draw();
    ASSERT_EQ(table().status(), Decided);
    const auto depthOf = [&](const engine::Node* node) {
        while (node && node->parent() != &table()) node = node->parent();
        EXPECT_NE(node, nullptr);
        return node ? node->zOrder() : -1;
    };
    const int buttons = depthOf(player.findNode("bt_collect_01.png"));
    const int settingsBar = depthOf(player.find<SettingsBar>());
    const int roundTotal = depthOf(player.findNode("title_win.png"));
    EXPECT_GT(roundTotal, buttons);
    EXPECT_LT(roundTotal, settingsBar);
    for (const auto& child : table().children()) {
        if (!dynamic_cast<const CWinTitleSprite*>(child.get())) continue;
        EXPECT_GT(child->zOrder(), buttons);
        EXPECT_LT(child->zOrder(), settingsBar);
    }
    seat.collect();
    dealCards("2s 5h 7d Tc Qd 3h 6s 8d Jc Kh");
    seat.hold({true, true, true, true, true});
    seat.draw();
    const int handOver = depthOf(player.findNode("handover.png"));
    EXPECT_LT(handOver, buttons);
    EXPECT_GT(handOver, depthOf(player.find<CCardSprite>()));
}

TEST_F(Table, TheRoundsButtonsRestWhileTheTopBarsOptionsAreOpen) {
    sitDown();
    // A disabled button shows its third picture.
    player.tapOn("option_01.png");
    wait(0.6f);
    EXPECT_TRUE(findNode("bt_deal_03.png"));
    player.tapOn("close_btn.png");
    wait(1);
    EXPECT_TRUE(findNode("bt_deal_01.png"));
    EXPECT_TRUE(findNode("bt_double_03.png"));
}

TEST_F(Table, ChargesTheLargestBetInFullAndRefusesItOneChipShort) {
    constexpr Money kLargest = 2'500'000'000;
    sitDown(kLargest - 1);
    seat.chooseBet(5, 500);
    player.tapOn("bt_deal_01.png");
    player.awaitPopup(PopupKind::Recommand);
    EXPECT_EQ(server().requestCount(510), 0);
    player.closePopups();

    setChips(start = kLargest);
    seat.deal();
    expectGain(-kLargest);
}

// A deal that several hands share is dealt again while it is a royal flush; a single hand keeps it.
constexpr std::string_view kRoyalFirst = "Ts Js Qs Ks As 2h 5h 7h 9h Jd";

TEST_F(Table, DealsARoyalFlushToASingleHand) {
    sitDown();
    dealCards(kRoyalFirst);
    EXPECT_EQ(table().hand(), test::hand("Ts Js Qs Ks As"));
}

TEST_F(Table, DealsNoRoyalFlushToSeveralHands) {
    sitDown();
    seat.chooseBet(1, 5);
    dealCards(kRoyalFirst);
    EXPECT_EQ(table().hand(), test::hand("2h 5h 7h 9h Jd"));
}

TEST_F(Table, EachRoyalFlushOfARoundTakesItsShareOfTheJackpot) {
    sitDown();
    seat.chooseBet(1, 5);
    dealCards("Ts Js Qs Ks 3d As 4d As 5d 6d");
    seat.hold({true, true, true, true, false});
    const Money jackpot = user().m_JackpotAmount;
    const Money prizes = jackpot * 84 / 100 + user().m_VideoPokerMyPot;
    EXPECT_EQ(jackpot, roomJackpot());
    EXPECT_EQ(user().m_VideoPokerMyPot, account().pokerPot.chips);

    std::vector<PopupKind> popups;
    seat.onPopup = [&](PopupKind kind) { popups.push_back(kind); };
    seat.draw();
    EXPECT_THAT(popups, testing::ElementsAre(PopupKind::JackPot));
    expectGain(prizes - 50'000);
    EXPECT_EQ(user().m_JackpotAmount, jackpot * 16 / 100);
    EXPECT_EQ(user().m_VideoPokerMyPot, account().pokerPot.chips);

    // A count-off that ends beneath a jackpot popup leaves the table collecting until that popup closes.
    player.tapOn("bt_collect_01.png");
    ui::popupManager().ShowPopup(CJackPotPopup::create(1'000, 0, 0), PopupKind::JackPot);
    EXPECT_FALSE(waitUntil([&] { return table().status() != Collecting; }, 30));
    EXPECT_FALSE(findNode("bt_deal_01.png"));
    ui::popupManager().RemovePopup(PopupKind::JackPot);
    EXPECT_TRUE(waitUntil([&] { return table().status() == Ready; }, 1));
    expectGain(prizes - 50'000 + 2 * 2'500'000);
}

// A pot kept under a higher cap can come back with a login that sets a lower one, here in the middle of a
// round: the royal flush pays, shows and reports the pot up to the cap, so the device and the server agree.
TEST_F(Table, ARoyalFlushPaysMyPotUpToItsCap) {
    sitDown();
    dealCards("Ts Js Qs Ks 3d As");
    seat.hold({true, true, true, true, false});
    const Money cap = user().m_VideoPokerMyPotMax;
    arrange([&](server::Books&, server::Player& player) { player.pokerPot.chips = cap + 250'000; });
    // As the notice of a play on another device signs in again.
    network().Login();
    settle();
    ASSERT_EQ(user().m_VideoPokerMyPot, cap + 250'000);
    ASSERT_EQ(user().m_VideoPokerMyPotMax, cap);
    const Money share = user().m_JackpotAmount * 60 / 100;

    player.tapOn("bt_draw_01.png");
    player.awaitPopup(PopupKind::JackPot);
    player.await("the jackpot counted", [&] { return findNode("btn_ok.png"); });
    player.tapOn("btn_ok.png");
    player.await("the pot counted", [&] {
        return std::ranges::any_of(player.findAll<CVMMoneyObject>(),
                                   [&](const CVMMoneyObject* counter) { return counter->value() == cap; });
    });
    player.closePopups();
    expectGain(share + cap - 10'000);
    EXPECT_EQ(user().m_VideoPokerMyPot, 500'000);
}

TEST_F(Table, ABigWinIsCelebratedAndAnnounced) {
    sitDown();
    dealCards("Js Jh Jd 8c 8d");
    player.tapOn("bt_draw_01.png");
    player.awaitPopup(PopupKind::BigWin);
    player.await("the hand's name", [&] { return showsText("Full House"); });
    player.closePopups();
    seat.collect();
    expectGain(80'000);
    EXPECT_EQ(server().requestCount(91), 1);
}

// Several hands are named in the big-win popup by the lowest hand made in the round, the deal's included.
TEST_F(Table, ARoundOfHandsIsNamedByItsLowestHand) {
    // Three jacks dealt and held; then a full house, three times three jacks again, and four jacks.
    holdOnFiveHands("Js Jh Jd 8c 3d 8s 8d 4c 5c 6c 7c 9c Tc Jc 4s", {true, true, true, false, false});
    std::vector<PopupKind> popups;
    seat.onPopup = [&](PopupKind kind) {
        popups.push_back(kind);
        EXPECT_TRUE(showsText("Three of a Kind"));
        EXPECT_FALSE(showsText("Four of a Kind"));
        EXPECT_FALSE(showsText("Full House"));
    };
    seat.draw();
    EXPECT_THAT(popups, testing::ElementsAre(PopupKind::BigWin));
    EXPECT_EQ(server().requestCount(91), 1);
    seat.collect();
    expectGain((9 + 3 + 3 + 3 + 25 - 5) * 10'000);
}

TEST_F(Table, TheDoubleUpPaysWhatIsLeftAfterFiveGamesAtMost) {
    sitDown();
    const auto gambleWith = [this](std::string_view deck) {
        winTheBetBack();
        seat.openGamble()->setDice(
            [cards = test::cards(deck), next = 0]() mutable { return cards.at(next++); });
    };
    // A standard card, then a tie; or a lower and a higher card, and an odd number (2s) to pick the higher.
    gambleWith("7s 3s Ks 2s 7h 7d 8s 3h Kh 2s 8h 8d 6s 3d Kd 2s");
    for (int game = 1; game <= 5; ++game) {
        ASSERT_TRUE(seat.guess(Guess::High));
        EXPECT_TRUE(showsText(engine::format("Double Chance : %d / 5", game)));
        if (game < 5) player.tapOn("btn_pop_double.png");
    }
    EXPECT_TRUE(findNode("btn_pop_double_disable.png"));
    player.tapOn("btn_pop_collect.png");
    seat.awaitRest();
    expectGain(70'000);

    gambleWith("7s 3s Ks 2s");
    EXPECT_FALSE(seat.guess(Guess::Low));
    seat.awaitRest();
    expectGain(60'000);
}

// The popup shows the stake: the table's own count of the win, which its lower edge would cut, is put away.
int tableCountsShowing(const engine::Node& node, Money amount) {
    if (!node.isVisible() || dynamic_cast<const CPopupBase*>(&node)) return 0;
    const auto* counter = dynamic_cast<const CVMMoneyObject*>(&node);
    int found = counter && counter->value() == amount ? 1 : 0;
    for (const auto& child : node.children()) found += tableCountsShowing(*child, amount);
    return found;
}

TEST_F(Table, TheDoubleUpTakesNoGuessBeforeItsCardIsShown) {
    sitDown();
    winTheBetBack();
    EXPECT_EQ(tableCountsShowing(table(), 10'000), 1);
    CVideoPokerGamblePopup* gamble = seat.openGamble();
    EXPECT_EQ(tableCountsShowing(table(), 10'000), 0);
    // A standard seven; then a lower and a higher card, and an odd number (2s) to pick the higher.
    gamble->setDice([cards = test::cards("7s 3s Ks 2s"), next = 0]() mutable { return cards.at(next++); });
    wait(0.6f);  // open, but the card has not turned over yet
    player.tapOn("btn_pop_lower.png");
    EXPECT_TRUE(waitUntil([&] { return gamble->isChoiceOpen(); }));
    wait(1);
    EXPECT_TRUE(gamble->isChoiceOpen());
    core::post("USER_MONEY_ANIMATION_END", &table());  // another counter's end is not the popup's
    wait(1.5f);
    EXPECT_TRUE(gamble->isChoiceOpen());
    EXPECT_TRUE(gamble->parent());
    ASSERT_TRUE(seat.guess(Guess::High));
    const std::string turning = poker::path("gamble/card_ani.plist");
    EXPECT_TRUE(engine::SpriteFrameCache::instance().hasSheet(turning));
    player.tapOn("btn_pop_collect.png");
    seat.awaitRest();
    expectGain(10'000);
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasSheet(turning));  // gone with the popup
}

// The turning cards and the count of chances lie a level over the card faces and the buttons' menu. The
// count is a text widget, its lettering at the top left of its box.
TEST_F(Table, TheDoubleUpsTurningCardsAndChancesLieOverItsButtons) {
    sitDown();
    winTheBetBack();
    CVideoPokerGamblePopup* gamble = seat.openGamble();
    const engine::Node* menu = find<engine::Menu>(gamble);
    ASSERT_TRUE(menu);
    for (const char* over : {"card_ani_1.png", "Double Chance"}) {
        const engine::Node* node = findNode(over, gamble);
        ASSERT_TRUE(node) << over;
        EXPECT_TRUE(test::drawnOver(*node, *menu)) << over;
    }
    const engine::Label* chances = find<engine::Label>(gamble);
    ASSERT_TRUE(chances);
    EXPECT_EQ(chances->text(), "Double Chance : 1 / 5");
    const auto* widget = dynamic_cast<const CVMText*>(chances->parent());
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->getDimensions(), (engine::Size{200, 30}));
    EXPECT_EQ(widget->position(), (engine::Vec2{30 + 100, 365 + 15}));
    EXPECT_EQ(widget->zOrder(), 1);
    EXPECT_EQ(chances->fontSize(), 18);
    EXPECT_EQ(chances->hAlign(), engine::HAlign::Left);
    EXPECT_EQ(chances->vAlign(), engine::VAlign::Top);
}

// Places halve the panel's size in whole pixels, so a panel of odd size puts nothing on half a pixel.
TEST_F(Table, TheDoubleUpStandsOnWholePixelsOfAnOddPanel) {
    sitDown();
    winTheBetBack();
    const std::string panel = poker::path("gamble/pop_bg.png");
    ASSERT_TRUE(engine::Image(801, 461, {0, 90, 40, 255}).savePng(panel));
    engine::TextureCache::instance().remove(panel);
    CVideoPokerGamblePopup* gamble = seat.openGamble();
    // A standard seven, a lower and a higher card, and an odd number (2s) for the higher.
    gamble->setDice([cards = test::cards("7s 3s Ks 2s"), next = 0]() mutable { return cards.at(next++); });
    ASSERT_TRUE(seat.guess(Guess::High));
    const auto corner = [&](const char* picture) {
        engine::Node* node = findNode(picture, gamble);
        while (node && !dynamic_cast<CVMButton*>(node)) node = node->parent();
        if (!node) return engine::Vec2{-1, -1};
        const engine::Size size = node->contentSize();
        return node->position() -
               engine::Vec2{node->anchorPoint().x * size.width, node->anchorPoint().y * size.height};
    };
    // Buttons of 200 x 62 and 140 x 140, cards of 152 x 200, in a panel of 801 x 461.
    EXPECT_EQ(corner("btn_pop_double.png"), (engine::Vec2{400 - 200 - 20, 30}));
    EXPECT_EQ(corner("btn_pop_collect.png"), (engine::Vec2{400 + 20, 30}));
    EXPECT_EQ(corner("btn_pop_lower_disable.png"), (engine::Vec2{265, 190}));
    EXPECT_EQ(corner("btn_pop_higher_select.png"), (engine::Vec2{801 - 140 - 65, 190}));
    const std::vector<CCardSprite*> cards = findAll<CCardSprite>(gamble);
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0]->Node::position(), (engine::Vec2{45, 155}));
    EXPECT_EQ(cards[1]->Node::position(), (engine::Vec2{400 + 25, 155}));
    const engine::Node* title = findNode("title_win.png", gamble);
    ASSERT_TRUE(title);
    EXPECT_EQ(title->position(), (engine::Vec2{400, 230 + 170}));
}

// Each step counts its second from its cause's frame, beneath another popup too; a card turns over in six
// pictures of 0.03 s, 11 frames. What a press or a notice starts counts from the frame after its own (a tap
// steps through its press's frame; a popup opened here is pressed for in the next one).
TEST_F(Table, TheDoubleUpsStepsKeepTheirBeatsEvenUnderAPopup) {
    static constexpr int kTurn = 11;
    sitDown();
    const auto framesUntil = [this](const std::function<bool()>& done) {
        int frames = 0;
        for (; !done() && frames < 1000; ++frames) step();
        return frames;
    };
    const auto play = [this, framesUntil](std::string_view deck, Guess choice) {
        winTheBetBack();
        // As the table's double button opens it.
        const auto gamble = CVideoPokerGamblePopup::create(10'000);
        gamble->setDice([cards = test::cards(deck), next = 0]() mutable { return cards.at(next++); });
        ui::popupManager().ShowPopup(gamble, PopupKind::VideoPokerGamble);
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        step(1 + 60 + kTurn - 1);
        EXPECT_FALSE(gamble->isChoiceOpen());
        step();
        EXPECT_TRUE(gamble->isChoiceOpen());
        ui::popupManager().RemovePopup(PopupKind::News);
        tap(findNode(choice == Guess::Low ? "btn_pop_lower.png" : "btn_pop_higher.png"));
        ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
        EXPECT_EQ(framesUntil([&] { return findAll<CCardSprite>(gamble.get()).size() == 2; }), kTurn);
        return gamble;
    };
    const auto titleShown = [this](const char* title, const CPopupBase* gamble) {
        return [=, this] { return findNode(title, const_cast<CPopupBase*>(gamble)) != nullptr; };
    };
    const auto closed = [](const CPopupBase* gamble) { return [=] { return !gamble->parent(); }; };

    // A standard seven, a lower and a higher card, and an odd number (2s) for the higher.
    auto gamble = play("7s 3s Ks 2s", Guess::Low);
    EXPECT_EQ(framesUntil(titleShown("title_lose.png", gamble.get())), 60);
    EXPECT_EQ(framesUntil(closed(gamble.get())), 120);
    ui::popupManager().RemoveAllPopup();

    gamble = play("7s 3s Ks 2s", Guess::High);
    EXPECT_EQ(framesUntil(titleShown("title_win.png", gamble.get())), 60);
    EXPECT_TRUE(gamble->canCollect());
    const auto* counter = find<CVMMoneyObject>(gamble.get());
    ui::popupManager().RemovePopup(PopupKind::News);
    tap(findNode("btn_pop_collect.png"));
    ui::popupManager().ShowPopup(engine::make<CPopupBase>(), PopupKind::News);
    framesUntil([&] { return !counter->isVisible(); });
    EXPECT_EQ(user().m_GambleWin, 0);  // the end is heard as the counter's notice arrives, a frame on
    step();
    EXPECT_EQ(user().m_GambleWin, 20'000);
    EXPECT_EQ(framesUntil(closed(gamble.get())), 60);
    ui::popupManager().RemoveAllPopup();
    player.awaitReplies();
}

TEST_F(Table, ADoubleUpWithoutNetworkLeavesTheWinToCollect) {
    sitDown();
    winTheBetBack();
    phone.device.setNetwork(desktop::Device::Network::None);
    wait(1);
    ui::popupManager().RemovePopup(PopupKind::Disconnect);
    player.tapOn("bt_double_01.png");
    player.awaitPopup(PopupKind::Disconnect);

    phone.device.setNetwork(desktop::Device::Network::Wifi);
    player.closePopups();
    player.awaitReplies();
    seat.collect();
    expectGain(0);
    winTheBetBack();
}

// Asked to double without network, the popup asks the connection to close and stays as it was.
TEST_F(Table, TheDoubleUpDoublesNothingWithoutNetwork) {
    sitDown();
    winTheBetBack();
    seat.openGamble()->setDice(
        [cards = test::cards("7s 3s Ks 2s"), next = 0]() mutable { return cards.at(next++); });
    ASSERT_TRUE(seat.guess(Guess::High));
    phone.device.setNetwork(desktop::Device::Network::None);
    wait(1);
    ui::popupManager().RemovePopup(PopupKind::Disconnect);
    player.tapOn("btn_pop_double.png");
    wait(1.5f);
    EXPECT_EQ(timesLogged("CheckNetwork NotReachable"), 1);
    EXPECT_TRUE(showsText("Double Chance : 1 / 5"));
    EXPECT_TRUE(findNode("btn_pop_double.png") && findNode("btn_pop_collect.png"));

    phone.device.setNetwork(desktop::Device::Network::Wifi);
    player.awaitReplies();
    ui::popupManager().RemovePopup(PopupKind::Disconnect);
    player.tapOn("btn_pop_collect.png");
    seat.awaitRest();
    expectGain(10'000);
}

// The connection back gives the table back as its round stands: the menu stays shut until the round is over.
TEST_F(Table, AReconnectionInTheMiddleOfARoundKeepsTheMenuShut) {
    holdOnFiveHands("Js Jh Jd 8c 3d 3d 4c 4c 3d 3d 5c 5c 3d 3d 4c", {true, true, true, true, false});
    phone.device.setNetwork(desktop::Device::Network::None);
    player.awaitPopup(PopupKind::Disconnect);
    phone.device.setNetwork(desktop::Device::Network::Wifi);
    player.closePopups();
    player.awaitReplies();
    wait(1);
    ASSERT_EQ(table().status(), Holding);
    EXPECT_TRUE(findNode("bt_gamemenu_03.png"));
    EXPECT_TRUE(findNode("bt_draw_01.png"));

    seat.draw();
    ASSERT_EQ(table().status(), Decided);
    seat.collect();
    player.awaitReplies();
    wait(3);
    ASSERT_EQ(table().status(), Ready);
    EXPECT_TRUE(findNode("bt_gamemenu_01.png"));
}

TEST_F(Table, AWinLostWithTheConnectionStillReachesTheServer) {
    sitDown();
    winTheBetBack();
    server().answerNext(510, server::Writer());  // in place of booking it
    holdReplies(Command::VideoPokerResult);
    player.tapOn("bt_collect_01.png");
    wait(1);
    EXPECT_EQ(account().balance(), start - 10'000);
    server().dropConnections();
    releaseReplies();
    wait(2);
    expectGain(0);
}

TEST_F(Table, LeavingWithABetOutstandingCostsNothing) {
    sitDown();
    holdReplies(Command::VideoPokerResult);
    player.tapOn("bt_deal_01.png");
    ASSERT_EQ(table().status(), DealSent);
    core::post("USER_EXIT_GAME");
    step(5);
    releaseReplies();
    player.awaitScene<LobbySceneNew>("the lobby");
    expectGain(0);
}

TEST_F(Table, ARefusedBetIsNotCharged) {
    sitDown();
    for (int sends = 0; sends < 4; ++sends) server().failNext(510, server::Error::Invalid);
    player.tapOn("bt_deal_01.png");
    expectGain(0);
    EXPECT_EQ(table().status(), Ready);
}

// While the table waits for the bet's answer, the coin buttons it did not choose rest a second after the
// press: 60 frames after the press's own frame. A refused bet gives them back, and no late rest follows.
TEST_F(Table, ABetLongInAnsweringLocksTheOtherCoinsASecondAfterThePress) {
    sitDown();
    CVMButton* other = nullptr;
    for (CVMButton* button : findAll<CVMButton>(player.find<SettingsBar>())) {
        if (button->tag() == 2) other = button;
    }
    ASSERT_TRUE(other);
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused);
        for (int sends = 0; refused && sends < 4; ++sends) server().failNext(510, server::Error::Invalid);
        holdReplies(net::Command::VideoPokerResult);
        player.tapOn("bt_deal_01.png");
        ASSERT_EQ(table().status(), DealSent);
        step(refused ? 10 : 59);
        EXPECT_TRUE(other->isEnabled());
        if (refused) {
            releaseReplies();
            player.awaitReplies();
            ASSERT_EQ(table().status(), Ready);
            wait(1.5f);
            EXPECT_TRUE(other->isEnabled());
        }
    }
    step();
    EXPECT_FALSE(other->isEnabled());
    releaseReplies();
}

TEST_F(Table, TheMenuMarksTheCoinValueInUseAndThePickerStartsOneGame) {
    sitDown();
    seat.chooseCoinValue(100'000);
    seat.openMenu();
    CPopupBase& menu = *ui::popupManager().top();
    EXPECT_TRUE(findNode("bt_bet80_02.png", &menu));
    for (const char* other : {"bt_bet40_01.png", "bt_bet60_01.png", "bt_bet100_01.png"}) {
        EXPECT_TRUE(findNode(other, &menu)) << other;
    }
    EXPECT_FALSE(findNode("bt_bet80_01.png", &menu));

    player.tapOn("bt_change_01.png");
    CPopupBase& picker = player.awaitPopup(PopupKind::VideoPoker);
    wait(1);                                                                       // popped open
    const engine::Ref<engine::Node> jacks = findNode("bt_jacks_01.png", &picker);  // held: the picker goes
    EXPECT_TRUE(player.tap(findNode("bt_bonus_01.png", &picker)));
    player.tap(jacks);  // the picker is on its way out
    EXPECT_EQ(player.awaitScene<VideoPokerScene>("the next table").game(), DoubleBonus);
    EXPECT_EQ(server().requestCount(501), 2);
}

// In the picker the deuces button and the close button swell while pressed; the two popup buttons beside
// the deuces one stand still.
TEST_F(Table, ThePickersButtonsSwellOnlyWhereTheyShould) {
    sitDown();
    seat.openMenu();
    player.tapOn("bt_change_01.png");
    CPopupBase& picker = player.awaitPopup(PopupKind::VideoPoker);
    wait(1);  // popped open
    for (const auto& [picture, swells] : {std::pair{"bt_jacks_01.png", false},
                                          {"bt_wild_01.png", true},
                                          {"bt_bonus_01.png", false},
                                          {"closebtn.png", true}}) {
        engine::Node* found = findNode(picture, &picker);
        ASSERT_NE(found, nullptr) << picture;
        auto* button = dynamic_cast<engine::ControlButton*>(found);
        if (!button) button = dynamic_cast<engine::ControlButton*>(found->parent());
        ASSERT_NE(button, nullptr) << picture;
        const float resting = button->scale();
        const engine::Vec2 centre =
            button->convertToWorldSpace(engine::Rect{{}, button->contentSize()}.center());
        engine::Input::instance().touchBegan(centre);
        EXPECT_EQ(button->scale() > resting, swells) << picture;
        engine::Input::instance().touchEnded({1, 1});  // let go outside: nothing is picked
        EXPECT_EQ(button->scale(), resting) << picture;
    }
}

TEST_F(Table, TheMenuChangesTheCoinAndTheGameButNotTheRoom) {
    sitDown();
    const int room = user().m_RoomNo;
    seat.chooseCoinValue(1'000);
    EXPECT_TRUE(showsText("40%"));
    seat.openMenu();
    player.tapOn("bt_paytable_01.png");
    CPopupBase& payTable = player.awaitPopup(PopupKind::VideoPokerPayTable);
    for (const char* royal : {"250K", "750K", "4M"}) EXPECT_TRUE(findNode(royal, &payTable)) << royal;
    player.tapOn("closebtn.png");

    const auto pick = [this](const char* button) {
        seat.openMenu();
        player.tapOn("bt_change_01.png");
        player.awaitPopup(PopupKind::VideoPoker);
        player.tapOn(button);
        wait(1);
    };
    pick("closebtn.png");
    EXPECT_FALSE(VideoPokerScene::IsChangeRule());

    const Money jackpot = user().m_JackpotAmount += 777;  // as the server does not have it
    pick("bt_wild_01.png");
    EXPECT_EQ(player.awaitScene<VideoPokerScene>("the next table").game(), DeucesWild);
    EXPECT_EQ(user().m_RoomNo, room);
    EXPECT_EQ(user().m_JackpotAmount, jackpot);
    wait(1);
    EXPECT_THAT(log(), testing::HasSubstr("VideoPokerGame1::~VideoPokerGame1()"));
}

}  // namespace

// The bar's slide takes a fifth of a second from the frame after the one that asked for it, whether a press,
// a reply or the round's end asked.
TEST_F(Table, TheBarSlidesForAFifthOfASecondFromTheFrameThatAskedForIt) {
    sitDown();
    seat.chooseBet(1, 10);
    const auto* bar = player.find<SettingsBar>();
    // From the frame that asked to the one that shows the bar at `y`.
    const auto framesTo = [&](float y) {
        int frames = 0;
        for (; bar->position().y != y && frames < 100; ++frames) step();
        return frames;
    };
    const auto toggle = [&] { player.tapOn("vp_setting_01.png"); };
    toggle();
    EXPECT_EQ(framesTo(0), 12) << "up by the toggle";
    toggle();
    EXPECT_EQ(framesTo(-209), 12) << "down by the toggle";

    holdReplies(Command::VideoPokerResult);
    seat.stackDeck(test::cards("2s 5h 7d Tc Qd"));
    player.tapOn("bt_deal_01.png");
    toggle();
    EXPECT_EQ(framesTo(-139), 12) << "up to the speed row by the toggle";
    releaseReplies();
    while (table().status() == DealSent) step();
    EXPECT_EQ(framesTo(-209), 12) << "down by the bet's acceptance";

    seat.awaitRest();
    seat.hold({true, true, true, true, true});
    toggle();
    EXPECT_EQ(framesTo(-139), 12);
    player.tapOn("bt_draw_01.png");
    EXPECT_EQ(framesTo(-209), 12) << "down by the draw";

    toggle();
    EXPECT_EQ(framesTo(-139), 12);
    while (table().status() == Drawing) step();
    EXPECT_EQ(framesTo(-209), 12) << "down at the round's end";
}

// Each hand's new card comes in over its speed's time, the normal speed's fifth after the four waits of the
// places to its left: counted from the frame after the one that drew it, which for the first hand is the
// press's.
TEST_F(Table, EachHandsNewCardComesInOverItsSpeedsTime) {
    sitDown();
    seat.chooseBet(1, 5);
    const CCardSprite* fifth = nullptr;
    for (CCardSprite* card : findAll<CCardSprite>()) fifth = card;
    ASSERT_TRUE(fifth);
    for (const auto& [speed, arrival] : {std::pair{"super", 6}, {"fast", 11}, {"normal", 60}}) {
        SCOPED_TRACE(speed);
        if (std::string_view(speed) != "super") chooseSpeed(speed);
        dealCards("2s 5h 7d Tc Qd 3c 4d 8h 9c 6d");
        seat.hold({true, true, true, true, false});
        EXPECT_EQ(framesUntilForEachHand([&] { return fifth->opacity() == 255; }),
                  std::vector<int>(5, arrival));
        seat.awaitRest();
    }
}

// A winning hand's markers flash a fifth of a second per picture, from the frame after the one that drew it,
// which for the first hand is the press's.
TEST_F(Table, EachWinningHandsMarkersFlashFromTheFrameAfterItsDraw) {
    holdOnFiveHands("Js 5h Jd Tc Qd 3c 4d 8h 9c 6d", {true, true, true, true, false});
    EXPECT_EQ(framesUntilForEachHand([&] { return findNode("card_winner_ani_2.png") != nullptr; }),
              std::vector<int>(5, 12));
}

// The hand count is chosen while the table is ready, each count's button offered but the chosen one's; once
// a bet is on its way a tap changes nothing, and a round locks them all. Every tenth hand drawn, over rounds
// too, is a point of experience.
TEST_F(Table, ChoosesTheHandsWhileReadyAndEveryTenthHandIsAPoint) {
    sitDown();
    const auto handButtons = [&] {
        std::vector<engine::ControlButton*> buttons;
        for (engine::ControlButton* button : findAll<engine::ControlButton>(player.find<SettingsBar>()))
            if (findNode("vp_hand_01.png", button)) buttons.push_back(button);
        return buttons;
    };
    const auto offered = [&] {
        std::vector<int> tags;
        for (const engine::ControlButton* button : handButtons())
            if (button->isEnabled()) tags.push_back(button->tag());
        return tags;
    };
    const auto tapHands = [&](int hands) {
        for (engine::ControlButton* button : handButtons())
            if (button->tag() == hands) player.tap(button);
    };
    EXPECT_EQ(offered(), (std::vector{5, 10, 50, 100, 200, 500}));
    player.tapOn("vp_setting_01.png");
    wait(0.5f);
    tapHands(5);
    EXPECT_EQ(table().bet().hands, 5);
    EXPECT_EQ(offered(), (std::vector{1, 10, 50, 100, 200, 500}));

    holdReplies(Command::VideoPokerResult);
    seat.stackDeck(test::cards("2s 5h 7d Tc Qd"));
    player.tapOn("bt_deal_01.png");
    ASSERT_EQ(table().status(), DealSent);
    tapHands(10);
    EXPECT_EQ(table().bet().hands, 5) << "refused while the bet is on its way";
    releaseReplies();
    seat.awaitRest();
    EXPECT_TRUE(offered().empty());

    player.awaitReplies();
    const int exp = user().m_Exp;
    seat.hold({true, true, true, true, true});
    seat.draw();
    seat.awaitRest();
    player.awaitReplies();
    EXPECT_EQ(user().m_Exp, exp) << "five hands";
    dealCards("3s 6h 8d Jc Kd");
    seat.hold({true, true, true, true, true});
    seat.draw();
    seat.awaitRest();
    player.awaitReplies();
    EXPECT_EQ(user().m_Exp, exp + 1) << "ten hands";
}
