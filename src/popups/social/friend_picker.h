// A table of friends, two to a row, of whom a limited number can be selected. A subclass supplies the
// friends. Photos are fetched only while the list is at rest.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/build.h"
#include "ui/table_view.h"

struct s_select_data {
    std::int64_t userIndex = 0;  // unique within one list
    std::string userName;
    std::string photoUrl;
    std::string inviteId;  // what an invitation is addressed to
    bool isChecked = false;
};

class CBaseSelectFriendTableView;

// One photo request: the friend it is for, and where the photo is.
struct LoadPhotoParam {
    std::int64_t userIndex = 0;
    std::string photoUrl;
};

class CSelectFriendTableCell : public engine::TableViewCell {
public:
    static constexpr int kHalves = 2;

    explicit CSelectFriendTableCell(CBaseSelectFriendTableView* owner);

    // Both halves, hidden until filled.
    void initResource(CBaseSelectFriendTableView* owner);
    void setCellIndex(int cellIndex) { m_cellIndex = cellIndex; }
    // Without a photo as yet. Null hides the half.
    void setFriend(int half, const s_select_data* person);
    void setUserIndex(int half, long long userIndex) { m_halves[half].userIndex = userIndex; }
    void setChecked(int half, bool checked);
    // Both halves' check buttons and boxes, by their selection.
    void setCheckButton();
    void setBackgroundVisible(int half, bool visible);
    void setUserName(int half, const char* name);
    // In place of the half's photo, which goes.
    void setUserPhoto(int half, engine::Node* image, bool);
    void OnClickCheckButton(engine::Node* sender);
    // The half's photo is fetched once the list is at rest.
    void awaitPhoto(int half, LoadPhotoParam request) { m_halves[half].photoDue = std::move(request); }
    // Starts the downloads that are still due.
    void loadPhotos();

private:
    struct Half {
        engine::Sprite* listBox = nullptr;
        ui::Button* checkButton = nullptr;
        engine::Label* nameLabel = nullptr;
        engine::Node* userPhoto = nullptr;
        std::optional<LoadPhotoParam> photoDue;
        long long userIndex = 0;
        bool isChecked = false;
    };

    CBaseSelectFriendTableView* m_owner = nullptr;
    int m_cellIndex = 0;
    std::array<Half, kHalves> m_halves;
};

class CBaseSelectFriendTableView : public engine::Layer,
                                   public engine::TableViewDataSource,
                                   public engine::TableViewDelegate {
public:
    // The user default that frees the close and send buttons of the popup around the picker.
    static constexpr const char* kButtonsFree = "Invite_Popup_Btn_Enable";

    // Makes the hidden table and the "Loading" status, and asks for the first page 0.3 s later.
    bool init(engine::Size viewSize, engine::Size cellSize, int pageSize, int maxChecked);

    // The popup's, which the picker keeps in step with the selection. Both are needed before the first load.
    void SetCheckBoxAllComponent(engine::Node* mark) { m_selectAllMark = mark; }
    void SetButtonActionComponent(engine::ControlButton* button) { m_actionButton = button; }

    // Drops the rows, and asks for the friends after all those received so far.
    void ReloadData();
    void OnClickCheckBtn(int cellIndex, int half);
    void SetCheckedDataAll(bool checked);

    int GetDataCount() const { return static_cast<int>(m_rows.size()); }
    int GetCheckedDataCount() const { return static_cast<int>(m_checkedData.size()); }
    const std::map<std::int64_t, const s_select_data*>& GetCheckedDataMap() const { return m_checkedData; }
    bool IsFullChecked() const { return GetCheckedDataCount() >= m_maxChecked; }
    bool IsCheckedAll() const { return IsFullChecked() || GetCheckedDataCount() >= GetDataCount(); }
    bool IsDragging() const { return !m_rows.empty() && m_tableView->isDragging(); }
    bool IsMoveScroll() const;
    bool IsActionProcessing() const { return IsDragging() || IsMoveScroll() || m_isDataLoading; }

    // The popup is closing: nothing more is loaded, added or selected.
    void Terminated() { m_isTerminated = true; }
    bool IsTerminated() const { return m_isTerminated; }

protected:
    // Ends in AddData() or showStatus(); if neither comes in time, the load has failed.
    virtual void LoadData(int offset, int count) = 0;
    void AddData(const std::vector<s_select_data>& batch);
    void showStatus(std::string_view status);
    void OnReceiveLoadFailed() { showStatus("Failed"); }

private:
    void InitLoadData();
    void load(int count);
    void endLoad();
    // The status alone, which leaves the popup's buttons as they are.
    void putStatus(std::string_view status);
    void dropRows();
    void SetCheckedData(bool checked, s_select_data& person);
    void SetCheckedSelectAllButton();
    void redrawChecks();
    void DrainLoadedPhotos();
    // The friend's photo is fetched once the list is at rest.
    void StartLoadImageThread(CSelectFriendTableCell* cell, int half, const s_select_data& person);
    const s_select_data* friendAt(int cellIndex, int half) const;
    CSelectFriendTableCell* cellInSight(int index) const;
    int cellCount() const { return (GetDataCount() + 1) / CSelectFriendTableCell::kHalves; }

    int numberOfCellsInTableView(engine::TableView*) override { return cellCount(); }
    engine::Size cellSizeForTable(engine::TableView*) override { return m_cellSize; }
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;
    void tableCellWillRecycle(engine::TableView*, engine::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    engine::Size m_cellSize;
    int m_pageSize = 0;
    int m_maxChecked = 0;
    int m_loadedCount = 0;
    std::deque<s_select_data> m_rows;  // which keep their addresses as more arrive
    std::map<std::int64_t, const s_select_data*> m_checkedData;
    double m_didScrollTime = 0;  // in milliseconds
    bool m_isSelectAll = true;
    bool m_isDataLoading = false;
    bool m_isTerminated = false;

    CVMTableView* m_tableView = nullptr;
    engine::Label* m_statusLabel;
    engine::Node* m_selectAllMark = nullptr;
    engine::ControlButton* m_actionButton = nullptr;
};
