#include "popups/social/friend_picker.h"

#include "engine/log.h"
#include "engine/message_box.h"
#include "engine/user_defaults.h"
#include "popups/social/pictures.h"
#include "popups/social/send_gift.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr int kHalves = CSelectFriendTableCell::kHalves;
constexpr Vec2 kPhotoAt{54, 51};
enum PhotoDepth { kPhotoZ = 9, kPhotoFrameZ };
constexpr Vec2 kCheckAt{364, 52};
constexpr int kCheckTouch = INT_MIN + 70;
// A reloaded table takes touches ahead of the rows' check buttons, which a table view never swallows.
constexpr int kReloadedTableTouch = INT_MIN + 59;
constexpr double kRestMs = 200;
constexpr double kFirstLoadRestMs = 500;
constexpr float kLoadPatience = 15;

std::string art(const std::string& name) { return "common/popup/invite&gift/" + name; }
double nowMs() { return CMiscFunc::GetTimer(false); }

}  // namespace

CSelectFriendTableCell::CSelectFriendTableCell(CBaseSelectFriendTableView* owner) { initResource(owner); }

void CSelectFriendTableCell::initResource(CBaseSelectFriendTableView* owner) {
    m_owner = owner;
    for (int side = 0; side < kHalves; ++side) {
        Half& half = m_halves[side];
        half.listBox = ui::addImage(this, art("list_box.png"), {side == 0 ? 207.0f : 629.0f, 60});
        ui::addImage(half.listBox, "common/popup/common/box_pic.png", kPhotoAt, kPhotoFrameZ);
        // The name keeps clear of the photo's frame.
        half.nameLabel = ui::addText(half.listBox, "UserName", {114, 7.8f},
                                     {.size = 23, .box = {205, 82}, .align = HAlign::Left, .anchor = {}});
        ui::addImage(half.listBox, art("checkbox_off.png"), kCheckAt);
        half.checkButton = ui::addButton(half.listBox, art("choice_0.png"), kCheckAt,
                                         ui::clicking({this, &CSelectFriendTableCell::OnClickCheckButton}),
                                         {.zoom = false, .priority = kCheckTouch, .tag = side});
        setBackgroundVisible(side, false);
    }
}

void CSelectFriendTableCell::OnClickCheckButton(Node* sender) {
    m_owner->OnClickCheckBtn(m_cellIndex, sender->tag());
}

