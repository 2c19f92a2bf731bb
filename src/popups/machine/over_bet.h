// Warns that the bet is large for the balance, and offers to leave the machine.
#pragma once

#include "ui/popup_base.h"

class COverBetWarningPopup : public CPopupBase {
public:
    static engine::Ref<COverBetWarningPopup> create(engine::Callback<> quit) {
        return engine::make<COverBetWarningPopup>(std::move(quit));
    }

    explicit COverBetWarningPopup(engine::Callback<> quit);

private:
    void OnClickContinueBtn() { ClosePopup(); }
    void OnClickQuitBtn();

    engine::Callback<> m_quit;
};
