// A list of past wins, on the history tab of a profile.
#pragma once

#include <vector>

#include "engine/label.h"
#include "engine/layer.h"
#include "popups/social/profile_info.h"
#include "ui/table_view.h"

class CProfileHistoryCell : public engine::TableViewCell {
public:
    static engine::Ref<CProfileHistoryCell> create() { return engine::make<CProfileHistoryCell>(); }

    CProfileHistoryCell();

    // `date` is year-month-day.
    void SetLayout(const std::string& date, const std::string& amount, const std::string& machine);

private:
    engine::Label* m_date;
    engine::Label* m_amount;
    engine::Label* m_machine;
};

// A tapped row, and scrolling, do nothing.
class CProfileHistoryTableView : public engine::Layer,
                                 private CTableViewDataSource,
                                 private CTableViewDelegate {
public:
    using Wins = std::vector<s_history_data>;

    static engine::Ref<CProfileHistoryTableView> createWithData(Wins wins) {
        return engine::make<CProfileHistoryTableView>(std::move(wins));
    }

    explicit CProfileHistoryTableView(Wins wins);

    // Takes the new wins when a list is given, and shows the list afresh.
    void Reload(const Wins* wins);

private:
    int numberOfCellsInTableView(engine::TableView*) override { return static_cast<int>(m_wins.size()); }
    engine::Size cellSizeForTable(engine::TableView*) override { return {480, 65}; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;

    Wins m_wins;
    CVMTableView* m_table;
};
