// The lobby's bottom bar, which places itself: the friends and gift buttons, and between them the bonus
// buttons on an endless strip.
#pragma once

#include <string>

#include "hud/bonus_buttons.h"
#include "popups/bonus/delegates.h"
#include "popups/social/gift_box_delegate.h"
#include "ui/popup_base.h"
#include "ui/scroll_view.h"

class CBottomInterface;

// The lobby.
class CBottomInterfaceDelegate {
public:
    virtual void updateLobbyInfo() = 0;
    // Enters the machine that a daily stamp has brought free spins on, or offers its download.
    virtual void callBackCustomFreeSpin(CBottomInterface* bar, const std::string& systemName, int slotType,
                                        bool canPlay) = 0;
    // Shows the player's balance on the top bar.
    virtual void callBackCoinUpdate(CBottomInterface* bar) = 0;

    void callBackDailyFreespinReviewClose(CBottomInterface* bar) {
        updateLobbyInfo();
        callBackCoinUpdate(bar);
    }

protected:
    ~CBottomInterfaceDelegate() = default;
};

class CBottomInterface : public engine::Layer,
                         public PopupDelegate,
                         public CDailyStampPopupDelegate,
                         public CDailyFreeSpinPopupDelegate,
                         public CBonusButtonDelegate,
                         public CMysteryBoxButtonDelegate,
                         public CMysteryBoxPopupDelegate,
                         public CGiftBoxPopupDelegate,
                         public CScrollViewDelegate {
public:
    enum Tag {
        kCenterTag = 9,
        kBarTag = 10,
        kFriendsTag = 12,
        kGiftTag = 13,
        kStripTag = 14,
        kFrameTag = 15,
        kMenuTag = 16,
        kGiftBadgeTag = 17,
        kFirstItemTag = 20,  // stamp, wheel and box, three times over
    };

    static engine::Ref<CBottomInterface> create() { return engine::make<CBottomInterface>(); }

    CBottomInterface();
    void cleanup() override;

    void setBottomDelegate(CBottomInterfaceDelegate* delegate) { m_delegate = delegate; }
    CBottomInterfaceDelegate* getBottomDelegate() const { return m_delegate.get(); }
    engine::Size getBottomSize() const { return m_bar->contentSize(); }

    void updateGiftData();
    void updateDailyEvent();
    // Claims the spin of the wheel that a promotion code has granted.
    void setBottomBonusEvent();

    void callBackBonusClickevent(CBonusButton* button) override;
    void callBackInAppPurcahse() override { updateDailyEvent(); }
    void callBackWheelDue() override;
    void clickMysteryBoxEvent(CMysteryBoxButton*) override {
        controlBottomEvent(&CBottomInterface::openMysteryBoxPopup, true);
    }

    const DailyWheelClaim& wheelClaim() const override { return m_claim; }
    void callBackCDailyFreeSpinEnd(CDailyFreeSpinPopup*) override;
    void onCloseDailyStamp(CDailyStampPopup*) override { giveLobbyItsListener(); }
    void onCloseDailyStamp(CDailyStampPopup*, const std::string& systemName, int slotType,
                           bool canPlay) override;
    void onCoinUpdate(CDailyStampPopup*) override {
        giveLobbyItsListener();
        showBalance();
    }
    void closeMysteryBoxPopup(CMysteryBoxPopup*) override { showBalance(); }
    void giftBoxClose() override { requestLobbyInfo(); }

    void scrollViewDidScroll(engine::ScrollView*) override;

private:
    void addEndButtons();
    void addStrip(engine::Node* center, engine::Node* frame);
    void setAutoScroll();
    // Opens it a moment after the tap (`pressed`) or the reply, the lobby's touches off meanwhile.
    void controlBottomEvent(void (CBottomInterface::*open)(), bool pressed = false);
    void openPopup(PopupKind kind, int variant = 0);
    // The daily wheel with the claim that its button holds.
    void openBonusGamePopup() { openPopup(PopupKind::DailyFreeSpin); }
    void openMysteryBoxPopup() { openPopup(PopupKind::MysteryBox); }
    // The daily stamp card.
    void showBottomPopup() { openPopup(PopupKind::DailyStamp); }
    void showBalance() { m_delegate.call(&CBottomInterfaceDelegate::callBackCoinUpdate, this); }
    void requestLobbyInfo() { m_delegate.call(&CBottomInterfaceDelegate::updateLobbyInfo); }
    // The stamp card listens to the lobby data manager while it waits for the next day.
    void giveLobbyItsListener();

    engine::Delegate<CBottomInterfaceDelegate> m_delegate;
    engine::Sprite* m_bar = nullptr;
    engine::Node* m_giftButton = nullptr;
    CScrollView* m_strip = nullptr;
    std::vector<CBonusButton*> m_wheels;
    DailyWheelClaim m_claim;
    bool m_wheelDue = false;  // a claimed spin whose wheel has yet to open
};
