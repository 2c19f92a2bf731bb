// The player's number, the app's version, and links to help, the fan page and the store.
#pragma once

#include <string>

#include "ui/popup_base.h"

class CAboutPopup : public CPopupBase {
public:
    enum Tag { kHelp = 100, kFanPage, kRate, kUpdate };

    static engine::Ref<CAboutPopup> create() { return engine::make<CAboutPopup>(); }
    // Below 0 when `a` is the older of two versions such as "1.2.10".
    static int CmpVersion(const std::string& a, const std::string& b);

    CAboutPopup();

private:
    void OnClickBtn(engine::Node* sender);
};
