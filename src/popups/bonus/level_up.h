// Announces a new level and pays its reward: to the confirmed balance at once, to the shown one on closing.
#pragma once

#include "popups/reward.h"
#include "popups/share/share_flow.h"
#include "ui/popup_base.h"
#include "ui/text.h"

class CLevelUpPopup : public CPopupBase {
public:
    static engine::Ref<CLevelUpPopup> create(int level) { return engine::make<CLevelUpPopup>(level); }
    // The level's reward, which it books at once: to the confirmed balance, to the server and, but for a
    // guest, in the level's story. The balance shown gets it when the popup closes.
    static Money GetLevelUpReward(int level);

    explicit CLevelUpPopup(int level);

    void OnOpen() override;
    void OnClose() override;
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }

private:
    enum Tag { kPanel = 1, kTitle, kMedal, kRewardText, kClose, kShare, kRewardPicture, kConfetti };

    void build();
    // The reward's count, `value` from 0 to 100.
    void updateTweenAction(float value, const char* key);
    void OnShowButtons();
    void StartPaperEffect();
    void OnClickCloseBtn() { ClosePopup(); }
    // Asks the server for the share code once; the answer is kept for the next press. A press while a share
    // is still under way does nothing, so that a second press cannot post the same story twice.
    void OnClickShareBtn() { m_share->start(); }
    void OnReceiveShareInfo(CPacketData& packet);
    popups::Story ShareToTimeline(const popups::ShareInfo& info) const;

    int m_level;
    popups::Reward m_reward;
    popups::ShareFlow* m_share = nullptr;
    CVMText* m_rewardText = nullptr;
};
