/*
 * Builds the tournament popup's frame, pages, tabs and buttons, and switches between them.
 * Construction ends by selecting the first tab; from then on tabs and page buttons arrive at
 * OnSelectTab, which tells them apart by tag. A selection empties both lists and asks afresh for
 * the live or history standing, so no rows carry over from the page before. Prizes collected
 * meanwhile wait in m_collected until the popup closes.
 */
#include "popups/tournament/spinathon.h"

#include "engine/clock.h"
#include "popups/frame_clock.h"
#include "ui/scroll_view.h"
#include "ui/ui.h"

using namespace engine;
using namespace tournament;

namespace {

constexpr int kPageZ = 2;
constexpr int kPageButtonsZ = 3;
constexpr int kChosenTabZ = 1;  // over the other tabs
constexpr int kTabTitleZ = 1;   // over the tab
constexpr int kSpinnerZ = 4;    // over the frame and all on it
constexpr std::array kTabNames{"live", "history", "details"};
// Where each title's lower left corner stands on its tab.
constexpr std::array<Vec2, 3> kTabTitleAt{{{95, 39}, {65, 39}, {69, 39}}};

const ui::PopupFactory kFactory{{PopupKind::Spinathon}, &CSpinathonPopup::create};

std::string tabTitle(int tab, bool on) {
    return picture(format("title_tab_%s_%s.png", kTabNames[tab], on ? "on" : "off"));
}

}  // namespace

void CSpinathonPopup::OnSpinathonPopup(int startTab) {
    addPoppingPanel(picture("bg_tab3.png"))->setPositionY(winSize().height / 2 - 23);
    ui::addImage(m_panel, picture("tab3_inbox.png"), ui::bottomOf(m_panel, 20.3f))->setAnchorPoint({0.5f, 0});
    ui::addImage(m_panel, picture("title_livespinathon.png"), ui::topOf(m_panel, 22))
        ->setAnchorPoint({0.5f, 0});
    // Each page is as large as the panel, so a position measured on the frame also serves on a
    // page.
    for (Node*& page : m_pages) {
        page = m_panel->addChild(Node::create(), kPageZ);
        page->setContentSize(m_panel->contentSize());
    }
    // addItem puts its buttons into this menu, so it has to exist before any page is built that
    // calls addItem.
    m_pageButtons = m_panel->addChild(Menu::create(), kPageButtonsZ);
    buildLivePage();
    buildHistoryPage();
    ui::addImage(m_pages[kDetails], picture("Details/detail_page.png"), {25, 27})->setAnchorPoint({});
    buildPrizeTable();
    addTabs();
    ui::addButton(m_panel, "common/common/btn_close.png", ui::topRightOf(m_panel, {56, 56}),
                  {this, &CSpinathonPopup::OnCloseBtnClick}, {.anchor = {}, .priority = ui::kPopupTouch});
    // On the popup, by the frame's size, so that it stays put while the frame pops in.
    m_spinner = addSpinner(this, ui::centerOf(m_panel), kSpinnerZ);

    // This comes last because the handler touches the pages, tabs, lists, buttons and spinner,
    // whose pointers hold nothing usable until they are built.
    OnSelectTab(m_tabs[startTab == kHistory ? kHistory : kLive].item);
}

// The digits show the time from the clock's first tick on. Opened by a notice before the frame's schedules
// or from within them, the clock counts its seconds from the next frame.
void CSpinathonPopup::OnOpen() {
    CPopupBase::OnOpen();
    popups::startFrameClock(*this, "clock", kFramesPerSecond, [this] { OnSetSpinathonRemainTime(); });
}

void CSpinathonPopup::OnClose() {
    // A collection on its way goes on: the server may have paid it already, and the balance must follow.
    for (const net::Command command : {net::Command::SpinathonLive, net::Command::SpinathonHistory})
        ui::network().CancelRequest(command);
    for (const Prize& prize : m_collected) prize->credit();
    CPopupBase::OnClose();
}

