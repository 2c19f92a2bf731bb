// A box of chips that fills again after a pause. A tap opens it.
#pragma once

#include <memory>

#include "popups/reward.h"
#include "ui/popup_base.h"

class CPacketData;
class CVMImageText;

class CMysteryBoxPopup : public CPopupBase {
public:
    enum Tag { kBox = 14, kArrow, kCounter, kClose };

    static engine::Ref<CMysteryBoxPopup> create() { return engine::make<CMysteryBoxPopup>(); }

    CMysteryBoxPopup();

    void OnClose() override;

private:
    void initWithBottomLayer();
    void OnPopup();
    void initWithStartAnimation();
    void OnOpenBtnClick();
    void OnCloseBtnClick() { ClosePopup(); }
    void OnNetworkReceiveSuccess(CPacketData& reply);
    // Reads the answer; the chips reach the player once the returned reward goes, if not before.
    static std::shared_ptr<popups::Reward> takeReward(CPacketData& reply);
    // The positive answer's sequence: the arrow and box leave in a white flash, then the result.
    void startResultAnimation();
    // The box stays shut; the close button still leaves.
    void OnNetworkReceiveFail() {}
    void setResultAction();
    void StartCoinAnimation();
    void updateTweenAction(float percent);  // of the count, 0 to 100
    // The count has stood a moment at the reward: it is credited.
    void OnCoinAnimationEnd() { OnApplyReward(); }
    void OnApplyReward();

    std::shared_ptr<popups::Reward> m_reward;
    CVMImageText* m_counter = nullptr;
    Money m_counted = 0;
};
