/*
 * Shows friends two to a row, keeps which of them are checked within a limit, and brings in photos
 * once scrolling stops. load() asks the subclass through LoadData(), and AddData() or showStatus()
 * ends the load. The rows hold the data and the cells mirror it: a tap goes from the cell to the
 * table, which updates the row and redraws the visible cells. Each filled half starts a worker
 * that waits for rest and queues its request, and DrainLoadedPhotos() turns the queue into
 * pictures on the main thread. The request map and queue need s_LoadPhotoLock.
 */
#include "popups/social/friend_picker.h"

#include <mutex>
#include <queue>
#include <thread>

#include "core/field_text.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "popups/frame_clock.h"
#include "popups/social/pictures.h"
#include "popups/social/send_gift.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kHalves = CSelectFriendTableCell::kHalves;
constexpr Vec2 kPhotoAt{54, 51};
// The frame lies one step above the photo, so a photo that arrives later still goes beneath it.
enum PhotoDepth { kPhotoZ = 9, kPhotoFrameZ };
constexpr Vec2 kCheckAt{364, 52};
constexpr int kCheckTouch = INT_MIN + 70;
// A reloaded table takes touches ahead of the rows' check buttons, which a table view never swallows.
constexpr int kReloadedTableTouch = INT_MIN + 59;
constexpr double kRestMs = 200;
constexpr double kFirstLoadRestMs = 500;
constexpr auto kPhotoNap = std::chrono::milliseconds(100);
constexpr float kLoadPatience = 15;
constexpr const char* kSelectionCheck = "selection check";
constexpr int kSelectionCheckFrames = kFramesPerSecond / 10;  // 0.1 s

std::string art(const std::string& name) { return "common/popup/invite&gift/" + name; }
double nowMs() { return CMiscFunc::GetTimer(false); }

using PhotoHandle = std::shared_ptr<LoadPhotoParam>;

// Shared by the main thread and the photo workers, under s_LoadPhotoLock. Never destroyed, as a worker may
// still wake while the process ends.
std::mutex& s_LoadPhotoLock = *new std::mutex;
// The newest request for each friend, by user index. A newer one cancels the one it replaces.
std::map<std::int64_t, PhotoHandle>& s_LoadPhotoParams = *new std::map<std::int64_t, PhotoHandle>;
// Requests whose wait is over. One may be cancelled while it stands here, so the drain checks
// again.
std::queue<PhotoHandle>& s_LoadedPhotoQueue = *new std::queue<PhotoHandle>;

}  // namespace

std::atomic<double> CBaseSelectFriendTableView::s_DidScrollTime = 0;
bool CBaseSelectFriendTableView::s_IsDataLoading = false;
std::atomic<bool> CBaseSelectFriendTableView::s_IsTerminated = false;

CSelectFriendTableCell::CSelectFriendTableCell(CBaseSelectFriendTableView* owner) { initResource(owner); }

void CSelectFriendTableCell::initResource(CBaseSelectFriendTableView* owner) {
    m_owner = owner;
    for (int side = 0; side < kHalves; ++side) {
        Half& half = m_halves[side];
        half.listBox = ui::addImage(this, art("list_box.png"), {side == 0 ? 207.0f : 629.0f, 60});
        ui::addImage(half.listBox, "common/popup/common/box_pic.png", kPhotoAt, kPhotoFrameZ);
        half.nameLabel = ui::addText(half.listBox, "UserName", {102, 7.8f},
                                     {.size = 23, .box = {205, 82}, .align = HAlign::Left, .anchor = {}});
        ui::addImage(half.listBox, art("checkbox_off.png"), kCheckAt);
        // The tag carries the side, which lets one click handler serve both halves.
        half.checkButton = ui::addButton(half.listBox, art("choice_0.png"), kCheckAt,
                                         ui::clicking({this, &CSelectFriendTableCell::OnClickCheckButton}),
                                         {.zoom = false, .priority = kCheckTouch, .tag = side});
        setBackgroundVisible(side, false);
    }
}

