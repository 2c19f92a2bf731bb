// The profile editor's photo: picking, uploading and deleting it.
#include "core/settings.h"
#include "engine/user_defaults.h"
#include "net/bridges/helper.h"
#include "net/web/downloader.h"
#include "net/web/http_request.h"
#include "popups/social/pictures.h"
#include "popups/social/profile_edit.h"
#include "ui/ui.h"

using namespace engine;

namespace {

constexpr const char* kPhotoUpdated = "USER_PROFILE_PHOTO_UPDATE";
// Noted whenever the server has answered an upload or a deletion, whatever address it gave.
constexpr const char* kPhotoChanged = "click_change_button";
constexpr int kKeySize = 128;
constexpr int kAddressSize = 256;
constexpr Size kDialogText{595, 185};
constexpr float kButtonsUp = 50;  // a dialog's buttons
constexpr const char* kWarning =
    "Any uploading of offensive or pornographic picture\ncan result in the termination of your account\n"
    "or be possibly punished by the laws of \nyour jurisdiction.";

// Wherever the editor is, the photos that the player picks reach it.
[[maybe_unused]] const bool kTakesPhotos = (net::setPhotoReceiver(&CProfileEditLayout::SetPhotoData), true);

}  // namespace

void CProfileEditLayout::SetPhotoData(const unsigned char* bytes, int length) {
    std::string& held = net::pickedPhoto();
    if (bytes && length > 0) {
        held.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    } else {
        held.clear();
    }
}

void CProfileEditLayout::addPhotoControls() {
    constexpr Vec2 kTopLeft{0, 1};
    const float top = m_panel->contentSize().height;
    // Placed by their top left corners, but centred, so that a pressed one grows about its middle.
    const auto byTopLeft = [top](ui::Button* button, float down) {
        const Size size = button->contentSize();
        button->setPosition(205 + size.width / 2, top - down - size.height / 2);
        return button;
    };
    m_changeButton = byTopLeft(addButton(m_panel, picture("pop_editprofile_btn_change"), {},
                                         {this, &CProfileEditLayout::showWarningPopup}),
                               103);
    m_deleteButton = byTopLeft(addButton(m_panel, picture("pop_editprofile_btn_delete"), {},
                                         {this, &CProfileEditLayout::OnDeleteButtonClick}),
                               165);
    m_deleteButton->setCascadeOpacity(true);

    Sprite* box = ui::addImage(m_panel, picture("pop_editprofile_pic_box"), {52, top - 97});
    box->setAnchorPoint(kTopLeft);
    s_ImageUrl = m_record.photoUrl;
    // The photo stands inside the box, fitted to it, rather than taking the place of the box's own picture: a
    // photo comes at whatever size it was taken, and the box keeps its frame around it. Until a photo file is
    // on the device it shows the one at the player's address.
    m_photo = popups::addPhoto(box, s_ImageUrl, ui::centerOf(box), box->contentSize().width - 14);
    UpdatePhoto();

    ui::observe(this, "receive_user_photo_image", &CProfileEditLayout::OnReceiveUserPhotoImage);
    ui::observe(this, kPhotoUpdated, &CProfileEditLayout::UpdatePhoto);
    ui::observe(this, "application_will_enterforeground", &CProfileEditLayout::UpdatePhoto);
}

// Each dialog is built afresh with its own title and close button: the photo's CLOSE at the bottom middle
// would stand over the deletion's yes and no, and its title over the question.
Node* CProfileEditLayout::openDialog(const char* title, bool dims) {
    removeChild(m_dialog);
    m_dialog = addChild(make<ColorLayer>(dims ? Color4{30, 30, 30, 155} : Color4{0, 0, 0, 0}));
    CheckConfirmButtonEnable();
    // The warning stands at the window's middle; the photo's source and the deletion where the editor's
    // panel puts them, a little left of its middle.
    constexpr Vec2 kOnPanel{233, 270};
    const Vec2 at =
        dims ? ui::centerOf(m_dialog) : m_panel->position() - m_panel->contentSize().center() + kOnPanel;
    Sprite* panel = ui::addImage(m_dialog, ui::kSmallPanel, at);
    if (title) ui::addImage(panel, picture(title), ui::topOf(panel, 50));
    return panel;
}

