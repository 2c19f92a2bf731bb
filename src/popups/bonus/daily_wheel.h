// The daily wheel: it spins to the segment that was drawn, reviews the bonus, and hands it over.
#pragma once

#include "popups/bonus/delegates.h"
#include "popups/bonus/rating.h"
#include "popups/bonus/x2_chance.h"
#include "popups/reward.h"

class CDailyFreeSpinPopup : public CPopupBase,
                            public CRatingWritePopupDelegate,
                            public CDailyBonusX2ChancePopupDelegate {
public:
    enum Tag {
        kBackground = 10,
        kWheel,
        kDoubleChance = 13,
        kCollect,
        kPointer = 16,
        kReview = 20,
        kLevelHelp,
        kMembershipHelp,
        kLevelTooltip,
        kMembershipTooltip,
    };

    // Its owner, a CDailyFreeSpinPopupDelegate, has the claim, whose bonus is in the confirmed balance
    // already.
    static engine::Ref<CDailyFreeSpinPopup> create() { return engine::make<CDailyFreeSpinPopup>(); }

    CDailyFreeSpinPopup();
    ~CDailyFreeSpinPopup() override;

    void OnOpen() override;
    void OnClose() override;
    void callBackRatingClose(CRatingWritePopup*) override { finish(); }
    void callBackSharedPopupClose(CDailyBonusX2ChancePopup*, int) override { finish(); }

private:
    void takeClaim();
    void initWithWheel();
    void initWithStartAnimation();
    void OnSpinAnimation();
    // Moves on from the stage whose animation has ended.
    void OnAnimationEnd();
    void OnMoneyAnimation();
    void OnCreateReviewPopup();
    void setReviewPopup();
    void btnTooptipEvent(engine::Node* sender);
    void btnClickBottomevent(engine::Node* sender);
    void OnDelayShowRatingWritePopup();
    void showOnTop(const engine::Ref<CPopupBase>& popup, PopupKind kind);
    void finish();

    enum Stage { kBuilt, kTurning = 2, kShowingPrize, kReviewing };
    Stage m_stage = kBuilt;
    DailyWheelClaim m_claim;
    std::optional<popups::Reward> m_reward;
};