// A friend more than the picker takes is refused with a message; the half keeps its look.
void CSelectFriendTableCell::OnClickCheckButton(Node* sender) {
    const int side = sender->tag();
    const bool checked = !m_halves[side].isChecked;
    if (CBaseSelectFriendTableView::IsTerminated()) return;
    // The limit stops only a new check; a friend can still be unchecked when the picker is full.
    if (checked && m_owner->IsFullChecked()) {
        MessageBox::show("You can select less than 50 friends at once.", "Notice");
        return;
    }
    setChecked(side, checked);
    m_owner->OnClickCheckBtn(m_cellIndex, side, checked);
}

// Takes the old photo away first, so a reused cell never shows the previous friend's picture
// beside a new name. Null only hides the half: its index, name and check stay as they were.
void CSelectFriendTableCell::setFriend(int side, const s_select_data* person) {
    setUserPhoto(side, nullptr, false);
    setBackgroundVisible(side, person != nullptr);
    if (!person) return;
    setUserIndex(side, person->userIndex);
    setUserName(side, person->userName.c_str());
    setChecked(side, person->isChecked);
}

void CSelectFriendTableCell::setBackgroundVisible(int side, bool visible) {
    m_halves[side].listBox->setVisible(visible);
}

void CSelectFriendTableCell::setUserName(int side, const char* name) {
    m_halves[side].nameLabel->setText(name);
}

// Removes the old photo and records the new one, but does not attach it: the caller has to put the
// image into the half's list box.
void CSelectFriendTableCell::setUserPhoto(int side, CVMUrlImage* image, bool) {
    Half& half = m_halves[side];
    half.listBox->removeChild(std::exchange(half.userPhoto, image));
}

void CSelectFriendTableCell::setChecked(int side, bool checked) {
    m_halves[side].isChecked = checked;
    setCheckButton();
}

void CSelectFriendTableCell::setCheckButton() {
    for (Half& half : m_halves) {
        half.checkButton->setBackground(ControlState::Normal,
                                        art(half.isChecked ? "choice_1.png" : "choice_0.png"));
        half.listBox->setImage(art(half.isChecked ? "list box_on.png" : "list_box.png"));
    }
}

int CSelectFriendTableCell::halfOf(long long userIndex) const {
    for (int side = 0; side < kHalves; ++side) {
        if (m_halves[side].userIndex == userIndex) return side;
    }
    return -1;
}

bool CBaseSelectFriendTableView::init(Size viewSize, Size cellSize, int pageSize, int maxChecked) {
    m_cellSize = cellSize;
    m_pageSize = pageSize;
    m_maxChecked = maxChecked;
    m_tableView = addChild(CVMTableView::create(this, viewSize));
    m_tableView->setDelegate(this);
    m_tableView->setTouchPriority(ui::kPopupTouch);
    m_tableView->setVisible(false);
    m_statusLabel = ui::addText(this, "Loading", viewSize.center(), {.size = 120});
    m_statusLabel->setOpacity(100);
    // These three are static and outlive a picker, so whatever the last one left, a closed state
    // above all, must be reset before this one loads.
    s_DidScrollTime = 0;
    s_IsDataLoading = false;
    s_IsTerminated = false;
    schedule(&CBaseSelectFriendTableView::DrainLoadedPhotos);
    // The table is made with its popup, by a tap, which comes before the frame's actions and schedules: the
    // wait starts among the actions, and so counts from the frame after the tap.
    runAction(call([this] { scheduleOnce(&CBaseSelectFriendTableView::InitLoadData, 0.3f); }));
    return true;
}

CBaseSelectFriendTableView::~CBaseSelectFriendTableView() {
    const std::lock_guard lock(s_LoadPhotoLock);
    // Cancelling wakes the sleeping workers. Each holds its own share of its request, which
    // therefore outlasts the clearing of the map.
    for (const auto& [userIndex, param] : s_LoadPhotoParams) param->cancel();
    s_LoadPhotoParams.clear();
    s_LoadedPhotoQueue = {};
}

void CBaseSelectFriendTableView::InitLoadData() {
    // Sets the last movement in the future, which holds photos back while the first page comes in.
    // Started at 1000 ms, it stores 1500, and IsMoveScroll() stays true up to 1700.
    s_DidScrollTime = nowMs() + kFirstLoadRestMs;
    load(m_pageSize);
}

