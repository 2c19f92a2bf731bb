// A scroll view over a column or row of cells that a data source supplies by index. Only the cells in sight
// are in the tree; the others wait to be refilled.
#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/scroll_view.h"

namespace engine {

class TableView;

enum class FillOrder { TopDown, BottomUp };

class TableViewCell : public Node {
public:
    static constexpr int kNoIndex = -1;

    static Ref<TableViewCell> create() { return make<TableViewCell>(); }

    int index() const { return m_index; }

private:
    friend class TableView;

    int m_index = kNoIndex;
};

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfCellsInTableView(TableView* table) = 0;
    // Override the first for cells of one size, or else the second.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    virtual Size tableCellSizeForIndex(TableView* table, int /*index*/) { return cellSizeForTable(table); }
    // Refills table->dequeueCell(), or makes a cell when that is null.
    virtual Ref<TableViewCell> tableCellAtIndex(TableView* table, int index) = 0;
};

// Of the scroll view's calls it gets only scrollViewDidScroll().
class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView*, TableViewCell*) {}
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView {
public:
    // Vertical, and already showing its first cells: the source must be ready to answer.
    static Ref<TableView> create(TableViewDataSource* source, Size viewSize,
                                 FillOrder order = FillOrder::BottomUp);

    TableView(Size viewSize, FillOrder order, const Ref<Node>& container = nullptr);

    // Also reloads.
    void setDataSource(TableViewDataSource* source);
    void setDelegate(TableViewDelegate* delegate) { m_tableDelegate = delegate; }
    void setVerticalFillOrder(FillOrder order);
    FillOrder verticalFillOrder() const { return m_fillOrder; }

    // Asks for everything afresh, and scrolls to the top or the left end.
    void reloadData();
    // Takes in a changed number or size of cells. The offset stays.
    void updateContentSize();
    // The cell that has been out of sight longest, children and all; null when there is none.
    template <std::derived_from<TableViewCell> T = TableViewCell>
    Ref<T> dequeueCell() {
        return dynamic_cast<T*>(takeFreeCell().get());
    }
    // Null when it is out of sight.
    TableViewCell* cellAtIndex(int index) const;
    void updateCellAtIndex(int index);
    // The source already counts the new cell.
    void insertCellAtIndex(int index);
    // For a cell in sight; the content keeps its size.
    void removeCellAtIndex(int index);
    // The point is in the container's coordinates. 0 before the first cell, kNoIndex past the last.
    int indexAt(Vec2 point) const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

protected:
    void didScroll() override;

private:
    bool isHorizontal() const { return direction() == ScrollDirection::Horizontal; }
    int cellCount() const { return static_cast<int>(m_starts.size()) - 1; }
    bool isValid(int index);
    void measureCells();
    void place(TableViewCell& cell, int index);
    void renumber(int first, int shift);
    void showCellsInSight();
    void recycle(int index);
    Ref<TableViewCell> takeFreeCell();
    Ref<TableViewCell> unhighlight();

    Delegate<TableViewDataSource> m_source;
    Delegate<TableViewDelegate> m_tableDelegate;
    FillOrder m_fillOrder;
    std::vector<float> m_starts{0};  // of each cell along the axis, and last the total length
    std::map<int, Ref<TableViewCell>> m_shown;
    std::deque<Ref<TableViewCell>> m_free;
    Ref<TableViewCell> m_touched;
    std::optional<ScrollDirection> m_laidOutFor;
};

}  // namespace engine
