// The seven-day stamp card: chips on the first day, free spins on the others.
#pragma once

#include <memory>

#include "popups/bonus/delegates.h"
#include "ui/popup_base.h"
#include "ui/waiting.h"

class CDailyStampPopup : public CPopupBase {
public:
    enum Tag { kCard = 10, kClose = 12, kSpinNow, kCollect, kNotNow, kButtons };

    static engine::Ref<CDailyStampPopup> create() { return engine::make<CDailyStampPopup>(); }

    CDailyStampPopup();

    void OnClose() override;

private:
    void updateInfo();
    void initmainView();
    void addDayHeading(int day, engine::Vec2 at);
    void addDayReward(int day, engine::Vec2 at);
    void initsetControlButton();
    void initwithStartAnimation();
    void updateRemainTimeLabel();
    void onUpdateLobbyDataComplete();

    void btnClickEvent(engine::Node* sender);
    void collectChips();
    // The server has booked the chips: they are credited, whatever has become of the popup meanwhile.
    static void receive_OneDay(CPacketData& reply);
    void onChipsCollected();
    void requestFreeSpins();
    void receivedResult(CPacketData& reply);
    void receiveResultFailed(CPacketData& reply);
    void OnStartCustomFreeSpin();
    engine::Delegate<CDailyStampPopupDelegate> delegate() const;

    int m_CurrentDay = 0;
    int m_offeredDay = 0;  // by the buttons, which stay as they are when the day runs out
    bool m_taken = true;
    int m_secondsLeft = 0;
    bool m_claiming = false;
    engine::Label* m_clock = nullptr;
    std::shared_ptr<ui::Wait> m_refreshing;
};
