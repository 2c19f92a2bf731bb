// The seven-day stamp card: chips on the first day, free spins on the others.
#pragma once

#include <memory>

#include "popups/bonus/delegates.h"
#include "popups/lobby_server_manager.h"
#include "ui/popup_base.h"
#include "ui/waiting.h"

// While it waits for the next day's card it listens to the lobby data manager in the lobby's place.
class CDailyStampPopup : public CPopupBase, public ServerManagerDelegate {
public:
    enum Tag { kCard = 10, kClose = 12, kSpinNow, kCollect, kNotNow, kButtons };

    static engine::Ref<CDailyStampPopup> create() { return engine::make<CDailyStampPopup>(); }

    CDailyStampPopup();

    void OnClose() override;

    void onUpdateLobbyDataComplete() override;
    void onUpdateDownloadBG(LobbyServerManager*) override {}

private:
    void updateInfo();
    void initmainView();
    void addDayHeading(int day, engine::Vec2 at);
    void addDayReward(int day, engine::Vec2 at);
    void initsetControlButton();
    void initwithStartAnimation();
    void updateRemainTimeLabel();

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
    // Today's free spins as the card shows them, for spin now: the buttons stay as they are built when the
    // day runs out. None unless today's stamp, of day 2 to 7, is still to be taken.
    int m_todayGameType = 0;
    int m_todayLineBet = 0;
    int m_todaySpins = 0;
    bool m_taken = true;
    int m_secondsLeft = 0;
    bool m_claiming = false;
    engine::Label* m_clock = nullptr;
    std::shared_ptr<ui::Wait> m_refreshing;
    // Whom the manager told before the card took over, told again once the card has closed.
    engine::Delegate<ServerManagerDelegate> m_lobbyListener;
};
