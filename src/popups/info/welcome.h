// Greets a new player, and lets the starting chips onto the top bar.
#pragma once

#include "ui/popup_base.h"

class CWelcomePopup : public CPopupBase {
public:
    static engine::Ref<CWelcomePopup> create() { return engine::make<CWelcomePopup>(); }

    CWelcomePopup();

    void OnContinueClick();
};