void CSelectFriendTableCell::setFriend(int side, const s_select_data* person) {
    Half& half = m_halves[side];
    setUserPhoto(side, nullptr, false);
    setBackgroundVisible(side, person != nullptr);
    half.photoDue.reset();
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

void CSelectFriendTableCell::setUserPhoto(int side, Node* image, bool) {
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

void CSelectFriendTableCell::loadPhotos() {
    for (Half& half : m_halves) {
        const auto request = std::exchange(half.photoDue, std::nullopt);
        if (!request) continue;
        const auto userIndex = static_cast<long long>(request->userIndex);
        logInfo("LoadPhotoThread() /  is allive / %lld", userIndex);
        setUserPhoto(&half - m_halves.data(),
                     popups::addPhoto(half.listBox, request->photoUrl, kPhotoAt, 72, kPhotoZ), false);
        logInfo("LoadPhotoThread() /  END / %lld", userIndex);
    }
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
    schedule(&CBaseSelectFriendTableView::DrainLoadedPhotos);
    scheduleOnce(&CBaseSelectFriendTableView::InitLoadData, 0.3f);
    return true;
}

void CBaseSelectFriendTableView::InitLoadData() {
    m_didScrollTime = nowMs() + kFirstLoadRestMs;
    load(m_pageSize);
}

void CBaseSelectFriendTableView::ReloadData() {
    dropRows();
    putStatus("Loading");
    m_tableView->setTouchPriority(kReloadedTableTouch);
    m_tableView->setZOrder(1);
    m_isSelectAll = true;
    m_selectAllMark->setVisible(true);
    m_actionButton->setEnabled(false);
    load(m_maxChecked);
}

void CBaseSelectFriendTableView::load(int count) {
    if (m_isTerminated) return;
    m_isDataLoading = true;
    UserDefaults::instance().setBool(kButtonsFree, false);
    scheduleOnce(&CBaseSelectFriendTableView::OnReceiveLoadFailed, kLoadPatience);
    LoadData(m_loadedCount, count);
}

void CBaseSelectFriendTableView::endLoad() {
    m_isDataLoading = false;
    unschedule(&CBaseSelectFriendTableView::OnReceiveLoadFailed);
}

void CBaseSelectFriendTableView::showStatus(std::string_view status) {
    putStatus(status);
    if (!m_isTerminated) UserDefaults::instance().setBool(kButtonsFree, true);
}

void CBaseSelectFriendTableView::putStatus(std::string_view status) {
    endLoad();
    if (m_isTerminated) return;
    m_tableView->setVisible(false);
    m_statusLabel->setText(status);
    m_statusLabel->setVisible(true);
}

void CBaseSelectFriendTableView::dropRows() {
    m_checkedData.clear();
    m_rows.clear();
    m_tableView->reloadData();
}

void CBaseSelectFriendTableView::AddData(const std::vector<s_select_data>& batch) {
    if (m_isTerminated) return;
    if (UserDefaults::instance().getBool(CSendGiftPopup::kGiftSent)) {
        UserDefaults::instance().setBool(CSendGiftPopup::kGiftSent, false);
        dropRows();
    }
    for (const s_select_data& person : batch) {
        s_select_data& row = m_rows.emplace_back(person);
        if (m_isSelectAll && !IsFullChecked()) SetCheckedData(true, row);
    }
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
    scheduleOnce(&CBaseSelectFriendTableView::SetCheckedSelectAllButton, 0.1f);
}

void CBaseSelectFriendTableView::SetCheckedData(bool checked, s_select_data& person) {
    person.isChecked = checked;
    if (checked) {
        m_checkedData[person.userIndex] = &person;
    } else {
        m_checkedData.erase(person.userIndex);
    }
}

void CBaseSelectFriendTableView::OnClickCheckBtn(int cellIndex, int half) {
    if (m_isTerminated || !friendAt(cellIndex, half)) return;
    s_select_data& person = m_rows[kHalves * cellIndex + half];
    if (!person.isChecked && IsFullChecked()) {
        MessageBox::show("You can select less than 50 friends at once.", "Notice");
        return;
    }
    SetCheckedData(!person.isChecked, person);
    redrawChecks();
    if (!m_isDataLoading) SetCheckedSelectAllButton();
}

void CBaseSelectFriendTableView::SetCheckedSelectAllButton() {
    m_isSelectAll = IsCheckedAll();
    m_selectAllMark->setVisible(m_isSelectAll);
    m_actionButton->setEnabled(!m_checkedData.empty());
    UserDefaults::instance().setBool(kButtonsFree, true);
}

void CBaseSelectFriendTableView::SetCheckedDataAll(bool checked) {
    if (m_isTerminated) return;
    m_isSelectAll = checked && !m_rows.empty();
    m_selectAllMark->setVisible(m_isSelectAll);
    m_actionButton->setEnabled(m_isSelectAll);
    m_checkedData.clear();
    for (s_select_data& person : m_rows) SetCheckedData(checked && !IsFullChecked(), person);
    redrawChecks();
}

void CBaseSelectFriendTableView::redrawChecks() {
    for (int i = 0; i < GetDataCount(); ++i) {
        if (auto* cell = cellInSight(i / kHalves)) cell->setChecked(i % kHalves, m_rows[i].isChecked);
    }
}

bool CBaseSelectFriendTableView::IsMoveScroll() const { return nowMs() - m_didScrollTime <= kRestMs; }

void CBaseSelectFriendTableView::scrollViewDidScroll(ScrollView* view) {
    if (m_isDataLoading && view->contentOffset().y == 0) return;
    m_didScrollTime = std::max(m_didScrollTime, nowMs());
}

void CBaseSelectFriendTableView::DrainLoadedPhotos() {
    if (m_isTerminated || IsMoveScroll()) return;
    for (int index = 0; index < cellCount(); ++index) {
        if (auto* cell = cellInSight(index)) cell->loadPhotos();
    }
}

const s_select_data* CBaseSelectFriendTableView::friendAt(int cellIndex, int half) const {
    const int position = kHalves * cellIndex + half;
    return position >= 0 && position < GetDataCount() ? &m_rows[position] : nullptr;
}

CSelectFriendTableCell* CBaseSelectFriendTableView::cellInSight(int index) const {
    return static_cast<CSelectFriendTableCell*>(m_tableView->cellAtIndex(index));
}

Ref<TableViewCell> CBaseSelectFriendTableView::tableCellAtIndex(TableView* table, int index) {
    Ref<CSelectFriendTableCell> cell = table->dequeueCell<CSelectFriendTableCell>();
    if (!cell) cell = make<CSelectFriendTableCell>(this);
    cell->setCellIndex(index);
    for (int half = 0; half < kHalves; ++half) {
        const s_select_data* person = m_isTerminated ? nullptr : friendAt(index, half);
        cell->setFriend(half, person);
        if (person) StartLoadImageThread(cell, half, *person);
    }
    return cell;
}

void CBaseSelectFriendTableView::StartLoadImageThread(CSelectFriendTableCell* cell, int half,
                                                      const s_select_data& person) {
    cell->awaitPhoto(half, {person.userIndex, popups::playerPicture(person.userIndex, person.photoUrl)});
    logInfo("LoadPhotoThread() /  START / %lld", static_cast<long long>(person.userIndex));
}

void CBaseSelectFriendTableView::tableCellWillRecycle(TableView*, TableViewCell* cell) {
    logInfo("CBaseSelectFriendTableView::tableCellWillRecycle() / %d", cell->index());
    for (int half = 0; half < kHalves; ++half)
        static_cast<CSelectFriendTableCell*>(cell)->setFriend(half, nullptr);
}
