// Thanks the player for the bonus that they have collected, and asks for a review in the store.
#pragma once

#include "core/money.h"
#include "ui/popup_base.h"

class CRatingWritePopup;
class CVMText;

class CRatingWritePopupDelegate {
public:
    virtual void callBackRatingClose(CRatingWritePopup* popup) = 0;

protected:
    ~CRatingWritePopupDelegate() = default;
};

class CRatingWritePopup : public CPopupBase {
public:
    static engine::Ref<CRatingWritePopup> create() { return engine::make<CRatingWritePopup>(); }
    // Once a day, until the player has gone to write one.
    static bool isDue();

    CRatingWritePopup();

    void setDelegate(CRatingWritePopupDelegate* delegate) { m_delegate = delegate; }
    void SetBonusCoin(Money amount);

private:
    void OnCloseBtnClick();
    void OnWriteBtnClick();

    engine::Delegate<CRatingWritePopupDelegate> m_delegate;
    CVMText* m_bonus;
};
