/*
 * Keeps only the cells that cover the visible part in the container, and queues those that leave
 * it for reuse. measureCells() adds up the source's sizes in m_starts, from which place() takes
 * positions and indexAt() finds cells. Scrolling reaches showCellsInSight() through didScroll();
 * it recycles first and then asks the source for what is missing. When the number or size of cells
 * changes, m_starts has to be measured again before cells are placed. At most one cell is
 * highlighted, held in m_touched.
 */
#include "engine/table_view.h"

#include <algorithm>

namespace engine {

Ref<TableView> TableView::create(TableViewDataSource* source, Size viewSize, FillOrder order) {
    Ref<TableView> table = make<TableView>(viewSize, order);
    table->setDataSource(source);
    return table;
}

TableView::TableView(Size viewSize, FillOrder order, const Ref<Node>& container)
    : ScrollView(viewSize, container), m_fillOrder(order) {
    setDirection(ScrollDirection::Vertical);
}

void TableView::setDataSource(TableViewDataSource* source) {
    m_source = source;
    reloadData();
}

void TableView::setVerticalFillOrder(FillOrder order) {
    // With no cell shown there is nothing to lay out again, so only the order is stored.
    if (std::exchange(m_fillOrder, order) != order && !m_shown.empty()) reloadData();
}

// Layout

void TableView::reloadData() {
    while (!m_shown.empty()) recycle(m_shown.begin()->first);
    // Makes updateContentSize() take this for a first layout and go back to the start instead of
    // keeping the offset.
    m_laidOutFor.reset();
    updateContentSize();
}

void TableView::measureCells() {
    // Sizes 40, 60 and 50 give 0, 40, 100, 150: one entry more than there are cells, so cell i
    // spans entries i to i + 1.
    m_starts.assign(1, 0);
    const int count = m_source ? m_source->numberOfCellsInTableView(this) : 0;
    for (int i = 0; i < count; ++i) {
        const Size size = m_source->tableCellSizeForIndex(this, i);
        m_starts.push_back(m_starts.back() + (isHorizontal() ? size.width : size.height));
    }
}

void TableView::updateContentSize() {
    measureCells();
    const float length = m_starts.back();
    const Size size = isHorizontal() ? Size{length, viewSize().height} : Size{viewSize().width, length};
    setContentSize(cellCount() > 0 ? size : Size{});
    renumber(0, 0);
    if (std::exchange(m_laidOutFor, direction()) == direction()) return showCellsInSight();
    setContentOffset({0, isHorizontal() ? 0 : minContainerOffset().y});
}

void TableView::place(TableViewCell& cell, int index) {
    cell.m_index = index;
    cell.setAnchorPoint(kAnchorBottomLeft);
    if (isHorizontal()) return cell.setPosition(m_starts[index], 0);
    const bool topDown = m_fillOrder == FillOrder::TopDown;
    // With those sizes and a container 150 high, cell 1 lies at 150 - 100 = 50 from the top down,
    // and at 40 from the bottom up.
    cell.setPosition(0, topDown ? containerSize().height - m_starts[index + 1] : m_starts[index]);
}

// Adds `shift` to the index of the cells in sight from `first` on, and places them all anew.
void TableView::renumber(int first, int shift) {
    // Cells that would land past the end go first, because place() reads the entry after the
    // index.
    const auto moved = [=](int index) { return index >= first ? index + shift : index; };
    while (!m_shown.empty() && moved(m_shown.rbegin()->first) >= cellCount())
        recycle(m_shown.rbegin()->first);
    // The map is emptied before refilling: shifting 3 and 4 up by one in place would overwrite 4
    // before it had moved.
    for (const auto& [index, cell] : std::exchange(m_shown, {})) {
        place(*cell, moved(index));
        m_shown[moved(index)] = cell;
    }
}

// By halving. A point on the line between two cells belongs to whichever of them the halving meets first.
int TableView::indexAt(Vec2 point) const {
    const float y = m_fillOrder == FillOrder::TopDown ? containerSize().height - point.y : point.y;
    const float along = isHorizontal() ? point.x : y;
    // With starts 0, 40, 100, 150, a point at 120 misses cell 1, moves low to 2 and finds cell 2.
    int low = 0;
    int high = cellCount() - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (m_starts[middle] <= along && along <= m_starts[middle + 1]) return middle;
        if (along < m_starts[middle]) {
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    // Before the first cell low stays 0; past the last it has reached the cell count.
    return low == 0 && cellCount() > 0 ? 0 : TableViewCell::kNoIndex;
}

// Cells

void TableView::didScroll() {
    if (cellCount() == 0) return;
    m_tableDelegate.call(&TableViewDelegate::scrollViewDidScroll, this);
    showCellsInSight();
}

void TableView::showCellsInSight() {
    if (cellCount() == 0) return;
    const auto indexShownAt = [this](Vec2 inView) {
        const int index = indexAt((inView - contentOffset()) / zoomScale());
        return index == TableViewCell::kNoIndex ? cellCount() - 1 : index;
    };
    // Opposite corners of the view. From the top down the lower corner has the higher index, hence
    // the sorting.
    const auto [first, last] =
        std::minmax({indexShownAt({}), indexShownAt({viewSize().width, viewSize().height})});
    while (!m_shown.empty() && m_shown.begin()->first < first) recycle(m_shown.begin()->first);
    while (!m_shown.empty() && m_shown.rbegin()->first > last) recycle(m_shown.rbegin()->first);
    for (int index = first; index <= last; ++index) {
        if (!m_shown.contains(index)) updateCellAtIndex(index);
    }
}

bool TableView::isValid(int index) {
    return index >= 0 && m_source && index < m_source->numberOfCellsInTableView(this);
}

TableViewCell* TableView::cellAtIndex(int index) const {
    const auto found = m_shown.find(index);
    return found == m_shown.end() ? nullptr : found->second.get();
}

void TableView::updateCellAtIndex(int index) {
    // The source may count more cells than were last measured; those have no place yet.
    if (!isValid(index) || index >= cellCount()) return;
    // Recycled before the source is asked, so that it can already dequeue this cell.
    if (m_shown.contains(index)) recycle(index);
    const Ref<TableViewCell> cell = m_source->tableCellAtIndex(this, index);
    if (!cell) return;
    place(*cell, index);
    m_shown[index] = cell;
    if (cell->parent() != container()) addChild(cell);
}

void TableView::insertCellAtIndex(int index) {
    if (!isValid(index)) return;
    measureCells();
    renumber(index, 1);
    // Lays the cells out again for the new content size, and fetches the new cell if it falls in
    // sight.
    updateContentSize();
}

void TableView::removeCellAtIndex(int index) {
    if (!m_shown.contains(index)) return;
    // Has to go before the renumbering, which would move it onto its neighbour's index.
    recycle(index);
    measureCells();
    renumber(index, -1);
}

// The index must be in m_shown, as extract() gives an empty handle otherwise.
void TableView::recycle(int index) {
    const Ref<TableViewCell> cell = m_shown.extract(index).mapped();
    if (cell.get() == m_touched.get()) unhighlight();
    // Called before the index is cleared, so the delegate can still read it.
    m_tableDelegate.call(&TableViewDelegate::tableCellWillRecycle, this, cell.get());
    cell->m_index = TableViewCell::kNoIndex;
    container()->removeChild(cell);
    m_free.push_back(cell);
}

Ref<TableViewCell> TableView::takeFreeCell() {
    if (m_free.empty()) return nullptr;
    Ref<TableViewCell> cell = m_free.front();
    m_free.pop_front();
    return cell;
}

// Touches

Ref<TableViewCell> TableView::unhighlight() {
    // Cleared before the call, so a delegate that reloads the table does not get a second one.
    Ref<TableViewCell> cell = std::exchange(m_touched, nullptr);
    if (cell) m_tableDelegate.call(&TableViewDelegate::tableCellUnhighlight, this, cell.get());
    return cell;
}

bool TableView::onTouchBegan(const Touch& touch) {
    if (!ScrollView::onTouchBegan(touch)) return false;
    unhighlight();
    // A second finger leaves nothing highlighted, so it can't end in a tap.
    if (touchCount() == 1) m_touched = cellAtIndex(indexAt(container()->convertToNodeSpace(touch.location)));
    if (m_touched) m_tableDelegate.call(&TableViewDelegate::tableCellHighlight, this, m_touched.get());
    return true;
}

void TableView::onTouchMoved(const Touch& touch) {
    ScrollView::onTouchMoved(touch);
    if (isTouchMoved()) unhighlight();
}

void TableView::onTouchEnded(const Touch& touch) {
    // This reference keeps the cell alive even if the delegate reloads the table. It is null once
    // scrolling has begun.
    const Ref<TableViewCell> cell = unhighlight();
    if (cell && isVisibleInTree() && viewRect().contains(touch.location))
        m_tableDelegate.call(&TableViewDelegate::tableCellTouched, this, cell.get());
    ScrollView::onTouchEnded(touch);
}

void TableView::onTouchCancelled(const Touch& touch) {
    ScrollView::onTouchCancelled(touch);
    unhighlight();
}

}  // namespace engine
