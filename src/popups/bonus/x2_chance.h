// Offers to post the daily bonus, with a gift for the first friends who follow the link. The bonus itself
// stays with the wheel below, which pays it when this popup reports back.
#pragma once

#include "popups/share/share_flow.h"
#include "ui/popup_base.h"

class CDailyBonusX2ChancePopup;

class CDailyBonusX2ChancePopupDelegate {
public:
    virtual void callBackSharedPopupClose(CDailyBonusX2ChancePopup* popup, int result) = 0;

protected:
    ~CDailyBonusX2ChancePopupDelegate() = default;
};

class CDailyBonusX2ChancePopup : public CPopupBase {
public:
    static engine::Ref<CDailyBonusX2ChancePopup> create(Money amount) {
        return engine::make<CDailyBonusX2ChancePopup>(amount);
    }

    explicit CDailyBonusX2ChancePopup(Money amount);

    void setDelegate(CDailyBonusX2ChancePopupDelegate* delegate) { m_delegate = delegate; }

private:
    void OnCloseBtnClick();
    void OnShareBtnClick() { m_share->start(); }
    void OnReceive_ShareType(CPacketData& packet);
    void ShareToTimeline(const popups::ShareInfo& info, engine::Callback<> shared, engine::Callback<> failed);
    void OnShareSuccess() { OnCloseBtnClick(); }  // the flow has shown its message

    engine::Delegate<CDailyBonusX2ChancePopupDelegate> m_delegate;
    popups::ShareFlow* m_share;
    std::string m_won;  // "$" and the amount
};
