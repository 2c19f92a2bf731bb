/*
 * Builds the game's two kinds of table, which differ in the end they fill from and, for one, in
 * touch priority and stop speed; each gets its data source last, when it is otherwise set up.
 */
#include "ui/table_view.h"

#include "ui/scroll_view.h"

using namespace engine;

Ref<CVMTableView> CVMTableView::create(TableViewDataSource* source, Size viewSize,
                                       const Ref<Node>& container) {
    auto table = make<CVMTableView>(viewSize, FillOrder::TopDown, container);
    table->setDataSource(source);
    return table;
}

Ref<CTableView> CTableView::create(CTableViewDataSource* source, Size viewSize, const Ref<Node>& container) {
    auto table = make<CTableView>(viewSize, FillOrder::BottomUp, container);
    table->setTouchPriority(CScrollView::kTouchPriority);
    table->setStopSpeed(CScrollView::kStopSpeed);
    table->setDataSource(source);
    return table;
}
