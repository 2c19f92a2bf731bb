// The house's gift to a player who has run out of chips: a basic amount, times what the membership card is
// worth.
#pragma once

#include "popups/reward.h"
#include "popups/shop/recommend_delegate.h"
#include "ui/popup_base.h"

class CSpecialBonusChipPopup : public CPopupBase {
public:
    static engine::Ref<CSpecialBonusChipPopup> create() { return engine::make<CSpecialBonusChipPopup>(); }

    CSpecialBonusChipPopup();

    void SetDelegate(CSpecialBonusDelegate* delegate) { m_delegate = delegate; }
    void OnClose() override;

private:
    // The steps of the show, run on the card strip.
    static engine::Ref<engine::Action> OnStartIncreaseBasicAnimation(engine::Label* basic);
    static engine::Ref<engine::Action> OnStartSpinningCardsAnimation(int grade);
    static engine::Ref<engine::Action> triggerIncreaseTotalAnimation(engine::Label* total, int grade);
    static engine::Ref<engine::Action> OnStartIncreaseTotalAnimation(engine::Label* total, int grade);

    void addGreeting();
    engine::Node* addCardStrip();
    engine::Label* addAmount(const char* text, engine::Vec2 at, float width);
    void OnCollectClick();

    popups::Reward m_reward{CUserInfo::sharedInstance()->m_SpecialBonusChip};
    engine::Delegate<CSpecialBonusDelegate> m_delegate;
};
