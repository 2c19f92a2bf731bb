#include "popups/social/friend_rows.h"

#include "ui/ui.h"

using namespace engine;

namespace popups {
namespace {

constexpr int kLockSeconds = 30;
constexpr int kListZ = 1;  // over the box

}  // namespace

FriendRows::FriendRows(float height, Callback<> requestList, Callback<const Page&> refreshList)
    : m_box(addChild(NineSlice::create("common/popup/common/cm_bg_in_box_904.png"))),
      m_requestList(std::move(requestList)),
      m_refreshList(std::move(refreshList)) {
    if (height > 0) m_box->setContentSize({m_box->contentSize().width, height});
    m_list = m_box->addChild(
        make<PullList>(m_box->contentSize(), CScrollViewDirection::Vertical, kRowHeight, m_requestList),
        kListZ);
}

Vec2 FriendRows::calcRowPosition(const Node* container, const Node* cell, int index) {
    return ui::topOf(container, cell->contentSize().height * (static_cast<float>(index) + 0.5f));
}

ui::Button* FriendRows::addRowButton(CFriendCell* cell, std::string_view picture, TapHandler onTap,
                                     const ui::Button* after) {
    const Size row = cell->contentSize();
    const float right = after ? after->position().x - after->contentSize().width / 2 - 10 : row.width - 20;
    ui::Button* button = ui::addButton(cell, picture, {}, std::move(onTap));
    button->setPosition(right - button->contentSize().width / 2, row.height / 2);
    return button;
}

void FriendRows::requestNextPage() {
    if (m_loading) return;
    if (isRequestLocked()) return m_list->glideToEnd();
    setLoading(true);
    m_arrived.reset();
    startRefreshCheck({this, &FriendRows::onDataRefreshCheckScheduler});
    sendPageRequest();
}

void FriendRows::reload() {
    m_rows.clear();
    m_list->container()->removeAllChildren();
    layOutRows();
    scrollTo(0);
    m_lockedUntil = {};
    // A page that came in before and still waits for its check was of the old list; the request for the
    // first page takes its place.
    m_loading = false;
    m_reloading = ui::showBusyIndicator();
    m_requestList();
}

void FriendRows::removeCell(CFriendCell* cell) {
    std::erase(m_rows, cell);
    cell->removeFromParent();
    layOutRows();
    scrollTo(m_list->view().contentOffset().y);
}

void FriendRows::setLoading(bool loading) {
    m_loading = loading;
    if (!loading) m_reloading.reset();
    reportLoading(loading);
}

// The rows wait for the next check. A reply cut short counts as a failed one: its missing fields would read
// as rows of a player 0, whom no answer or gift could reach.
void FriendRows::storePage(CPacketData& reply) {
    Arrival page{.total = reply.ReadInt()};
    for (int left = reply.ReadShortInt(); left > 0 && reply.ok(); --left)
        page.entries.push_back(readEntry(reply));
    if (!reply.complete()) return pageFailed();
    if (page.entries.empty()) m_lockedUntil = core::Deadline::in(kLockSeconds);
    onPageStored(page.total);
    m_arrived = std::move(page);
    reportLoading(false);
}

// The list springs back and its spinner stops: no page is coming, and the next pull asks again.
void FriendRows::pageFailed() {
    stopRefreshCheck();
    m_list->springBack();
    setLoading(false);
}

void FriendRows::onDataRefreshCheckScheduler() {
    if (!m_arrived) return;
    stopRefreshCheck();
    const Arrival page = *std::exchange(m_arrived, std::nullopt);
    // An empty page takes the list back to its end, also where the player scrolled it up meanwhile.
    if (page.entries.empty()) {
        m_list->glideToEnd();
    } else {
        m_refreshList(page.entries);
    }
    m_loading = false;
    m_reloading.reset();
    onPageShown(page.total);
}

void FriendRows::append(const Page& page) {
    const bool first = m_rows.empty();
    for (const struct_friend_info& info : page) {
        m_rows.push_back(m_list->container()->addChild(CFriendCell::create(info)));
        addButtons(m_rows.back(), info);
    }
    layOutRows();
    onRowsBuilt();
    m_list->hideSpinner();
    // The first new row takes the place of the spinner.
    scrollTo(first ? m_list->view().minContainerOffset().y
                   : -kRowHeight * static_cast<float>(page.size() - 1));
}

void FriendRows::layOutRows() {
    m_list->setLength(kRowHeight * static_cast<float>(m_rows.size()));
    for (int index = 0; CFriendCell * row : m_rows) {
        row->setTag(index);
        row->setPosition(calcRowPosition(m_list->container(), row, index++));
    }
}

void FriendRows::scrollTo(float offset) {
    CScrollView& view = m_list->view();
    view.setContentOffset({0, std::max(offset, view.minContainerOffset().y)});
}

}  // namespace popups
