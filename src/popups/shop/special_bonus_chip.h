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
    // The panel pops in from half its size.
    void OnOpen() override { CPopupBase::OnOpen(); }
    void OnClose() override;

private:
    // The steps of the show. Each count takes a step a frame, a hundredth of a second apart at most.
    void OnStartIncreaseBasicAnimation();
    void OnStartSpinningCardsAnimation();
    void triggerIncreaseTotalAnimation();
    void OnStartIncreaseTotalAnimation();

    void addGreeting();
    engine::Node* addCardStrip();
    engine::Label* addAmount(const char* text, engine::Vec2 at, float width);
    void OnCollectClick();

    popups::Reward m_reward{CUserInfo::sharedInstance()->m_SpecialBonusChip};
    engine::Delegate<CSpecialBonusDelegate> m_delegate;
    int m_grade = 0;
    Money m_basicValue = 1;
    Money m_totalValue = 1;
    engine::Label* m_basic;
    engine::Label* m_total;
    engine::Node* m_strip;
    ui::Button* m_collect;
};