void CBaseSelectFriendTableView::ReloadData() {
    dropRows();
    putStatus("Loading");
    m_tableView->setTouchPriority(kReloadedTableTouch);
    m_tableView->setZOrder(1);
    // With this set, AddData() checks the arriving friends by itself until the limit is reached.
    m_isSelectAll = true;
    m_selectAllMark->setVisible(true);
    m_actionButton->setEnabled(false);
    load(m_maxChecked);
}

void CBaseSelectFriendTableView::load(int count) {
    if (s_IsTerminated) return;
    s_IsDataLoading = true;
    UserDefaults::instance().setBool(kButtonsFree, false);
    // The timer starts before LoadData(), so a subclass that answers at once finds it there to be
    // stopped by endLoad().
    scheduleOnce(&CBaseSelectFriendTableView::OnReceiveLoadFailed, kLoadPatience);
    LoadData(m_loadedCount, count);
}

// The flag and the timer go together: a timer left running would put "Failed" over a list that had
// arrived.
void CBaseSelectFriendTableView::endLoad() {
    s_IsDataLoading = false;
    unschedule(&CBaseSelectFriendTableView::OnReceiveLoadFailed);
}

void CBaseSelectFriendTableView::showStatus(std::string_view status) {
    putStatus(status);
    if (!s_IsTerminated) UserDefaults::instance().setBool(kButtonsFree, true);
}

void CBaseSelectFriendTableView::putStatus(std::string_view status) {
    // Comes before the check for closing, so the load is ended even when no status is shown any
    // more.
    endLoad();
    if (s_IsTerminated) return;
    m_tableView->setVisible(false);
    m_statusLabel->setText(status);
    m_statusLabel->setVisible(true);
}

void CBaseSelectFriendTableView::dropRows() {
    // The checked map points into the rows, so it is emptied before them. Pointers taken from
    // GetCheckedDataMap() end here too.
    m_checkedData.clear();
    m_rows.clear();
    m_tableView->reloadData();
}

void CBaseSelectFriendTableView::AddData(const std::vector<s_select_data>& batch) {
    if (s_IsTerminated) return;
    // After a gift was sent, the next batch replaces the list instead of adding to it. Clearing
    // the flag lets later batches append again.
    if (UserDefaults::instance().getBool(CSendGiftPopup::kGiftSent)) {
        UserDefaults::instance().setBool(CSendGiftPopup::kGiftSent, false);
        dropRows();
    }
    for (const s_select_data& person : batch) {
        // The check mark is not copied from the batch: a row starts unchecked, and only the
        // select-all step below checks it.
        s_select_data& row = m_rows.emplace_back(s_select_data{
            .userIndex = person.userIndex,
            .userName = std::string(core::fitText(person.userName, s_select_data::kNameField)),
            .photoUrl = std::string(core::fitText(person.photoUrl, s_select_data::kPhotoField)),
            .inviteId = std::string(core::fitText(person.inviteId, s_select_data::kInviteField))});
        // The limit is tested for each friend, so a batch may be checked in part. With a limit of
        // 50 and 48 checked, a batch of 10 gets its first two checked.
        if (m_isSelectAll && !IsFullChecked()) SetCheckedData(true, row);
    }
    // Counts all friends received, including rows dropped since, because it is the offset of the
    // next request and not the length of the list.
    m_loadedCount += static_cast<int>(batch.size());

    // An empty list frees the popup's buttons with the selection's check, a moment later.
    if (m_rows.empty()) {
        putStatus("None");
        m_selectAllMark->setVisible(false);
        m_actionButton->setEnabled(false);
    } else {
        m_statusLabel->setVisible(false);
        m_tableView->setVisible(true);
        m_tableView->reloadData();
        endLoad();
    }
    // Counted from the next frame, as most batches come with a reply or a notice, ahead of the frame's
    // schedules.
    popups::startFrameClock(*this, kSelectionCheck, kSelectionCheckFrames, [this] {
        // The check is meant to run once for a batch, so it takes itself off the schedule.
        unschedule(kSelectionCheck);
        SetCheckedSelectAllButton();
    });
}

// Keeps the row's flag and the map in step. The map stores the address, so the person must be an
// element of m_rows and not a copy.
void CBaseSelectFriendTableView::SetCheckedData(bool checked, s_select_data& person) {
    person.isChecked = checked;
    if (checked) {
        m_checkedData[person.userIndex] = &person;
    } else {
        m_checkedData.erase(person.userIndex);
    }
}

