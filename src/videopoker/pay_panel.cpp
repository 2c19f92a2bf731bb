/*
 * Lays out one game's pay table from fixed coordinates and keeps a text for each hand's amount.
 * The constructor creates the texts in ranking order, SetPayTableMoney fills them in that same
 * order, and SetPayTableHit moves a bar onto one row. Hands are numbered from 1, down the first
 * column and then down the second.
 */
#include "videopoker/pay_panel.h"

#include "ui/text.h"
#include "ui/ui.h"
#include "videopoker/assets.h"

using namespace engine;

namespace poker {
namespace {

struct Layout {
    const char* names;
    Vec2 namesCorner;
    int rows;
    float topRow;
    // The amounts, on the names' picture: the first column's left edge and width, and the top row's foot.
    float firstAmountsX;
    float firstAmountsWidth;
    float topAmounts;
};

// Indexed by game - 1, so the entries must keep the order of the Game values.
constexpr std::array<Layout, kGames> kLayouts{
    {{"paytable/paytable_jacks.png", {180, 350}, 5, 454, 110, 152, 103},
     {"paytable/paytable_dueces.png", {180, 348}, 5, 454, 150, 112, 105},
     {"paytable/paytable_bonus.png", {180, 348}, 7, 508, 150, 112, 161}}};

constexpr float kLeftColumn = 167;
constexpr Size kRow{282, 28};
constexpr float kSecondAmountsX = 430;
constexpr float kSecondAmountsWidth = 112;

}  // namespace

PayPanel::PayPanel(Game game) : m_game(game) {
    const Layout& layout = kLayouts[game - 1];
    m_hitBar = ui::addImage(this, path("paytable/hit_bar.png"), {});
    m_hitBar->setAnchorPoint({});
    hideHit();
    Sprite* names = ui::addImage(this, path(layout.names), layout.namesCorner);
    names->setAnchorPoint({});
    for (int index = 1; index <= std::ssize(ranking(game)); ++index) {
        // With 5 rows to a column, hand 7 gives div(6, 5): column 1, row 1, the second row of the
        // right column.
        const auto [column, row] = std::div(index - 1, layout.rows);
        const float x = column == 0 ? layout.firstAmountsX : kSecondAmountsX;
        const float width = column == 0 ? layout.firstAmountsWidth : kSecondAmountsWidth;
        const Rect cell{x, layout.topAmounts - kRow.height * static_cast<float>(row), width, kRow.height};
        m_amounts.push_back(addTextWidget(names, cell, 20, HAlign::Right));
    }
}

Vec2 PayPanel::cornerOfRow(int index) const {
    // Guards the arithmetic below, which would otherwise place the bar on a row that is not there.
    if (index < 1 || index > std::ssize(ranking(m_game))) return {};
    const Layout& layout = kLayouts[m_game - 1];
    const auto [column, row] = std::div(index - 1, layout.rows);
    // For hand 7 of the first game, x is 167 + 282 = 449 and y is 454 - 28 = 426.
    return {kLeftColumn + kRow.width * column, layout.topRow - kRow.height * row};
}

void PayPanel::SetPayTableMoney(const Bet& bet) {
    // Relies on the constructor's order: the first text belongs to hand 1.
    for (int index = 1; CVMText * amount : m_amounts) {
        amount->SetText(CMiscFunc::MakeUnitStringPoint(payOf(m_game, index++, bet)));
    }
}

void PayPanel::SetPayTableHit(int index) {
    m_hitBar->setPosition(cornerOfRow(index));
    m_hitBar->setVisible(true);
}

}  // namespace poker
