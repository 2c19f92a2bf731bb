// What came of following a shared post's link. Any chips are in the gift box; the popup only says so.
#pragma once

#include "ui/popup_base.h"

class CFiveClickerPopup : public CPopupBase {
public:
    static engine::Ref<CFiveClickerPopup> create(int resultCode) {
        return engine::make<CFiveClickerPopup>(resultCode);
    }

    explicit CFiveClickerPopup(int resultCode) { OnEventCollectPopup(resultCode); }

private:
    // Lays it out for the server's answer to the shared post.
    void OnEventCollectPopup(int resultCode);
    void OnCloseBtnClick();
};
