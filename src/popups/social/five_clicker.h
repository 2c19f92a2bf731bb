// What came of following a shared post's link. Any chips are in the gift box; the popup only says so.
#pragma once

#include "ui/popup_base.h"

class CFiveClickerPopup : public CPopupBase {
public:
    // Laid out for the server's answer to the shared post.
    static engine::Ref<CFiveClickerPopup> create(int resultCode);

    bool init(int resultCode);

    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }
    // Its nodes go with the base's close.
    void OnClose() override;

private:
    void OnEventCollectPopup(int resultCode);
    // Both buttons'; only the first press counts.
    void OnCloseBtnClick();

    int m_resultCode = 0;
    bool m_isClosing = false;
    engine::Sprite* m_background = nullptr;
    engine::Sprite* m_giftImage = nullptr;
    ui::Button* m_okButton = nullptr;
};
