// What greets a player who has been away for weeks: the running tournament, then the hottest machines.
#pragma once

#include <array>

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
    // The frame's dimming and its turning spinner while the hot slots are on their way. They take no
    // touches: the close button still answers.
    void ShowAddLoadingLabel(bool show);
    void OnSetSpinathonRemainTime();
    void OnStartCoinIncreaseAnimation(double step);
    void OnCloseBtnClick();

    CVMImageText* m_bigFigure;
    CVMImageText* m_timeLeft;
    engine::Label* m_stars;
    engine::Label* m_rank;
    engine::Node* m_dim;
    engine::Sprite* m_spinner;
};

class CHotSlotPopup : public CPopupBase {
public:
    static engine::Ref<CHotSlotPopup> create() { return engine::make<CHotSlotPopup>(); }

    CHotSlotPopup();

private:
    // A box's count of big wins climbs from its base to its target, one a tick after a pause.
    struct Count {
        CVMImageText* digits = nullptr;
        int base = 0;
        int target = 0;
        int step = 1;
    };

    void addMachine(int box, int gameType, engine::Vec2 at);
    void startClimb(engine::Node* digits);
    // One tick of the count whose digits are `node`.
    void OnStartCoinIncreaseAnimation(engine::Node* node);
    void OnPlayClick(engine::Node* sender);
    void OnCloseBtnClick();

    std::array<Count, 3> m_counts;
};
