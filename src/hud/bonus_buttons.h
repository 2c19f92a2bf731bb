// The three buttons of the bottom bar's strip. Each is either ready or counts down to its next bonus; the bar
// hands them their taps.
#pragma once

#include <string>

#include "engine/delegate.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "net/reply.h"
#include "popups/bonus/delegates.h"
#include "popups/shop/buy_chip_interface.h"

class CBonusButton;
class CMysteryBoxButton;

class CBonusButtonDelegate {
public:
    // A spin has been claimed and paid.
    virtual void callBackBonusClickevent(CBonusButton* button) = 0;
    virtual void callBackInAppPurcahse() = 0;
    // The wait has run out or been bought off; the lobby's information will say so.
    virtual void callBackWheelDue() = 0;

protected:
    ~CBonusButtonDelegate() = default;
};

class CMysteryBoxButtonDelegate {
public:
    virtual void clickMysteryBoxEvent(CMysteryBoxButton* button) = 0;

protected:
    ~CMysteryBoxButtonDelegate() = default;
};

// An animation while it is ready, and otherwise a picture with a clock.
class CCountdownButton : public engine::Sprite {
public:
    enum State { kCoolDown, kReady };

    void setButtonState(State state);
    // Ready at 0 or less.
    void setRemainTime(std::int64_t seconds);
    bool isReady() const { return m_ready->isVisible(); }
    const std::string& clockText() const { return m_clock->text(); }

protected:
    CCountdownButton(const char* readyAnimation, const char* coolDownPicture, const char* font);

    engine::Node* m_ready;
    engine::Sprite* m_coolDown;
    engine::Label* m_clock;
};

// The daily wheel. It claims the spin before the wheel is shown, and sells another during the wait.
class CBonusButton : public CCountdownButton, public CBuyChipInterfaceDelegate {
public:
    static engine::Ref<CBonusButton> create() { return engine::make<CBonusButton>(); }

    CBonusButton();
    ~CBonusButton() override;

    void setDelegate(CBonusButtonDelegate* delegate) { m_delegate = delegate; }
    const DailyWheelClaim& getCurrentMoney() const { return m_claim; }

    void OnDailyBonusInfo();
    void OnBonusBtnClick();
    void OnBonusEvent();
    void BuyChipStatus(PURCHASESTATUS status) override;

private:
    void countDown();
    void buySpinAgain();
    int pickSegment();
    net::Reply claimReply(int segment, net::Reply::Handler onFailure);
    void OnReceive_UpdateDailyBonusGame(const DailyWheelClaim& claim);
    void OnReceive_UpdateDailyBonusGameFailed(CPacketData& reply);

    engine::Delegate<CBonusButtonDelegate> m_delegate;
    DailyWheelClaim m_claim;
    double m_createdAt;
    double m_dueAt = 0;
    bool m_spinAgainAvailable = false;
    engine::WeakRef<engine::Node> m_purchaseCover;
};

class CDailyStampButton : public CCountdownButton {
public:
    static engine::Ref<CDailyStampButton> create() { return engine::make<CDailyStampButton>(); }

    CDailyStampButton();

private:
    void countDown();
};

class CMysteryBoxButton : public CCountdownButton {
public:
    static engine::Ref<CMysteryBoxButton> create() { return engine::make<CMysteryBoxButton>(); }

    CMysteryBoxButton();

    void setDelegate(CMysteryBoxButtonDelegate* delegate) { m_delegate = delegate; }
    void OnReadyBtnClicked();

private:
    void countDown();

    engine::Delegate<CMysteryBoxButtonDelegate> m_delegate;
};
