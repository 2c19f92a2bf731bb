// A table of friends, two to a row, of whom a limited number can be selected. A subclass supplies the
// friends. Photos are fetched only while the list is at rest.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <latch>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/worker.h"
#include "ui/build.h"
#include "ui/images.h"
#include "ui/table_view.h"

struct s_select_data {
    // The most bytes of each text that a row keeps.
    static constexpr std::size_t kNameField = 511;
    static constexpr std::size_t kPhotoField = 1023;
    static constexpr std::size_t kInviteField = 255;

    std::int64_t userIndex = 0;  // unique within one list
    std::string userName;
    std::string photoUrl;
    std::string inviteId;  // what an invitation is addressed to
    bool isChecked = false;
};

class CBaseSelectFriendTableView;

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
    void setUserPhoto(int half, CVMUrlImage* image, bool);
    void OnClickCheckButton(engine::Node* sender);
    // The half that shows the friend, or -1.
    int halfOf(long long userIndex) const;
    long long userIndexOf(int half) const { return m_halves[half].userIndex; }
    engine::Node* listBoxOf(int half) const { return m_halves[half].listBox; }

private:
    struct Half {
        engine::Sprite* listBox = nullptr;
        ui::Button* checkButton = nullptr;
        engine::Label* nameLabel = nullptr;
        CVMUrlImage* userPhoto = nullptr;
        long long userIndex = 0;
        bool isChecked = false;
    };

    CBaseSelectFriendTableView* m_owner = nullptr;
    int m_cellIndex = 0;
    std::array<Half, kHalves> m_halves;
};

// One photo request, shared by the newest requests' registry, its waiting worker and the queue of those whose
// wait is over. The worker reads only its own copies of the friend's key and address.
struct LoadPhotoParam {
    LoadPhotoParam(std::int64_t index, std::string url, CSelectFriendTableCell* cell)
        : userIndex(index), photoUrl(std::move(url)), targetCell(cell) {}

    // The request is dropped, and its worker stops waiting.
    void cancel() {
        isAlive = false;
        wakeup.stop();
    }

    std::atomic<bool> isAlive = true;
    const std::int64_t userIndex;
    const std::string photoUrl;
    const engine::WeakRef<CSelectFriendTableCell> targetCell;  // reached on the main thread only
    engine::Wakeup wakeup;                                     // what the worker sleeps on
};

class CBaseSelectFriendTableView : public engine::Layer,
                                   public engine::TableViewDataSource,
                                   public engine::TableViewDelegate {
public:
    // The user default that frees the close and send buttons of the popup around the picker.
    static constexpr const char* kButtonsFree = "Invite_Popup_Btn_Enable";

    // Makes the hidden table and the "Loading" status, and asks for the first page 0.3 s later.
    bool init(engine::Size viewSize, engine::Size cellSize, int pageSize, int maxChecked);
    // Photos still waiting are dropped.
    ~CBaseSelectFriendTableView() override;

    // The popup's, which the picker keeps in step with the selection. Both are needed before the first load.
    void SetCheckBoxAllComponent(engine::Node* mark) { m_selectAllMark = mark; }
    void SetButtonActionComponent(engine::ControlButton* button) { m_actionButton = button; }

    // Drops the rows, and asks for the friends after all those received so far.
    void ReloadData();
    // Selects or drops the friend in that half of the row, within the most the picker takes.
    void OnClickCheckBtn(int cellIndex, int half, bool checked);
    void SetCheckedDataAll(bool checked);

    int GetDataCount() const { return static_cast<int>(m_rows.size()); }
    int GetCheckedDataCount() const { return static_cast<int>(m_checkedData.size()); }
    const std::map<std::int64_t, const s_select_data*>& GetCheckedDataMap() const { return m_checkedData; }
    bool IsFullChecked() const { return GetCheckedDataCount() >= m_maxChecked; }
    bool IsCheckedAll() const { return IsFullChecked() || GetCheckedDataCount() >= GetDataCount(); }
    bool IsDragging() const { return !m_rows.empty() && m_tableView->isDragging(); }
    // The list has moved in the last 200 ms. Any thread may ask.
    static bool IsMoveScroll();
    bool IsActionProcessing() const { return IsDragging() || IsMoveScroll() || s_IsDataLoading; }

    // The popup is closing: nothing more is loaded, added or selected, and waiting photos hand nothing over.
    static void Terminated() { s_IsTerminated = true; }
    static bool IsTerminated() { return s_IsTerminated; }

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
    // Shows the photos whose wait is over.
    void DrainLoadedPhotos();
    // The friend's photo is fetched once the list is at rest, which a worker of its own waits for.
    void StartLoadImageThread(CSelectFriendTableCell* cell, const s_select_data& person);
    // Tells `looked` once it has first looked at the time.
    static void LoadPhotoThread(std::shared_ptr<LoadPhotoParam> param, std::latch& looked);
    // Drops the request registered for the friend, if it is meant for the cell.
    static void cancelPhoto(long long userIndex, const CSelectFriendTableCell* cell);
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
    bool m_isSelectAll = true;
    // One picker stands at a time; its init resets these.
    static std::atomic<double> s_DidScrollTime;  // in milliseconds; read by the photo workers
    static bool s_IsDataLoading;
    static std::atomic<bool> s_IsTerminated;

    CVMTableView* m_tableView = nullptr;
    engine::Label* m_statusLabel;
    engine::Node* m_selectAllMark = nullptr;
    engine::ControlButton* m_actionButton = nullptr;
};
