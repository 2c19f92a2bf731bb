// The end of a tournament in which the player took part: the podium, their own result, and their prize.
#pragma once

#include "engine/delegate.h"
#include "popups/lobby_delegates.h"
#include "popups/tournament/tournament.h"
#include "ui/popup_base.h"

class CSpinathonEndPopup : public CPopupBase {
public:
    static engine::Ref<CSpinathonEndPopup> create() { return engine::make<CSpinathonEndPopup>(); }

    CSpinathonEndPopup();

    // Kept for its opener, and never told anything.
    void SetDelegate(CSpinathonEndPopupDelegate* delegate) { m_delegate = delegate; }
    void OnClose() override;

private:
    void ShowAddLoadingLabel(bool show);
    void delayedGetSpinathonResult();
    void OnReceiveSpinathonDataSuccess(CPacketData& reply);
    void OnReceiveSpinathonDataFail();
    void showOutcome();
    void showPodium(const std::vector<tournament::Competitor>& podium);

    void OnShareClick();
    void OnOkClick();
    void CollectSpinathonReward();
    // Either way the popup closes; a prize that it does not keep is credited at once.
    void OnReceiveSpinathonCollectSuccess(const tournament::Prize&) { ClosePopup(); }
    void OnReceiveSpinathonCollectFail() { ClosePopup(); }

    engine::Delegate<CSpinathonEndPopupDelegate> m_delegate;
    tournament::Outcome m_outcome;
    engine::Sprite* m_checkMark;
    popups::ShareFlow* m_share;
    int m_retries = 0;
    bool m_collecting = false;
    bool m_closing = false;
};