void CProfileEditLayout::closeDialog() {
    removeChild(std::exchange(m_dialog, nullptr));
    CheckConfirmButtonEnable();
}

void CProfileEditLayout::showWarningPopup() {
    Node* panel = openDialog("pop(s)_title_pleasenote", true);
    ui::addText(panel, kWarning, ui::centerOf(panel), {.size = 23, .box = kDialogText});
    addButton(panel, picture("pop(s)_btn_ok"), ui::bottomOf(panel, kButtonsUp),
              {this, &CProfileEditLayout::OnChangeButtonClick});
}

void CProfileEditLayout::OnChangeButtonClick() {
    m_photoDeleted = false;
    Node* panel = openDialog("pop(s)_title_photo", false);
    // 40 points either side of the middle, each centred so that it grows in place when pressed.
    ui::Button* camera =
        addButton(panel, picture("pop(s)_btn_camera"), {}, {this, &CProfileEditLayout::OnCameraButtonClick});
    camera->setPosition(ui::centerOf(panel, {-camera->contentSize().width / 2 - 40, 0}));
    ui::Button* gallery =
        addButton(panel, picture("pop(s)_btn_gallery"), {}, {this, &CProfileEditLayout::OnAlbumButtonClick});
    gallery->setPosition(ui::centerOf(panel, {gallery->contentSize().width / 2 + 40, 0}));
    addButton(panel, picture("pop(s)_btn_close"), ui::bottomOf(panel, kButtonsUp),
              {this, &CProfileEditLayout::closeDialog});
}

void CProfileEditLayout::OnCameraButtonClick() { pickPhoto(&CIOSModule::GetImageInCamera); }

void CProfileEditLayout::OnAlbumButtonClick() { pickPhoto(&CIOSModule::GetImageInPhotoAlbum); }

void CProfileEditLayout::pickPhoto(void (*pick)()) {
    const auto busy = ui::showBusyIndicator();
    ui::playClick();
    pick();
    closeDialog();
}

void CProfileEditLayout::OnReceiveUserPhotoImage() {
    if (Director::instance().isPaused())
        return scheduleOnce(&CProfileEditLayout::OnReceiveUserPhotoImage, 0.5f);
    if (net::pickedPhoto().empty()) return UpdatePhoto();
    SetLoadingAction(true);
    ui::network().GetPhotoUploadKey({this, &CProfileEditLayout::OnReceivePhotoUploadKeySuccess,
                                     &CProfileEditLayout::OnReceivePhotoUploadKeyFail});
}

void CProfileEditLayout::OnReceivePhotoUploadKeySuccess(CPacketData& reply) {
    std::string key;
    if (!reply.ReadString(key, kKeySize)) return OnReceivePhotoUploadKeyFail();
    m_photoDeleted = false;
    CVMHttpRequest::sharedInstance()->PostRequest(core::settings().photoUrl + "/upload_photo_guest.php", key,
                                                  std::exchange(net::pickedPhoto(), {}),
                                                  {this, &CProfileEditLayout::OnUploadResponse});
}

void CProfileEditLayout::OnUploadResponse(const HttpResponse& response) {
    if (!response.succeeded()) {
        logInfo("CProfileEditLayout::OnUploadResponse() / failed / message : %s", response.error.c_str());
        return OnReceivePhotoUploadKeyFail();
    }
    UserDefaults::instance().setBool(kPhotoChanged, true);
    if (adoptPhoto(CMiscFunc::Trim(response.body))) {
        logInfo("CProfileEditLayout::OnUploadResponse() / return url : %s", s_ImageUrl.c_str());
    } else {
        logInfo("CProfileEditLayout::OnUploadResponse() / FAIL");
        OnReceivePhotoUploadKeyFail();
    }
}

