/*
 * Asks whether to download one machine's package and, for a slot machine, whether to fetch all the
 * others too. A tap on the download button passes through up to three tests: storage for the
 * chosen package, the state of the tick, and the type of network. A download of everything without
 * Wi-Fi first opens an inner warning, whose answer comes back through OnReceivePopupResult. The
 * delegate hears of the outcome through report, and the steps are logged with the player's id.
 */
#include "popups/machine/slot_download.h"

#include "core/misc_func.h"
#include "core/resource_manager.h"
#include "core/slot_info_manager.h"
#include "core/user_info.h"
#include "net/bridges/ios_module.h"
#include "ui/popup_manager.h"

using namespace engine;

namespace {

constexpr const char* kPanel = "common/popup/common/bg_pop_634.png";
// The panel holds the check box, which holds the tick.
enum Tag { kPanelTag = 1, kCheckBoxTag, kTickTag };

std::string picture(const std::string& name) { return "common/popup/SlotDownload/" + name; }

ResourceManager& packages() { return *ResourceManager::sharedInstance(); }

void logAction(const char* category, const std::string& info = {}, const std::string& action = {}) {
    CIOSModule::sendActionLog({.playerId = CUserInfo::sharedInstance()->m_UserId,
                               .category = category,
                               .categoryInfo = info,
                               .action = action});
}

// The default argument is evaluated afresh at each call, so it gives the free space at that
// moment. DOWNLOAD_START passes the size of the package instead, so what the logged amount means
// depends on the category.
void logBytes(const char* category, int gameType, std::int64_t bytes = CIOSModule::getInternalSpace()) {
    logAction(category, std::to_string(gameType), CMiscFunc::ConvertStorageUnit(bytes));
}

}  // namespace

Ref<CSlotDownloadPopup> CSlotDownloadPopup::create(int gameType) {
    // Video poker is let through before the catalogue is asked, as its number 0 stands for no slot
    // machine there.
    if (gameType != kVideoPoker && !CSlotInfoManager::sharedInstance()->CheckClientHasSlot(gameType))
        return nullptr;
    return make<CSlotDownloadPopup>(gameType);
}

void CSlotDownloadPopup::show(int gameType, CSlotDownloadPopupDelegate* delegate, PopupDelegate* owner,
                              PopupPriority priority) {
    const Ref<CSlotDownloadPopup> popup = create(gameType);
    if (!popup) return;
    // Both delegates are set before the popup is handed to the manager, so they are in place
    // whenever it opens.
    popup->setSlotDownDelegate(delegate);
    popup->SetPopupDelegate(owner);
    ui::popupManager().ShowPopup(popup, PopupKind::SlotDownload, priority);
}

CSlotDownloadPopup::CSlotDownloadPopup(int gameType) : m_gameType(gameType) {
    logBytes("DOWNLOAD_POPUP", gameType);
    addPoppingPanel(kPanel, 0, kPanelTag);
    ui::addImage(m_panel, picture("title_downloadnow.png"), ui::topOf(m_panel, 50));
    m_close = addCloseButton({this, &CSlotDownloadPopup::OnClickCloseBtn});
    m_close->setEasyTouch(false);  // only its picture declines

    // Video poker takes its title from here instead of the catalogue, and gets no check box. Its
    // m_tick stays null, which isAllSlotDownload reads as not ticked.
    const bool isSlot = gameType != kVideoPoker;
    const std::string name =
        isSlot ? CSlotInfoManager::sharedInstance()->GetSlotNameByType(gameType) : "VIDEO POKER";
    ui::addText(m_panel, CMiscFunc::ToUpper(name), ui::centerOf(m_panel, {0, 65}),
                {.size = 40, .font = ui::kBoldFont, .color = {255, 204, 0}, .box = {580, 56}});
    ui::addText(m_panel, "Of course you can play another slot\nwhile downloading it!",
                ui::centerOf(m_panel, {0, 5}), {.size = 22});
    if (isSlot) addAllSlotsOption();
    ui::addButton(m_panel, picture("btn_download.png"), ui::bottomOf(m_panel, 50),
                  {this, &CSlotDownloadPopup::OnClickDownload});
}

