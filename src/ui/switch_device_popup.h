// Guides a guest through moving the account to another device, and fetches the code for it. Posts
// "USER_SWITCHED_DEVICE" when, on closing, the server says that the account has moved.
#pragma once

#include "engine/log.h"
#include "ui/popup_base.h"

class CPacketData;
class CScrollView;

class CSwitchDeviceInfoPopup : public CPopupBase {
public:
    ~CSwitchDeviceInfoPopup() override { engine::logInfo("~CSwitchDeviceInfoPopup()"); }
    enum Tag { kLeftArrow = 12, kRightArrow, kPages = 21, kInbox };

    static engine::Ref<CSwitchDeviceInfoPopup> create() { return engine::make<CSwitchDeviceInfoPopup>(); }

    CSwitchDeviceInfoPopup();

private:
    void initSetScrollView(engine::Node* inbox);
    void btnClickArrow(engine::Node* sender);
    void setScrollButton(int page);

    void OnClickCodeButton();
    void OnRequestDeviceMoveKeyReceive(CPacketData& packet);
    void OnRequestDeviceMoveKeyFail();
    void OnClickCloseButton();
    void OnCheckSwitchDeviceReceive() { ClosePopup(); }
    void OnCheckSwitchDeviceFail(CPacketData& packet);

    engine::Label* m_code;
    CScrollView* m_pages = nullptr;
    float m_pageWidth = 0;
    int m_page = 0;
};
