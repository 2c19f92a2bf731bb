// Advertises the game's web edition by typing its name into a search box.
#pragma once

#include "ui/popup_base.h"

class CWebPromotionPopup : public CPopupBase {
public:
    static engine::Ref<CWebPromotionPopup> create() { return engine::make<CWebPromotionPopup>(); }

    CWebPromotionPopup();

private:
    void OnCloseClick() { ClosePopup(); }
    void OnDelayTyping();
    void OnStartTypingAnimation();

    engine::Label* m_typing;
    std::size_t m_typed = 0;
};
