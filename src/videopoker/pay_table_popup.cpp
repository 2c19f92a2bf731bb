#include "videopoker/pay_table_popup.h"

#include "ui/text.h"
#include "ui/ui.h"
#include "videopoker/assets.h"

using namespace engine;
using namespace poker;
using Self = CVideoPokerPayTablePopup;

namespace {

struct Layout {
    const char* names;
    float namesY;  // the hands' names stand a point under their amounts in the first two games
    float bottomRow;
};

constexpr std::array<Layout, kGames> kLayouts{
    {{"title_jacks", 135, 136}, {"title_dueces", 102, 103}, {"title_bonus", 0, 0}}};

// A game the table does not know shows the last one's names over an empty grid.
const Layout& layoutOf(Game game) { return isKnown(game) ? kLayouts[game - 1] : kLayouts.back(); }

constexpr float kFirstColumn = 260;
constexpr float kColumnWidth = 121;
constexpr float kRowStep = 34;
constexpr Size kAmount{kColumnWidth, 33};
constexpr float kTabTextUp = 5;
constexpr float kTabTextHeight = 30;
constexpr float kTabRow = 444;
enum Depth { kTitle = 1, kHighlight = 2, kLettering = 5 };

std::string picture(std::string_view name) { return path("popup/paytable/").append(name).append(".png"); }

float columnOf(int tab) { return kFirstColumn + kColumnWidth * tab; }

}  // namespace

bool CVideoPokerPayTablePopup::init(Game game, int coinValue, int tab) {
    InitMenu(game);
    InitPayTable(game, coinValue);
    SetBetTab(tab);
    return true;
}

// The board, its title, the hands' names, the highlight and the close button.
void CVideoPokerPayTablePopup::InitMenu(Game game) {
    const Size board = addPanel("common/popup/videopoker/paytable_bg.png")->contentSize();
    m_table = ui::addImage(this, picture("bg"), winSize().center() - Vec2{0, 20});
    ui::addImage(this, picture("title"), {winSize().center().x, board.height}, kTitle)
        ->setAnchorPoint({0.5f, 0});
    addCornerButton(m_table, {board.width + 5, board.height - 10}, {this, &Self::OnCloseBtnClick});

    const Layout& layout = layoutOf(game);
    ui::addImage(m_table, picture(layout.names), {35, layout.namesY})->setAnchorPoint({});
    m_highlight = ui::addImage(m_table, picture("choice_bg"), {}, kHighlight);
    m_highlight->setAnchorPoint({});
}

// A tab and a column of amounts for each number of coins.
void CVideoPokerPayTablePopup::InitPayTable(Game game, int coinValue) {
    for (int coins = 1; coins <= kMaxCoins; ++coins) addColumn(game, {coinValue, coins});
}

void CVideoPokerPayTablePopup::addColumn(Game game, const Bet& bet) {
    const int tab = bet.coins - 1;
    ui::Button* button = ui::addButton(
        m_table, picture("btn_bet_00"), {columnOf(tab) - 2, kTabRow}, {this, &Self::OnTabClick},
        {.disabled = picture("btn_bet_01"), .anchor = {}, .zoom = false, .neverPressed = true, .tag = tab});
    addTextWidget(button, {{0, kTabTextUp}, {button->contentSize().width, kTabTextHeight}}, 28)
        ->SetText(CMiscFunc::MakeUnitStringPoint(bet.perHand()));
    m_tabs.push_back(button);
    if (!isKnown(game)) return;

    Vec2 at{columnOf(tab), layoutOf(game).bottomRow};
    for (int index = static_cast<int>(ranking(game).size()); index >= kRoyalFlush; --index) {
        addTextWidget(m_table, {at, kAmount}, 28, HAlign::Center, kLettering)
            ->SetText(CMiscFunc::MakeUnitStringPoint(payOf(game, index, bet)));
        at.y += kRowStep;
    }
}

// The click has stopped what was sounding before it.
void CVideoPokerPayTablePopup::OnCloseBtnClick() { ClosePopup(); }

// A tab clicks over what is sounding.
void CVideoPokerPayTablePopup::OnTabClick(Node* tab) {
    core::sound().PlayInstanceSound(ui::kClickSound);
    SetBetTab(tab->tag());
}

// A tab that is not one of the five changes nothing.
void CVideoPokerPayTablePopup::SetBetTab(int tab) {
    if (tab < 0 || tab >= std::ssize(m_tabs)) return;
    for (ui::Button* button : m_tabs) button->setEnabled(button->tag() != tab);
    m_highlight->setPositionX(columnOf(tab) - 5);
}