void CBaseSelectFriendTableView::OnClickCheckBtn(int cellIndex, int half, bool checked) {
    if (s_IsTerminated || !friendAt(cellIndex, half)) return;
    s_select_data& person = m_rows[kHalves * cellIndex + half];
    if (checked && !person.isChecked && IsFullChecked()) return;
    SetCheckedData(checked, person);
    redrawChecks();
    // During a load this is left to the check that AddData() starts, since it would free the
    // popup's buttons too early.
    if (!s_IsDataLoading) SetCheckedSelectAllButton();
}

void CBaseSelectFriendTableView::SetCheckedSelectAllButton() {
    // Unchecking one friend therefore also stops later batches from being checked on arrival. A
    // full selection counts as all: with 80 rows and a limit of 50, 50 checked is all and 49 is
    // not.
    m_isSelectAll = IsCheckedAll();
    m_selectAllMark->setVisible(m_isSelectAll);
    m_actionButton->setEnabled(!m_checkedData.empty());
    UserDefaults::instance().setBool(kButtonsFree, true);
}

void CBaseSelectFriendTableView::SetCheckedDataAll(bool checked) {
    if (s_IsTerminated) return;
    m_isSelectAll = checked && !m_rows.empty();
    m_selectAllMark->setVisible(m_isSelectAll);
    m_actionButton->setEnabled(m_isSelectAll);
    // Emptied first so that the limit counts from zero. With 80 rows and a limit of 50, the first
    // 50 in list order are checked and the other 30 unchecked.
    m_checkedData.clear();
    for (s_select_data& person : m_rows) SetCheckedData(checked && !IsFullChecked(), person);
    redrawChecks();
}

void CBaseSelectFriendTableView::redrawChecks() {
    for (int i = 0; i < GetDataCount(); ++i) {
        // Friend 5 is half 1 of cell 2. Rows out of sight have no cell, and take their look from
        // setFriend() when they appear.
        if (auto* cell = cellInSight(i / kHalves)) cell->setChecked(i % kHalves, m_rows[i].isChecked);
    }
}

// A time still in the future gives a negative difference, which also counts as moving.
bool CBaseSelectFriendTableView::IsMoveScroll() { return nowMs() - s_DidScrollTime <= kRestMs; }

// The first load's push ahead holds however the list moves before it ends.
void CBaseSelectFriendTableView::scrollViewDidScroll(ScrollView* view) {
    // While a load runs, a scroll event at offset 0 is not taken as a movement and does not delay
    // the photos.
    if (s_IsDataLoading && view->contentOffset().y == 0) return;
    s_DidScrollTime = std::max(s_DidScrollTime.load(), nowMs());
}

void CBaseSelectFriendTableView::DrainLoadedPhotos() {
    std::queue<PhotoHandle> loaded;
    {
        const std::lock_guard lock(s_LoadPhotoLock);
        // Takes the whole queue in one swap, so workers do not wait for the lock while pictures
        // are built.
        std::swap(loaded, s_LoadedPhotoQueue);
    }
    for (; !loaded.empty(); loaded.pop()) {
        const PhotoHandle& param = loaded.front();
        CSelectFriendTableCell* cell = param->targetCell.get();
        const int half = cell ? cell->halfOf(param->userIndex) : -1;
        // Passes over a request that was cancelled after it was queued, whose cell is gone, or
        // whose cell shows other friends by now.
        if (!param->isAlive || half < 0) continue;
        const std::string address = popups::playerPicture(param->userIndex, param->photoUrl);
        cell->setUserPhoto(half, popups::addPhoto(cell->listBoxOf(half), address, kPhotoAt, 72, kPhotoZ),
                           false);
        logInfo("LoadPhotoThread() /  END / %lld", static_cast<long long>(param->userIndex));
        const std::lock_guard lock(s_LoadPhotoLock);
        // The friend may have a newer request under the same key, which has to stay registered, so
        // only this very request is erased.
        if (const auto entry = s_LoadPhotoParams.find(param->userIndex);
            entry != s_LoadPhotoParams.end() && entry->second == param)
            s_LoadPhotoParams.erase(entry);
    }
}