void CSlotDownloadPopup::addAllSlotsOption() {
    const Vec2 line = ui::centerOf(m_panel, {0, -60});
    ui::addText(m_panel, "Check if you'd like to donwload all slots!", line + Vec2{36, 0},
                {.size = 20, .font = ui::kBoldFont, .color = {0, 222, 255}});
    // The box stands 190 left of the middle of the line. The button below has no picture and is
    // 420 wide, so it reaches 210 to either side, and a tap on the box or on the text turns the
    // tick over.
    Sprite* box = ui::addImage(m_panel, picture("checkbox_off.png"), line - Vec2{190, 0}, 0, kCheckBoxTag);
    m_tick = ui::addImage(box, "common/popup/common/select_icon.png", ui::centerOf(box), 0, kTickTag);
    m_tick->setVisible(false);
    ui::addButton(m_panel, {}, line, {this, &CSlotDownloadPopup::OnClickCheckBox}, {.size = {420, 40}});
}

void CSlotDownloadPopup::report(int gameType) {
    m_delegate.call(&CSlotDownloadPopupDelegate::callbackSlotDownloadPopupClose, gameType, 0);
}

void CSlotDownloadPopup::OnClickCloseBtn() {
    report(kDeclined);
    ClosePopup();
}

void CSlotDownloadPopup::OnClickDownload() {
    // Only the chosen package is tested here, even if all slots are ticked; downloadAllSlots tests
    // each of the others when its turn comes.
    if (!packages().canDownload(m_gameType)) {
        CIOSModule::ShowAlert("Low Storage Space!",
                              "There is not enough available storage to download this game. Please clear "
                              "some space and try again.");
        logBytes("DOWNLOAD_START_FAILED", m_gameType);
        ClosePopup();
    } else if (!isAllSlotDownload()) {
        packages().downloadSlot(m_gameType, true);
        logBytes("DOWNLOAD_START", m_gameType, packages().getResourceFullSize(m_gameType));
        report(m_gameType);
        // The network matters only for the download of everything. A single package has already
        // been started by the branch above, whatever the connection.
        ClosePopup();
    } else if (CIOSModule::GetNetworkType() != net::kWifiNetworkType) {
        const Ref<CWifiWarningPopup> warning = CWifiWarningPopup::create();
        // The warning sends its result to this popup, which stays open beneath it until the answer
        // comes.
        warning->SetResultDelegate(this);
        // The warning stands on a panel of the same size, and this one's corner button would peek out.
        m_close->setVisible(false);
        ShowInnerPopup(warning, PopupKind::WifiWarning);
    } else {
        report(m_gameType);
        downloadEverything();
    }
}

void CSlotDownloadPopup::OnReceivePopupResult(CPopupBase*, int result) {
    // Any result but Ok leaves this popup open with its tick as it was, so the corner button
    // hidden for the warning has to be shown again.
    if (result == CPopupBaseWithResult::kResultOk) return downloadEverything();
    m_close->setVisible(true);
}

void CSlotDownloadPopup::downloadEverything() {
    // The chosen package is requested ahead of the popular order, so a stop for lack of space in
    // downloadAllSlots cannot leave it out.
    packages().downloadSlot(m_gameType, false);
    downloadAllSlots();
    ClosePopup();
}

void CSlotDownloadPopup::downloadAllSlots() {
    logAction("DOWNLOAD_START_ALL");
    for (int gameType : CSlotInfoManager::sharedInstance()->GetPopularSortOrder(true)) {
        // The loop ends at the first package that does not fit, rather than passing over it. If
        // the third fails, the first two have been requested, and the fourth is not tried even if
        // it is smaller.
        if (!packages().canDownload(gameType)) return logBytes("DOWNLOAD_START_ALL_STOP", gameType);
        packages().downloadSlot(gameType, false);
    }
}

// It has no corner button: the two buttons close it with kResultNo or kResultOk, and the popup
// that opened it acts on that.
CWifiWarningPopup::CWifiWarningPopup() {
    addPanel(kPanel, 0, kPanelTag);
    ui::addImage(m_panel, picture("title_notcenected_wifi.png"), ui::topOf(m_panel, 50));
    ui::addText(m_panel, "You can be overcharged for data without Wi-Fi.\nDo you still want to download?",
                ui::centerOf(m_panel, {0, 5}), {.size = 25});
    ui::addButton(m_panel, ui::kNoButton, ui::bottomOf(m_panel, 50, -110),
                  {this, &CWifiWarningPopup::OnClickNoBtn});
    ui::addButton(m_panel, ui::kYesButton, ui::bottomOf(m_panel, 50, 110),
                  {this, &CWifiWarningPopup::OnClickYesBtn});
}