void CSpinathonPopup::addTabs() {
    constexpr std::array kTabX{20.5f, 282.f, 545.f};
    for (int tab = kLive; tab <= kDetails; ++tab) {
        Menu* menu = m_panel->addChild(Menu::create());
        // The chosen image also serves as the disabled one, because OnSelectTab disables the
        // chosen tab's item: it stays lit and cannot be pressed again.
        const std::string chosen = picture(format("intab_%02d.png", tab + 1));
        const auto item = MenuItemSprite::create(picture("intab_off.png"), chosen, chosen,
                                                 {this, &CSpinathonPopup::OnSelectTab});
        item->setAnchorPoint({});
        menu->addAt(item, {kTabX[tab], m_panel->contentSize().height - 107}, 0, tab);
        Sprite* title = ui::addImage(item, tabTitle(tab, false), kTabTitleAt[tab], kTabTitleZ);
        title->setAnchorPoint({});
        m_tabs[tab] = {menu, item, title};
    }
}

MenuItem* CSpinathonPopup::addItem(std::string_view image, Vec2 at, Tab tag) {
    const auto item = MenuItemSprite::create(picture(image), {}, {this, &CSpinathonPopup::OnSelectTab});
    item->setAnchorPoint({});
    item->setVisible(false);
    return m_pageButtons->addAt(item, at, 0, tag);
}

CScrollView* CSpinathonPopup::addList(Node* page, Vec2 at, Size view) {
    CScrollView* list = page->addAt(CScrollView::create(view), at);
    list->setDirection(CScrollViewDirection::Vertical);
    list->setBounceable(false);
    return list;
}

Node* CSpinathonPopup::resetList(CScrollView* list, float height, float top) {
    list->getContainer()->removeAllChildren();
    list->setContentSize({list->getViewSize().width, height});
    // The offset places the content's lower edge, so its upper edge lands at `top`: a list 800
    // high with `top` at 300 gets -500, and -500 + 800 is 300.
    list->setContentOffset({0, top - height});
    return list->getContainer();
}

void CSpinathonPopup::OnSelectTab(Node* sender) {
    // One entry for each tag, in the order of Tab, so a new tag needs its entry here too.
    // kRefreshHistory is 6, for example, and entry 6 leads to kHistory.
    constexpr std::array kPageOf{kLive, kHistory, kDetails, kPrizeTable, kLive, kLive, kHistory};
    if (!sender || sender->tag() < 0 || sender->tag() >= std::ssize(kPageOf)) return;
    const auto tab = static_cast<Tab>(sender->tag());
    // This is the tag pressed, not the page: after a refresh of the history it is kRefreshHistory
    // while the page is kHistory.
    m_tab = tab;
    const Tab page = kPageOf[tab];
    for (int index = kLive; index <= kPrizeTable; ++index) m_pages[index]->setVisible(index == page);
    for (int index = kLive; index <= kDetails; ++index) {
        // The prize table has no tab of its own, so the live tab stays lit while it shows.
        const bool on = index == (page == kPrizeTable ? kLive : page);
        m_tabs[index].menu->setZOrder(on ? kChosenTabZ : 0);
        m_tabs[index].item->setEnabled(!on);
        m_tabs[index].title->setImage(tabTitle(index, on));
    }

    m_ownStanding->removeAllChildren();
    for (CScrollView* list : {m_liveList, m_historyList}) resetList(list, 0, 0);
    for (MenuItem* button : {m_more, m_back, m_refreshLive, m_refreshHistory}) button->setVisible(false);
    m_more->setVisible(page == kLive);
    m_back->setVisible(page == kPrizeTable);
    // The spinner of the page left behind goes off before the requests below, which may need it on
    // again for the new page.
    ShowAddLoadingLabel(false);
    if (page == kLive) requestLive();
    if (page == kHistory) requestHistory();
}