const s_select_data* CBaseSelectFriendTableView::friendAt(int cellIndex, int half) const {
    // Three friends make two rows, and the second half of row 1 is position 3, past the end: it
    // gets null and is hidden.
    const int position = kHalves * cellIndex + half;
    return position >= 0 && position < GetDataCount() ? &m_rows[position] : nullptr;
}

CSelectFriendTableCell* CBaseSelectFriendTableView::cellInSight(int index) const {
    return static_cast<CSelectFriendTableCell*>(m_tableView->cellAtIndex(index));
}

Ref<TableViewCell> CBaseSelectFriendTableView::tableCellAtIndex(TableView* table, int index) {
    Ref<CSelectFriendTableCell> cell = table->dequeueCell<CSelectFriendTableCell>();
    if (!cell) cell = make<CSelectFriendTableCell>(this);
    // A reused cell still has its former row number, and a tap reports that number to the table.
    cell->setCellIndex(index);
    for (int half = 0; half < kHalves; ++half) {
        const s_select_data* person = s_IsTerminated ? nullptr : friendAt(index, half);
        cell->setFriend(half, person);
        if (person) StartLoadImageThread(cell, *person);
    }
    return cell;
}

void CBaseSelectFriendTableView::StartLoadImageThread(CSelectFriendTableCell* cell,
                                                      const s_select_data& person) {
    auto param = std::make_shared<LoadPhotoParam>(person.userIndex, person.photoUrl, cell);
    {
        const std::lock_guard lock(s_LoadPhotoLock);
        PhotoHandle& registered = s_LoadPhotoParams[person.userIndex];
        if (registered) registered->cancel();
        registered = param;
    }
    // The worker takes its first look before the frame goes on, so that a list at rest shows its photos in
    // the same frame however the threads are scheduled.
    std::latch looked(1);
    // The worker refers to a latch on this stack frame. The wait below must stay, and the worker
    // must not touch the latch after counting it down.
    std::thread([param = std::move(param), &looked] { LoadPhotoThread(param, looked); }).detach();
    looked.wait();
}

void CBaseSelectFriendTableView::LoadPhotoThread(std::shared_ptr<LoadPhotoParam> param, std::latch& looked) {
    const auto userIndex = static_cast<long long>(param->userIndex);
    logInfo("LoadPhotoThread() /  START / %lld", userIndex);
    // Counts as busy from here until it sleeps, so the stepped clock waits for each look at the time.
    param->wakeup.wake();
    param->wakeup.wait();
    Duration due = Clock::uptime() + kPhotoNap;
    looked.count_down();
    // Looks again after each nap. With the last move at 1000 ms and looks at 1100, 1200 and 1300,
    // the first two still find movement, as 200 is within the limit, and the third ends the wait.
    // cancel() clears isAlive before it wakes the worker, which then leaves without queueing.
    while (IsMoveScroll()) {
        if (!param->wakeup.wait(due) || !param->isAlive) return;
        due = Clock::uptime() + kPhotoNap;
    }
    if (param->isAlive && !s_IsTerminated) {
        logInfo("LoadPhotoThread() /  is allive / %lld", userIndex);
        const std::lock_guard lock(s_LoadPhotoLock);
        s_LoadedPhotoQueue.push(param);
    }
    param->wakeup.stop();
}

void CBaseSelectFriendTableView::cancelPhoto(long long userIndex, const CSelectFriendTableCell* cell) {
    const std::lock_guard lock(s_LoadPhotoLock);
    const auto entry = s_LoadPhotoParams.find(userIndex);
    // The friend may have been requested again for another cell. Comparing the cell keeps that
    // request alive when the old cell is recycled.
    if (entry != s_LoadPhotoParams.end() && entry->second->targetCell.get() == cell) {
        entry->second->cancel();
        s_LoadPhotoParams.erase(entry);
    }
}

void CBaseSelectFriendTableView::tableCellWillRecycle(TableView*, TableViewCell* cell) {
    logInfo("CBaseSelectFriendTableView::tableCellWillRecycle() / %d", cell->index());
    auto* friends = static_cast<CSelectFriendTableCell*>(cell);
    for (int half = 0; half < kHalves; ++half) {
        // Stops the waiting worker of each half before the cell goes back for reuse, then removes
        // its photo and hides it.
        cancelPhoto(friends->userIndexOf(half), friends);
        friends->setFriend(half, nullptr);
    }
}
