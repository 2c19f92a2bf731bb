// Tells the player that a machine needs a newer version of the game, and offers the store page.
#pragma once

#include "ui/popup_base.h"

class CSlotUpdatePopup : public CPopupBase {
public:
    static engine::Ref<CSlotUpdatePopup> create() { return engine::make<CSlotUpdatePopup>(); }

    CSlotUpdatePopup() { OnUpdatePopup(); }

private:
    // Lays it out.
    void OnUpdatePopup();
    void OnNoClick();
    // The store's page; the notice stays open.
    void OnYesClick();
};
