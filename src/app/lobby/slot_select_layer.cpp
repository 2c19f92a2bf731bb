/*
 * Fills a two-row strip with the catalogue's slot machines and lets three tabs choose which of
 * them show, and in what order. The items are made once, in the constructor; a change of tab only
 * gives the strip another order. A tap leads to the download or to the choice of a room, and a
 * long press to the options popup. Download notifications carry the game type as text and end in a
 * log entry, with a popup for a setback or for waiting free spins.
 */
#include "app/lobby/slot_select_layer.h"

#include "app/lobby/common.h"
#include "app/lobby/machine_face.h"
#include "app/lobby/popup_list.h"
#include "core/free_spins.h"
#include "popups/lobby_server_manager.h"
#include "popups/machine/machine_select.h"
#include "popups/machine/slot_download.h"
#include "popups/machine/slot_options.h"
#include "ui/menu_buttons.h"
#include "ui/notice_popup.h"

using namespace engine;
using namespace app::lobby;

namespace {

constexpr float kStripLeft = 115;
constexpr float kStripHeight = 450;
constexpr float kColumnWidth = 236;
constexpr float kTabPitch = 142;
// The order on the screen, which differs from that of the enum values. The row also numbers the
// pictures, so the popular tab uses those of tap_01.
constexpr CSLOTTAG kTabsFromTop[] = {CSLOTTAG_POPULAR, CSLOTTAG_NEWEST, CSLOTTAG_FAVORITE};

struct Setback {
    const char* notification;
    const char* logName;
    const char* message;
    PopupKind kind;
};

constexpr Setback kSetbacks[] = {
    {core::kDownloadFailed, "DOWNLOAD_FAILED", "Download failed. Please try again.",
     PopupKind::DownloadFailed},
    {core::kDownloadDelayed, "DOWNLOAD_DELAYED", "Download is being delayed. Please wait...",
     PopupKind::DownloadDelayed},
};

// Text that does not begin with a number gives 0.
int typeIn(const Object* typeText) { return std::atoi(unbox<std::string>(typeText).c_str()); }

void logDownload(const char* what, int type) {
    CIOSModule::sendActionLog({.playerId = player().m_UserId,
                               .category = what,
                               .categoryInfo = catalogue().GetSlotSystemNameByType(type)});
}

void report(const Setback& setback, int type) {
    logDownload(setback.logName, type);
    ui::popupManager().ShowPopup(CNoticePopup::create("common/popup/common/cm_icon_error_triangle.png",
                                                      setback.message, ui::kOkButton),
                                 setback.kind);
}

}  // namespace

// The strip takes the window from the tabs to the right edge. Its upper row, at 235, is the first
// in the order of filling.
CSlotSelectLayer::CSlotSelectLayer()
    : MachineStrip(
          {.view = {kStripLeft, winSize().height / 2 - 230, winSize().width - kStripLeft, kStripHeight},
           .margin = 0,
           .columnWidth = kColumnWidth,
           .rows = {235, 20}}) {
    // A tab can show only machines that get their item here, since changing tabs adds none.
    for (const int type : catalogue().GetPopularSortOrder(false)) {
        const auto face = make<app::MachineFace>(type);
        addItem(type, make<app::MachineItem>(face), face);
    }
    addTabs();
    // Needs both the items and the tabs, as it arranges the former and marks one of the latter.
    controlCurrentLayer(CSLOTTAG_POPULAR, 0);

    m_longPress = addChild(LongPressGestureRecognizer::create());
    // Covers the whole layer, so callLongPressEvent has to find out which machine lies under the
    // finger.
    m_longPress->setViewFrame(boundingBox());
    m_longPress->setTarget({this, &CSlotSelectLayer::callLongPressEvent});

    ui::observe(this, core::kDownloadComplete, &CSlotSelectLayer::OnDownloadSlotComplete);
    for (const Setback& setback : kSetbacks) {
        // Holding the setback by reference is fine because the table is static and outlives the
        // layer.
        ui::observe(this, setback.notification,
                    [&setback](Object* typeText) { report(setback, typeIn(typeText)); });
    }
}

