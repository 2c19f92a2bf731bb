// The list on the gift box's collect tab: gifts under a header for each kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/money.h"
#include "engine/layer.h"
#include "popups/social/gift_picks.h"
#include "ui/table_view.h"

// A header row needs isHeader and giftKind alone; the cell reads nothing else from it.
struct s_collectgift_data {
    // The order matters: it picks the header's picture in kCategories, and GiftSorter puts higher
    // values first. A new kind goes before kKindCount and needs its name in kCategories, or that
    // entry is null.
    enum Kind { kRegular, kNews, kVip, kVipSurprise, kOther, kKindCount };

    std::int64_t giftIndex = 0;
    int giftKind = kRegular;
    Money amount = 0;
    std::string message;
    std::string senderName;
    std::string senderPhoto;  // an address, "system" or "nilo"
    std::string sentDate;
    bool isHeader = false;
};

// gift_box.h includes this header, so the popup can only be declared here.
class CGiftBoxPopup;

class CCollectGiftCell : public engine::TableViewCell {
public:
    static engine::Ref<CCollectGiftCell> create() { return engine::make<CCollectGiftCell>(); }

    void SetLayout(CGiftBoxPopup* popup, const s_collectgift_data& row);
    // Empties the whole cell, texts and buttons as well as the photo.
    void RecyclePhoto() { removeAllChildren(); }

private:
    void layOutHeader(int kind);
    void layOutGift(const s_collectgift_data& gift);
    void OnClickCollectButton();
    void OnClickCollectAllButton();

    // Null until the first SetLayout, which is why the tap handlers check it.
    CGiftBoxPopup* m_popup = nullptr;
    std::int64_t m_giftIndex = -1;
    int m_giftKind = s_collectgift_data::kRegular;
    std::string m_message;
};

// Lives inside the popup whose rows it shows.
class CCollectGiftTableView : public engine::Layer,
                              public engine::TableViewDataSource,
                              public engine::TableViewDelegate {
public:
    using Rows = std::vector<s_collectgift_data>;

    // The view keeps a reference to rows, not a copy: pass a vector that outlives it, not a
    // temporary.
    static engine::Ref<CCollectGiftTableView> createWithData(CGiftBoxPopup* popup, const Rows& rows) {
        return engine::make<CCollectGiftTableView>(popup, rows);
    }

    CCollectGiftTableView(CGiftBoxPopup* popup, const Rows& rows);

    // Call it after the rows change, as the view doesn't watch them.
    void ReloadData() { m_tableView->reloadData(); }

private:
    int numberOfCellsInTableView(engine::TableView*) override { return static_cast<int>(m_giftList.size()); }
    engine::Size cellSizeForTable(engine::TableView*) override { return {700, 95}; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;
    void tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) override;

    CGiftBoxPopup* m_popup;
    const Rows& m_giftList;
    CVMTableView* m_tableView = nullptr;
};