void CProfileEditLayout::OnDeleteButtonClick() {
    // The question is its own title.
    Node* panel = openDialog(nullptr, false);
    ui::addText(panel, "Delete ?", ui::centerOf(panel),
                {.size = 30, .font = ui::kBoldFont, .box = kDialogText});
    // 20 points in from a quarter of the width at either side.
    const float width = panel->contentSize().width;
    addButton(panel, picture("pop(s)_btn_yes"), {width / 4 + 20, kButtonsUp},
              {this, &CProfileEditLayout::OnYesButtonClick});
    addButton(panel, picture("pop(s)_btn_no"), {width * 3 / 4 - 20, kButtonsUp},
              {this, &CProfileEditLayout::OnNoButtonClick});
    addButton(panel, ui::kCloseButton, ui::topRightOf(panel, {25, 25}),
              {this, &CProfileEditLayout::OnConfirmCloseBtn});
}

// The delete button stays dimmed from here on, through a failed deletion too, until the player looks for
// another photo.
void CProfileEditLayout::OnYesButtonClick() {
    m_photoDeleted = true;
    closeDialog();
    SetLoadingAction(true);
    m_changeWhileLoading = true;
    CheckConfirmButtonEnable();
    ui::network().DeleteProfilePhoto(
        {this, &CProfileEditLayout::OnDeletePhotoReceive, &CProfileEditLayout::OnDeletePhotoFail});
}

// The spinner stops with the answer; the new picture follows when it has downloaded.
void CProfileEditLayout::OnDeletePhotoReceive(CPacketData& reply) {
    UserDefaults::instance().setBool(kPhotoChanged, true);
    SetLoadingAction(false);
    std::string address;
    if (!reply.ReadString(address, kAddressSize) || !adoptPhoto(address))
        return OnReceivePhotoUploadKeyFail();
    m_photoDeleted = true;
    CheckDeleteButton();
}

void CProfileEditLayout::OnDeletePhotoFail() {
    SetLoadingAction(false);
    core::post("USER_POPUP_DISCONNECTION");
}

// An address that is empty, longer than the profile keeps or not on the web stays out of s_ImageUrl, which
// the player record takes its photo's address from: the photo shown and saved stays the one before.
bool CProfileEditLayout::adoptPhoto(const std::string& address) {
    if (std::ssize(address) >= kAddressSize || popups::checkedAddress(address).empty()) return false;
    s_ImageUrl = address;
    return HTTPDownloader::sharedInstance()->addRequest({{"url", address}}, this,
                                                        &CProfileEditLayout::pasteNewPhoto);
}

// A download that failed still tells the editor, whose spinner would otherwise turn on with its close button
// off; the photo shown stays.
void CProfileEditLayout::pasteNewPhoto(const net::TextMap& download) {
    if (const std::string& file = download.at("localURL"); file != HTTPDownloader::kFailed) {
        CUserInfo::sharedInstance()->m_PhotoPath = file;
        logInfo("CProfileEditLayout : CUserInfo::sharedInstance()->PhotoLocal : %s", file.c_str());
    }
    core::post(kPhotoUpdated);
}

void CProfileEditLayout::UpdatePhoto() {
    CUserInfo& player = *CUserInfo::sharedInstance();
    if (!player.m_PhotoPath.empty()) m_photo->initWithFilePath(player.m_PhotoPath);
    player.m_PhotoUrl = s_ImageUrl;
    SetLoadingAction(false);
}

void CProfileEditLayout::OnReceivePhotoUploadKeyFail() {
    m_photoDeleted = false;
    SetLoadingAction(false);
    core::post("USER_POPUP_DISCONNECTION");
}
