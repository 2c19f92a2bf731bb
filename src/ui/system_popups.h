// The popups about the connection, the login and the app's version.
#pragma once

#include "ui/popup_base.h"

class CDisconnectPopup : public CPopupBase {
public:
    static engine::Ref<CDisconnectPopup> create() { return engine::make<CDisconnectPopup>(); }

    CDisconnectPopup();

    void OnSetVisibled(bool visible);
    bool getVisible() const { return isVisible(); }

private:
    void OnConnectClick();

    ui::Button* m_retry;
};

class CDuplicateLoginPopup : public CPopupBase {
public:
    static engine::Ref<CDuplicateLoginPopup> create() { return engine::make<CDuplicateLoginPopup>(); }

    CDuplicateLoginPopup();

    void OnDelayClose() { ClosePopup(); }

private:
    void OnClick();
};

// Its owner adds and removes it. NO posts "USER_POPUP_UPDATE_CANCEL".
class CUpdatePopup : public CPopupBase {
public:
    static engine::Ref<CUpdatePopup> create(bool withNo) { return engine::make<CUpdatePopup>(withNo); }

    explicit CUpdatePopup(bool withNo);

private:
    void OnYesClick();
    void OnNoClick();
};

// Its owner adds and removes it. The button posts "USER_POPUP_FB_CONNECT".
class CFBLoginFailPopup : public CPopupBase {
public:
    static engine::Ref<CFBLoginFailPopup> create() { return engine::make<CFBLoginFailPopup>(); }

    CFBLoginFailPopup();

private:
    void OnConnectBtnClick();
};
