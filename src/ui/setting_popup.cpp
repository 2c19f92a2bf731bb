/*
 * Builds the settings panel from one table of rows and lets a row's tag decide what a tap does. A
 * switch flips a stored boolean and redraws itself from it, while the other rows open the device
 * popup or start the log-out. The log-out runs in steps: startLogout() shows the activity view,
 * OnLogoutDelay() tears the screens down a moment later, and OnLogoutClose() hides the view once
 * the fade is over. The last step is static and scheduled on the overlay, because the popup is
 * gone by then.
 */
#include "ui/setting_popup.h"

#include "engine/user_defaults.h"
#include "ui/shell.h"
#include "ui/switch_device_popup.h"
#include "ui/ui.h"

using namespace engine;

namespace {

// Used for both the scene's fade and the wait before the activity view is hidden, so that the two
// end together.
constexpr float kLogoutFade = 0.5f;
// A y of 0 marks a row as left out, so a visible row cannot be placed at 0.
constexpr float kNotShown = 0;

// A row with a setting is a switch, and its picture stays empty because SetEnableButton() supplies
// one.
struct Row {
    CSettingPopup::Tag tag;
    float guestY;
    float facebookY;
    const char* setting;  // of a switch
    const char* picture;  // of any other button
};

constexpr Row kRows[] = {
    {CSettingPopup::kMusic, 448, 426, "isSoundOn", ""},
    {CSettingPopup::kEffects, 355, 319, "isEffectOn", ""},
    {CSettingPopup::kJackpotAlarm, 264, 206, "isJackpotAlarm", ""},
    {CSettingPopup::kSwitchDevice, 173, kNotShown, nullptr, "common/popup/setting/btn_info.png"},
    {CSettingPopup::kLogOut, 80, 96, nullptr, "common/popup/setting/btn_logout.png"},
};

// A setting that was never stored counts as on. The row must be a switch, since the others have a
// null key.
bool isOn(const Row& row) { return UserDefaults::instance().getBool(row.setting, true); }

}  // namespace

CSettingPopup::CSettingPopup() {
    const bool guest = CUserInfo::sharedInstance()->m_IsSingleLogin;
    addPoppingPanel(ui::kLargePanel);
    ui::addImage(m_panel, "common/popup/setting/title_setting.png", ui::topOf(m_panel, 50));
    const Node* list = ui::addImage(
        m_panel, guest ? "common/popup/setting/list_single.png" : "common/popup/setting/list_facebook.png",
        ui::centerOf(m_panel, {0, -37}));
    for (const Row& row : kRows) {
        const float y = guest ? row.guestY : row.facebookY;
        if (y == kNotShown) continue;
        // The x is measured from the list's width: a list 700 wide puts the buttons at 565.
        auto* button = ui::addButton(m_panel, row.picture, {list->contentSize().width - 135, y},
                                     ui::clicking({this, &CSettingPopup::OnClickBtn}), {.tag = row.tag});
        if (row.setting) SetEnableButton(button, isOn(row));
    }
    addCloseButton(ui::clicking({this, &CSettingPopup::OnClickCloseBtn}));
    // CSwitchDeviceInfoPopup posts this after the server's refusal, and the guest is then logged
    // out without a tap.
    if (guest) ui::observe(this, "USER_SWITCHED_DEVICE", &CSettingPopup::OnClickFacebookButton);
}

void CSettingPopup::OnClose() {
    m_delegate = nullptr;
    CPopupBase::OnClose();
}

void CSettingPopup::OnClickCloseBtn() {
    // The delegate is told before closing, since OnClose() drops it.
    m_delegate.call(&CSettingPopupDelegate::touchEnable);
    ClosePopup();
}

void CSettingPopup::SetEnableButton(ControlButton* button, bool on) {
    button->setBackground(ControlState::Normal,
                          on ? "common/popup/setting/btn_on.png" : "common/popup/setting/btn_off.png");
}

void CSettingPopup::OnClickBtn(Node* sender) {
    // The result of find() is used unchecked: this handler is given just to buttons built from
    // kRows, so a match exists. Keep it so when adding buttons.
    const Row& row = *std::ranges::find(kRows, sender->tag(), &Row::tag);
    if (row.tag == kLogOut) return startLogout();
    if (row.tag == kSwitchDevice)
        return ShowInnerPopup(CSwitchDeviceInfoPopup::create(), PopupKind::SwitchDeviceInfo);

    // The stored value is the state, not the picture. With nothing stored yet, isOn() gives true
    // and the first tap stores false. The jackpot alarm changes no volume, just its setting.
    const bool on = !isOn(row);
    if (row.tag == kMusic) core::sound().SetBackgGroundVolume(on);
    if (row.tag == kEffects) core::sound().SetInstanceSoundVolume(on);
    UserDefaults::instance().setBool(row.setting, on);
    UserDefaults::instance().flush();
    SetEnableButton(static_cast<ControlButton*>(sender), on);
}

void CSettingPopup::startLogout() {
    // The flag is not reset, so a second tap, or the notification arriving after a tap, starts
    // nothing more.
    if (std::exchange(m_loggingOut, true)) return;
    CIOSModule::ShowActivityView();
    // Asked by a tap, which comes before the frame's schedules: the delay counts from the next frame on.
    runAction(call([this] { scheduleOnce(&CSettingPopup::OnLogoutDelay, 0.01f); }));
}

void CSettingPopup::OnLogoutDelay() {
    core::sound().StopBackGroundMusic();
    ui::playClick();
    // Posted while the popup still has a parent to pass on. logOut() then removes all popups, so
    // no member may be used after it.
    core::post("USER_PURGE_LOBBY", parent());
    ui::logOut(kLogoutFade);
    // The popup has gone with its scene.
    Director::instance().overlay().after(kLogoutFade, &CSettingPopup::OnLogoutClose);
}

void CSettingPopup::OnLogoutClose() { CIOSModule::HideActivityView(); }
