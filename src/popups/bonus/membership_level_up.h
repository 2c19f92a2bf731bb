// Celebrates a new membership grade, and pays the bonus that waits in the player record.
#pragma once

#include "popups/reward.h"
#include "ui/popup_base.h"

class CMembershipLevelUpPopup : public CPopupBase {
public:
    static engine::Ref<CMembershipLevelUpPopup> create() { return engine::make<CMembershipLevelUpPopup>(); }

    CMembershipLevelUpPopup();
    // One that the manager refused never opens or closes, yet must not keep the next one away.
    ~CMembershipLevelUpPopup() override;

    void OnOpen() override;
    void OnClose() override;
    void OnAfterOpen() override { CPopupBase::OnAfterOpen(); }

private:
    enum Tag { kDarkLayer = 1, kPanel, kCard, kOk, kBonusText, kMysteryBoxText, kPrivilegeText, kTitle };

    // The title and the card grow, the three figures count up, the confetti falls and the OK button comes.
    void celebrate();
    void OnClickOkBtn() { ClosePopup(); }
    void OnVisibleOkBtn() { m_panel->childByTag(kOk)->setVisible(true); }
    void StartPaperEffect();

    int m_grade;
    popups::Reward m_bonus;
};
