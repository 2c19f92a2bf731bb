/*
 * Lays machines out in a grid that scrolls sideways and keeps their pictures up to date. Machines
 * are added once through addItem; showOrder then decides which are visible, places them, sizes the
 * content and scrolls to a chosen one. A timer refreshes the package state of the visible
 * machines, and party events switch the stickers. The menu item's tag is the machine's type
 * throughout, and both refreshes depend on it.
 */
#include "app/lobby/machine_strip.h"

#include <algorithm>

#include "app/lobby/common.h"
#include "app/lobby/machine_face.h"

namespace app {

using namespace engine;
using namespace lobby;

namespace {

constexpr int kStripZ = 1000;
constexpr float kStatusSeconds = 0.1f;
constexpr float kScrollSeconds = 0.5f;

}  // namespace

// The busy indicator is held from here until onEnter releases it, so it covers the time in which
// the items are added.
MachineStrip::MachineStrip(Grid grid) : m_grid(std::move(grid)), m_building(ui::showBusyIndicator()) {
    m_scrollView = addAt(CScrollView::create(m_grid.view.size()), m_grid.view.origin(), kStripZ);
    m_scrollView->setDirection(ScrollDirection::Horizontal);
    m_menu = m_scrollView->addChild(ScrollMenu::create());
    m_scrollBar = ScrollBar::creatScrollbar(m_scrollView, ScrollBar::kInsideBottom);
    m_scrollView->setDelegate(this);
    m_noFavorites = ui::addImage(this, picture("img_favorites.png"),
                                 {m_grid.view.center().x, contentSize().height / 2 - 25}, kStripZ);

    ui::observe(this, "USER_JACKPOTPARTY_START", [this] { showPartyStickers(true); });
    ui::observe(this, "USER_JACKPOTPARTY_END", [this] { showPartyStickers(false); });
    schedule(&MachineStrip::updateDownloadStatus, kStatusSeconds);
}

void MachineStrip::onEnter() {
    Layer::onEnter();
    // Done on entering, when the strip has its place in the scene, because the frame is compared
    // with world positions.
    m_menu->setViewFrame(m_scrollView->viewRect());
    showPartyStickers(true);
    m_building.reset();
}

// face is kept as a plain pointer, so it must live as long as the item.
void MachineStrip::addItem(int type, const Ref<MenuItem>& item, MachineFace* face) {
    item->setHandler([this, type] { OnClickSlotMenu(type); });
    m_slotItems.push_back({m_menu->addChild(item, 0, type), face});
}

// A machine scrolled out of the frame still has a position there, so points outside the frame are
// turned away first.
MenuItem* MachineStrip::itemAt(Vec2 world) const {
    return m_scrollView->viewRect().contains(world) ? m_menu->itemAt(world) : nullptr;
}

void MachineStrip::showOrder(const std::vector<int>& order, bool isFavorites, int scrollType) {
    const int shown = slotSequenceUpdate(order);
    const int rows = static_cast<int>(m_grid.rows.size());
    // Rounds up: 7 machines in 2 rows take (7 + 1) / 2 = 4 columns. The grid must have at least
    // one row.
    const int columns = (shown + rows - 1) / rows;
    m_scrollView->setContentSize({m_grid.margin + columns * m_grid.columnWidth, m_grid.view.height});
    m_noFavorites->setVisible(isFavorites && shown == 0);
    // Needs the content size set above, which limits how far it can scroll.
    slotScrollReset(scrollType);
    // Machines that were hidden missed the timer's refreshes, so they are brought up to date at
    // once.
    updateDownloadStatus();
}

// Returns how many it has placed.
int MachineStrip::slotSequenceUpdate(const std::vector<int>& order) {
    for (const Machine& machine : m_slotItems) machine.item->setVisible(false);
    const int rows = static_cast<int>(m_grid.rows.size());
    int placed = 0;
    for (const int type : order) {
        MenuItem* item = itemOf(type);
        // A type without an item takes no cell, so the grid has no gaps.
        if (!item) continue;
        // Fills each column from the first row on. With 2 rows, the machine at index 5 lands in
        // column 2, second row.
        const int column = placed / rows;
        item->setPosition(m_grid.margin + column * m_grid.columnWidth, m_grid.rows[placed % rows]);
        item->setVisible(true);
        ++placed;
    }
    return placed;
}

// Scrolling right makes the offset negative. With content 2000 wide in a view of 1200, at most 800
// is hidden, so a left of 900 gives -800. Content narrower than the view stays at 0.
Vec2 MachineStrip::offsetShowing(float left) const {
    const float hidden = std::max(m_scrollView->containerSize().width - m_grid.view.width, 0.0f);
    return {-std::clamp(left, 0.0f, hidden), 0};
}

// Jumps there without animation and puts the machine at the left edge as far as the content
// allows.
void MachineStrip::setDownloadScroll(int type) {
    const MenuItem* item = itemOf(type);
    if (item && item->isVisible()) m_scrollView->setContentOffset(offsetShowing(item->position().x));
}

// Centres a machine that is out of view.
void MachineStrip::slotScrollReset(int type) {
    // A scroll still under way would otherwise go on moving the content after the new offset is
    // set.
    m_scrollView->stopScroll();
    const MenuItem* item = itemOf(type);
    if (!item || !item->isVisible()) return m_scrollView->setContentOffset({});

    const float x = item->position().x;
    const float inView = x + m_scrollView->contentOffset().x;
    // Goes by the item's x alone, so a machine cut off at the right edge counts as in view.
    if (inView >= 0 && inView < m_grid.view.width) return;
    // In a view of 1200 with columns of 200, a machine at 1500 gives 1500 - 500 = 1000, which
    // leaves it at 500, the middle column's place.
    m_scrollView->setContentOffsetInDuration(offsetShowing(x - (m_grid.view.width - m_grid.columnWidth) / 2),
                                             kScrollSeconds);
}

void MachineStrip::updateDownloadStatus() {
    for (const auto& [item, face] : m_slotItems) {
        if (item->isVisible()) face->showPackage(packages().getSlotInfo(item->tag()));
    }
}

void MachineStrip::showPartyStickers(bool partyIsOn) {
    for (const auto& [item, face] : m_slotItems) {
        // Passing true marks just the machines that the party lists, so onEnter can do so without
        // knowing whether a party is on.
        face->showPartySticker(partyIsOn && std::ranges::count(party().m_PartyMachines, item->tag()) > 0);
    }
}

}  // namespace app
