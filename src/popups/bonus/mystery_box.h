// A box of chips that fills again after a pause. A tap opens it.
#pragma once

#include <memory>

#include "popups/reward.h"
#include "ui/popup_base.h"

class CMysteryBoxPopup : public CPopupBase {
public:
    enum Tag { kBox = 14, kArrow, kCounter, kClose };

    static engine::Ref<CMysteryBoxPopup> create() { return engine::make<CMysteryBoxPopup>(); }

    CMysteryBoxPopup();

    void OnClose() override;

private:
    void OnPopup();
    void initWithStartAnimation();
    void OnOpenBtnClick();
    void OnCloseBtnClick() { ClosePopup(); }
    void OnNetworkReceiveSuccess(std::shared_ptr<popups::Reward> reward);
    // The box stays shut; the close button still leaves.
    void OnNetworkReceiveFail() {}
    void setResultAction();
    void StartCoinAnimation();
    // The count has stood a moment at the reward: it is credited.
    void OnCoinAnimationEnd() { OnApplyReward(); }
    void OnApplyReward();

    std::shared_ptr<popups::Reward> m_reward;
};
