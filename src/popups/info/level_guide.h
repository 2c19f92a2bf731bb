// Explains the levels.
#pragma once

#include "ui/popup_base.h"

class CLevelGuidePopup : public CPopupBase {
public:
    // Registered with the popup factory for PopupKind::LevelGuide, which is why it takes no
    // arguments.
    static engine::Ref<CLevelGuidePopup> create() { return engine::make<CLevelGuidePopup>(); }

    CLevelGuidePopup();

private:
    void OnClickCloseButton();
};
