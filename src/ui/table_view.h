// The game's table views. The rules of tables are in engine/table_view.h.
#pragma once

#include <string>

#include "engine/table_view.h"

using CTableViewVerticalFillOrder = engine::FillOrder;
using CTableViewDataSource = engine::TableViewDataSource;
using CTableViewDelegate = engine::TableViewDelegate;

// Vertical, and filled from the top.
class CVMTableView : public engine::TableView {
public:
    static engine::Ref<CVMTableView> create(engine::TableViewDataSource* source, engine::Size viewSize,
                                            const engine::Ref<engine::Node>& container = nullptr);

    using TableView::TableView;

    void _updateContentSize() { updateContentSize(); }
};

// Filled from the bottom, and scrolling like a CScrollView.
class CTableView : public engine::TableView {
public:
    static engine::Ref<CTableView> create(CTableViewDataSource* source, engine::Size viewSize,
                                          const engine::Ref<engine::Node>& container = nullptr);

    using TableView::TableView;

    CTableViewVerticalFillOrder getVerticalFillOrder() const { return verticalFillOrder(); }
};

// The base of what a CTableViewCell shows.
class CJTableViewData : public engine::Object {};

class CTableViewCell : public engine::TableViewCell {
public:
    virtual void setCellData(CJTableViewData*) {}
    virtual std::string getResourceName(const std::string& name) const { return m_folder + "/" + name; }

    void setResourceFolder(std::string folder) { m_folder = std::move(folder); }
    engine::Vec2 center() const { return contentSize().center(); }

private:
    std::string m_folder;
};
