// The tournament panel of a machine: the time left and the player's standing. It slides in from the right
// edge, where it leaves a tab, and tells of that with "USER_SPINATHON_SHOW" and "USER_SPINATHON_HIDE".
// Even while hidden it keeps the tournament's clock, and opens the end popup.
#pragma once

#include "engine/delegate.h"
#include "engine/engine.h"

class CPacketData;

// What the bar that holds the panel offers it: opening and closing the panel from outside.
class CSpinathonLayoutDelegate {
public:
    virtual void showSpinathonLayoutPopup() = 0;
    virtual void hideSpinathonLayoutPopup() = 0;

protected:
    ~CSpinathonLayoutDelegate() = default;
};

class CSpinathonLayout : public engine::Layer {
public:
    static engine::Ref<CSpinathonLayout> create() { return engine::make<CSpinathonLayout>(); }
    // Whether the player has asked that neither the panel nor the badge come up by themselves.
    static bool isHideOptionOn();

    CSpinathonLayout();

    void SetSpinathonLayoutDelegate(CSpinathonLayoutDelegate* delegate) { m_delegate = delegate; }
    // Makes it visible, or else opens it.
    void Show();
    void Hide() { setVisible(false); }
    void MoveToShow();
    void MoveToHide();
    bool isOpen() const { return m_body->position().x == m_shownX; }
    void OnUpdateSpinathonLive();

    bool onTouchBegan(const engine::Touch& touch) override;
    void onTouchMoved(const engine::Touch& touch) override;
    void onTouchEnded(const engine::Touch& touch) override;

private:
    void addStatusPlate();
    void addHideOption();
    void OnHideOptionClick();
    void ShowAddLoadingLabel(bool show);

    void OnReceiveSpinathonDataSuccess(CPacketData& reply);
    void OnReceiveSpinathonDataFail() { ShowAddLoadingLabel(false); }
    void OnSetSpinathonRemainTime();
    void callSpinathonEndPopup();
    void checkSpinathonEndPopup(CPacketData& reply);
    // Without a result there is no popup, and no second try.
    void failSpinathonEndPopup() {}

    bool isSliding() const { return m_body->runningActionCount() > 0; }
    void place(float x, int opacity);
    void showTabMark(bool open);
    void slideTo(float x, engine::Callback<engine::Node*> arrived);
    // Without a word to the machine first.
    void glideTo(float x, engine::Callback<engine::Node*> arrived);
    void DisableSlotBaseTouch();
    void EnableSlotBaseTouch();
    void onMovingRelease();

    engine::Delegate<CSpinathonLayoutDelegate> m_delegate;  // the bar, which the panel itself never calls
    const float m_shownX;
    const float m_hiddenX;
    engine::Sprite* m_body;
    engine::Sprite* m_starBall;
    engine::Sprite* m_closeMark;
    engine::Sprite* m_checkMark;
    engine::Sprite* m_spinner;
    engine::Label* m_time;
    engine::Label* m_stars;
    engine::Label* m_rank;
    engine::Label* m_average;
    float m_xAtTouch = 0;
    float m_slideTarget = 0;  // of the slide under way
    engine::Vec2 m_touchStart;
};
