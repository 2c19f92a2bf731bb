// The layer in which players edit their profile. A guest also chooses a name, age, sex and photo.
#pragma once

#include <string>

#include "engine/delegate.h"
#include "engine/edit_box.h"
#include "engine/http.h"
#include "net/text_map.h"
#include "popups/social/profile_info.h"
#include "ui/images.h"
#include "ui/popup_base.h"

class CProfileEditDelegate {
public:
    virtual void OnEditClose() = 0;

protected:
    ~CProfileEditDelegate() = default;
};

class CProfileEditLayout : public TouchBlockLayer {
public:
    // The record must outlive the layer. It takes the edits once the server has.
    static engine::Ref<CProfileEditLayout> create(CProfileInfo& record, CProfileEditDelegate* delegate) {
        return engine::make<CProfileEditLayout>(record, delegate);
    }
    // Whether the text holds a listed word, in any case and even inside another.
    static bool checkBadLang(const std::string& text);
    static const std::string& GetPhotoUrl() { return s_ImageUrl; }
    // Holds a copy of a newly picked photo until it is uploaded; the bridge hands each one over.
    static void SetPhotoData(const unsigned char* bytes, int length);

    CProfileEditLayout(CProfileInfo& record, CProfileEditDelegate* delegate);
    ~CProfileEditLayout() override;

private:
    static std::string picture(const char* name);
    static ui::Button* addButton(engine::Node* parent, std::string_view picture, engine::Vec2 at,
                                 engine::TapHandler onTap);

    void buildSocialLayout();
    void buildGuestLayout();
    engine::EditBox* addTextBox(engine::Vec2 at, engine::Size size, const char* background,
                                const char* placeholder, int maxLength, int tag);
    void OnChangeCheckBox(int sex);
    void CheckEditLayoutSex();
    void SetLoadingAction(bool on);
    // While the spinner turns the close, change and delete buttons are off, except the change button once a
    // deletion has been asked for; while a dialog is open every control but the close button is.
    void CheckConfirmButtonEnable();
    void CheckDeleteButton();

    void OnCloseBtnClick();
    bool refusesWords(engine::EditBox* box);
    CProfileInfo edited() const;
    bool CheckUpdateProfileData(const CProfileInfo& edited) const;
    void OnUpdateUserProfileSuccess(const CProfileInfo& changed);
    void OnUpdateUserProfileFail();
    // Closes, telling the popup that the profile has changed.
    void UpdateClose();
    void Close();

    // profile_photo.cpp
    void addPhotoControls();
    // The title may be null.
    // Only the warning dims the editor behind it.
    engine::Node* openDialog(const char* title, bool dims);
    void closeDialog();
    void showWarningPopup();
    void OnChangeButtonClick();
    void OnCameraButtonClick();
    void OnAlbumButtonClick();
    void pickPhoto(void (*pick)());
    void OnReceiveUserPhotoImage();
    void OnReceivePhotoUploadKeySuccess(CPacketData& reply);
    void OnUploadResponse(const engine::HttpResponse& response);
    void OnDeleteButtonClick();
    void OnYesButtonClick();
    void OnNoButtonClick() { closeDialog(); }
    void OnConfirmCloseBtn() { closeDialog(); }
    void OnDeletePhotoReceive(CPacketData& reply);
    void OnDeletePhotoFail();
    bool adoptPhoto(const std::string& address);
    void pasteNewPhoto(const net::TextMap& download);
    void UpdatePhoto();
    // Also for every other step of an upload that fails, and for a deletion's answer that gives no photo.
    void OnReceivePhotoUploadKeyFail();

    static inline std::string s_ImageUrl;

    CProfileInfo& m_record;
    engine::Delegate<CProfileEditDelegate> m_delegate;
    const bool m_guest;
    int m_sex = 0;
    bool m_loading = false;
    bool m_changeWhileLoading = false;
    bool m_photoDeleted = false;

    engine::Sprite* m_panel = nullptr;
    engine::Sprite* m_spinner = nullptr;
    ui::Button* m_closeButton = nullptr;
    engine::EditBox* m_messageBox = nullptr;
    // Only a guest has these.
    engine::EditBox* m_nameBox = nullptr;
    engine::EditBox* m_ageBox = nullptr;
    std::vector<engine::ControlButton*> m_controls;  // the boxes and the sex choices
    ui::Button* m_changeButton = nullptr;
    ui::Button* m_deleteButton = nullptr;
    engine::Node* m_tick = nullptr;
    CVMUrlImage* m_photo = nullptr;
    engine::Node* m_dialog = nullptr;
};