void CSlotSelectLayer::addTabs() {
    const float middle = scrollView()->boundingBox().center().y + 2;
    ui::addImage(this, picture("filterline.png"), {78, middle});
    Menu* menu = addChild(Menu::create());
    for (int row = 0; const CSLOTTAG tag : kTabsFromTop) {
        const auto look = [row](const char* state) {
            return picture(format("tap_%02d_%s.png", row + 1, state));
        };
        // Rows 0, 1 and 2 lie 142 above the middle, on it and 142 below. The tag is what
        // btnClickLeftMenu turns back into the tab.
        CVMTabButton* tab = menu->addAt(CVMTabButton::create(), {10, middle + (1 - row) * kTabPitch}, 0, tag);
        tab->InitWithImageFile(look("off"), look("on"), look("off"));
        tab->setAnchorPoint(kAnchorLeft);
        tab->setHandler(ui::clicking({this, &CSlotSelectLayer::btnClickLeftMenu}));
        m_tabs.push_back(tab);
        ++row;
    }
}

std::vector<int> CSlotSelectLayer::GetDataSource(CSLOTTAG tab) {
    switch (tab) {
        case CSLOTTAG_POPULAR: return catalogue().GetPopularSortOrder(true);
        case CSLOTTAG_NEWEST: return catalogue().GetNewestSortOrder(true);
        case CSLOTTAG_FAVORITE: return catalogue().GetFavoriteSlotList(true);
    }
    // Reached only by a value outside the enum; an empty order hides all the machines.
    return {};
}

void CSlotSelectLayer::controlCurrentLayer(CSLOTTAG tab, int scrollType) {
    m_currentTab = tab;
    for (CVMTabButton* button : m_tabs) button->SetSelect(button->tag() == tab);
    showOrder(GetDataSource(tab), tab == CSLOTTAG_FAVORITE, scrollType);
}

void CSlotSelectLayer::btnClickLeftMenu(Node* tab) {
    controlCurrentLayer(static_cast<CSLOTTAG>(tab->tag()), 0);
}

void CSlotSelectLayer::OnClickSlotMenu(int type) {
    // Done even when the download has to come first, unlike in the VIP room, which selects only a
    // machine that can be played.
    selectMachine(type);
    if (!packages().canPlayGame(type)) return CSlotDownloadPopup::show(type, nullptr);
    CMachineSelectPopup::show(core::kSlotGame, type, this);
}

void CSlotSelectLayer::callLongPressEvent(const LongPressEvent& press) {
    if (scrollView()->isTouchMoved()) return;  // a slow drag
    const MenuItem* item = itemAt(press.location);
    // A press between the machines, or on one that cannot be played yet, does nothing.
    if (!item || !packages().canPlayGame(item->tag())) return;
    const auto options = CDeletePopup::create(item->tag());
    if (options) options->SetPopupDelegate(this);
    ui::popupManager().ShowPopup(options, PopupKind::Delete);
}

// Asks for the favorites again after the options close, so a machine that has left the list
// disappears. The strip then returns to its start; the other tabs keep their place.
void CSlotSelectLayer::OnClosePopup(CPopupBase* popup) {
    if (popup->GetKind() == PopupKind::Delete && m_currentTab == CSLOTTAG_FAVORITE)
        controlCurrentLayer(m_currentTab, 0);
}

void CSlotSelectLayer::onCloseDailyStamp(CDailyStampPopup*) {
    // With a parent that is no such delegate, or with none, the manager keeps the delegate it has.
    if (auto* lobby = dynamic_cast<ServerManagerDelegate*>(parent()))
        LobbyServerManager::sharedInstance()->m_delegate = lobby;
}

// Free spins may have been waiting for this very machine.
void CSlotSelectLayer::OnDownloadSlotComplete(Object* typeText) {
    const int type = typeIn(typeText);
    logDownload("DOWNLOAD_COMPLETE", type);
    const CSuperFreeSpinInfo& event = *CSuperFreeSpinInfo::sharedInstance();
    const CCustomFreeSpinInfo& stamp = *CCustomFreeSpinInfo::sharedInstance();
    // The event goes first: when both name this machine, only its popup opens.
    if (event.GetSuperFreeSpinEnabled() && event.m_GameType == type) {
        app::openPopup(this, PopupKind::SuperFreeSpin);
    } else if (stamp.GetCustomFreeSpinEnabled() && stamp.m_FreeSpinGameType == type) {
        app::openPopup(this, PopupKind::DailyStamp);
    }
}
