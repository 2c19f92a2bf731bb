// The popups around a series of granted free spins: the offer of a super free-spin event, and the total won.
#pragma once

#include "core/money.h"
#include "ui/popup_base.h"

class CVMTextNew;

// Reports to its owner as a COnGameEnterDelegate and, when declined, as a CSuperFreeSpinPopupDelegate.
class CSuperFreeSpinPopup : public CPopupBase {
public:
    static engine::Ref<CSuperFreeSpinPopup> create() { return engine::make<CSuperFreeSpinPopup>(); }

    CSuperFreeSpinPopup();

private:
    void addOffer();
    void addConfirmation();
    void OnYesClick();
    void OnNoClick() { ShowConfirmPopup(false); }
    void ShowConfirmPopup(bool update);
    void OnConfirmYesClick();
    void OnConfirmNoClick();

    engine::Sprite* m_confirmation = nullptr;
    engine::Label* m_question = nullptr;
    bool m_asksForUpdate = false;
};

class CFreeSpinResultPopup : public CPopupBase {
public:
    // Null for a machine that this version lacks. Without an amount it shows the super free-spin event's.
    static engine::Ref<CFreeSpinResultPopup> createWithAmount(Money amount, int gameType);

    CFreeSpinResultPopup(Money amount, int gameType);

private:
    void OnStart();

    Money m_amount;
    CVMTextNew* m_amountText;
};
