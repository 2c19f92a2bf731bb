// The progressive jackpot's popups, which only show what was won. However one closes, it posts
// "USER_CLOSE_JACKPOT".
#pragma once

#include <string>

#include "core/money.h"
#include "popups/share/share_flow.h"
#include "ui/popup_base.h"

class CPacketData;
class CVMMoneyObject;

namespace popups {

class CoinFountain;
class ShareBox;

// What the common popup and the titles' own have in common.
class JackpotPopupBase : public CPopupBase {
public:
    ~JackpotPopupBase() override;

    void OnClose() override;

protected:
    JackpotPopupBase() = default;

    // Completes the plan with the jackpot's story and the server's answer.
    void addShareFlow(SharePlan plan);
    void OnReceive_ShareType(CPacketData& packet);
    // The flow has given up and hidden its busy indicator, so the share may be tried again.
    void OnReceiveFail_ShareType() {}
    // The jackpot with the my pot, unless the story carries a gift.
    Story ShareToTimeline(const ShareInfo& info) const;
    // The story that goes out unasked; a guest has none.
    void publishStory() const;

    Money m_jackpot = 0;
    Money m_myPot = 0;
    int m_gameType = 0;  // 0 is video poker
    ShareFlow* m_share = nullptr;
};

}  // namespace popups

// Counts the jackpot up to its own tune, and then the player's my pot on a second page. The titles' own
// jackpot popups build on it, each in its own art.
class CJackPotPopup : public popups::JackpotPopupBase {
public:
    // Of the app's assets, where its pictures lie.
    static constexpr const char* kFolder = "common/popup/jackpot/";
    // Null when it cannot be built.
    static engine::Ref<CJackPotPopup> create(Money jackpot, Money myPot, int gameType) {
        auto popup = engine::make<CJackPotPopup>();
        return popup->init(jackpot, myPot, gameType) ? popup : nullptr;
    }

    virtual bool init(Money jackpot, Money myPot, int gameType);

protected:
    virtual void OnJackPotPopup();
    // What a title's own popup does in its art; this one needs none of them.
    virtual void OnCloseBtnClick() {}
    virtual void OnShareBtnClick() {}
    virtual void initSprite() {}
    virtual void startIncreaseMyPot() {}
    virtual void OnShareFailed() {}
    virtual void initJackPotRep() {}
    virtual void initCong() {}
    virtual void Screenshot() {}
    virtual void updateStep() {}

private:
    void MakeCoinEffect();
    engine::Vec2 MakeCoinRandomPoint() const;
    void OnEnterFrame();
    void OnStartMoneyAnimation();
    void OnMoneyAnimationEnd();
    // The box only swaps its pictures: this popup never closes by itself.
    void OnClickShareCheckBox() {}
    void OnOkBtnClick();
    void ShowMypotPopup();
    void OpenMypotPage();
    void OnClickWithdrawBtn() { ClosePopup(); }

    engine::Node* m_firstPage = nullptr;
    popups::CoinFountain* m_coins = nullptr;
    CVMMoneyObject* m_counter = nullptr;
    ui::Button* m_ok = nullptr;
    popups::ShareBox* m_shareBox = nullptr;
    std::string m_earlierMusic;  // that played before the tune
    bool m_toMyPot = false;      // the my pot's page is on its way: no OK goes through any more
};
