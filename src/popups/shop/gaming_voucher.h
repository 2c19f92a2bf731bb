// A voucher for a player who has lost heavily: a card to turn over, and then three other machines to try.
#pragma once

#include <array>

#include "popups/reward.h"
#include "popups/shop/recommend_delegate.h"
#include "ui/popup_base.h"

class CGamingVoucherPopup : public CPopupBase {
public:
    // `goToLobby` leaves the machine, once the player record names the one that the lobby is to enter.
    static engine::Ref<CGamingVoucherPopup> create(engine::Callback<> goToLobby) {
        return engine::make<CGamingVoucherPopup>(std::move(goToLobby));
    }

    explicit CGamingVoucherPopup(engine::Callback<> goToLobby);

    void SetDelegate(CGamingVoucherDelegate* delegate) { m_delegate = delegate; }
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override;

private:
    void OnCheckNowClick();
    void OnCardChange();
    void OnShowCollectBtn();
    void OnStartIncreaseAnimation();
    void OnCollectClick();
    void addMachinePage();
    void addMachine(int box, int gameType, engine::Vec2 at);
    // A box's count of big wins, which climbs for show as long as the popup lasts: a burst of a step a
    // frame, then a rest.
    void OnStartBigwinIncreaseAnimation(engine::Label* label);
    engine::Ref<engine::Action> RestThenCount(engine::Label* label);
    void OnPlayClick(int gameType);
    void OnCloseClickToLobby();
    void OnCloseClick();

    popups::Reward m_reward{CUserInfo::sharedInstance()->m_GamingVoucherAmount};
    engine::Callback<> m_goToLobby;
    engine::Delegate<CGamingVoucherDelegate> m_delegate;
    engine::Sprite* m_card;
    engine::Sprite* m_machinePage = nullptr;
    engine::Label* m_count = nullptr;
    Money m_countValue = 0;
    // The three machines' counters, by the label's tag.
    struct BigWins {
        int shown = 0;
        int target = 0;
        int step = 1;
    };
    std::array<BigWins, 3> m_bigWins{};
};
