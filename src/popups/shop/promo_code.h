// The shop's field for a promotion code. A valid code's reward is left in the player's event information.
#pragma once

#include "engine/edit_box.h"
#include "ui/popup_base.h"

class CPacketData;
class CPromoCode;

// Told of a valid code only, while the popup is still open; the result is one of the values below.
class CPromoCodeDelegate {
public:
    enum Result { kLuckyWheel, kChips };

    virtual void closePromoAccept(CPromoCode* popup, int result) = 0;

protected:
    // Protected and not virtual, so the popup cannot delete its listener through this interface.
    ~CPromoCodeDelegate() = default;
};

class CPromoCode : public CPopupBase {
public:
    static engine::Ref<CPromoCode> create() { return engine::make<CPromoCode>(); }

    CPromoCode();

    void setDelegate(CPromoCodeDelegate* delegate) { m_delegate = delegate; }
    void OnOpen() override;

private:
    void OnCloseBtnClick() { ClosePopup(); }
    void OnApplyBtnClick();
    void OnReceive_CodeCallback(CPacketData& reply);
    void showTitle(const char* picture);
    void blinkErrorMessage();
    void changeErrorMessage();

    engine::Delegate<CPromoCodeDelegate> m_delegate;
    engine::Sprite* m_title;
    engine::EditBox* m_code;
    // Flipped before each picture is set, so it must be false when a blink starts for the oops
    // picture to come first.
    bool m_showsFirstError = false;
};
