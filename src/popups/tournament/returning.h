// What greets a player who has been away for weeks: the running tournament, then the hottest machines.
#pragma once

#include "ui/popup_base.h"

class CPacketData;
class CVMImageText;

// Its owner may be a CRetensionSpinathonPopupDelegate.
class CRetensionSpinathonPopup : public CPopupBase {
public:
    static engine::Ref<CRetensionSpinathonPopup> create() { return engine::make<CRetensionSpinathonPopup>(); }

    CRetensionSpinathonPopup();

    void OnOpen() override;

private:
    void OnReceiveDataSuccess(CPacketData& reply);
    // Without the hot slots there is nothing to show next, so the owner is not told.
    void OnReceiveDataFail() {
        ShowAddLoadingLabel(false);
        ClosePopup();
    }
    // The cover and its turning spinner while the hot slots are on their way.
    void ShowAddLoadingLabel(bool show);
    void OnSetSpinathonRemainTime();
    void OnStartCoinIncreaseAnimation(double step);
    void OnCloseBtnClick();

    CVMImageText* m_bigFigure;
    CVMImageText* m_timeLeft;
    engine::Label* m_stars;
    engine::Label* m_rank;
};

class CHotSlotPopup : public CPopupBase {
public:
    static engine::Ref<CHotSlotPopup> create() { return engine::make<CHotSlotPopup>(); }

    CHotSlotPopup();

private:
    void addMachine(int gameType, engine::Vec2 at);
    // One step of a box's count of big wins.
    void OnStartCoinIncreaseAnimation(CVMImageText* digits, int wins);
    void OnPlayClick(int gameType);
    void OnCloseBtnClick();
};
