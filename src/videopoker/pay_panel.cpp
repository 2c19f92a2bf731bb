#include "videopoker/pay_panel.h"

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
};

constexpr std::array<Layout, kGames> kLayouts{{{"paytable/paytable_jacks.png", {180, 350}, 5, 454},
                                               {"paytable/paytable_dueces.png", {180, 348}, 5, 454},
                                               {"paytable/paytable_bonus.png", {180, 348}, 7, 508}}};

constexpr float kLeftColumn = 167;
constexpr Size kRow{282, 28};
constexpr Vec2 kAmountInRow{190, 8};
constexpr Size kAmountSize{85, kRow.height};

}  // namespace

PayPanel::PayPanel(Game game) : m_game(game) {
    const Layout& layout = kLayouts[game - 1];
    m_hitBar = ui::addImage(this, path("paytable/hit_bar.png"), {});
    m_hitBar->setAnchorPoint({});
    hideHit();
    ui::addImage(this, path(layout.names), layout.namesCorner)->setAnchorPoint({});
    for (int index = 1; index <= std::ssize(ranking(game)); ++index) {
        m_amounts.push_back(
            addText(this, "", {cornerOfRow(index) + kAmountInRow, kAmountSize}, 20, HAlign::Right));
    }
}

Vec2 PayPanel::cornerOfRow(int index) const {
    const Layout& layout = kLayouts[m_game - 1];
    const auto [column, row] = std::div(index - 1, layout.rows);
    return {kLeftColumn + kRow.width * column, layout.topRow - kRow.height * row};
}

void PayPanel::SetPayTableMoney(const Bet& bet) {
    for (int index = 1; Label * amount : m_amounts) {
        amount->setText(CMiscFunc::MakeUnitStringPoint(payOf(m_game, index++, bet)));
    }
}

void PayPanel::SetPayTableHit(int index) {
    m_hitBar->setPosition(cornerOfRow(index));
    m_hitBar->setVisible(true);
}

}  // namespace poker
