/*
 * Shows past wins as rows of date, amount and machine. The table view keeps its own copy of the
 * wins and serves as its table's data source and delegate; for each row asked for, it fills a new
 * or reused cell.
 */
#include "popups/social/profile_history.h"

#include "ui/ui.h"

using namespace engine;

CProfileHistoryCell::CProfileHistoryCell() {
    constexpr Color kPale{167, 222, 255};
    // Lines are placed by their lower left corners: the upper ones reach 34.5 + 26 = 60.5, inside
    // the row's 65.
    const auto addLine = [this](Vec2 at, float width, float size, const char* font, Color color) {
        return ui::addText(this, "", at,
                           {.size = size,
                            .font = font,
                            .color = color,
                            .box = {width, 26},
                            .align = HAlign::Left,
                            .anchor = {}});
    };
    ui::addImage(this, "common/popup/profile/history/history_listbox_list.png", {0, 3})->setAnchorPoint({});
    m_date = addLine({13, 34.5f}, 150, 20, ui::kBoldFont, kPale);
    m_amount = addLine({170, 34.5f}, 300, 20, ui::kBoldFont, {234, 248, 141});
    m_machine = addLine({170, 7}, 200, 18, ui::kPlainFont, kPale);
}

void CProfileHistoryCell::SetLayout(const std::string& date, const std::string& amount,
                                    const std::string& machine) {
    // By the format, 2020-03-07 becomes "[Mar. 07. 2020]". All three lines are set each time,
    // since a reused cell still holds another win.
    m_date->setText("[" + CMiscFunc::ConvertDateFormat(date, "%4u-%2u-%2u", "%b. %d. %Y") + "]");
    m_amount->setText(amount);
    m_machine->setText(machine);
}

// `m_wins` is declared before `m_table`, so the rows are ready should the table ask for them while
// being made.
CProfileHistoryTableView::CProfileHistoryTableView(Wins wins)
    : m_wins(std::move(wins)), m_table(addChild(CVMTableView::create(this, {575, 205}))) {
    m_table->setDelegate(this);
}

void CProfileHistoryTableView::Reload(const Wins* wins) {
    if (wins) m_wins = *wins;
    m_table->reloadData();
}

Ref<TableViewCell> CProfileHistoryTableView::tableCellAtIndex(TableView* table, int index) {
    Ref<CProfileHistoryCell> cell = table->dequeueCell<CProfileHistoryCell>();
    if (!cell) cell = CProfileHistoryCell::create();
    const s_history_data& win = m_wins.at(index);
    cell->SetLayout(win.date, "$" + CMiscFunc::MakePriceString(win.amount), win.machineName);
    return cell;
}
