// The bars' small displays of My Pot and of jackpot parties. They only draw: the amounts are kept elsewhere.
#pragma once

#include <string_view>

#include "engine/engine.h"

// A tap explains the pot.
class CMyPotInterface : public engine::Sprite {
public:
    static engine::Ref<CMyPotInterface> create() { return engine::make<CMyPotInterface>(); }

    CMyPotInterface();

    void SetText(std::string_view text) { m_amount->setText(text); }
    void ChangeHelp(bool slot);
    void setTouchable(bool touchable) { m_touchArea->setEnabled(touchable); }

private:
    void OnTouch();

    engine::Label* m_amount;
    engine::MenuItem* m_touchArea;
    engine::Sprite* m_help;
};

// The jackpots left in a shared party, or the time left of a personal one.
class CJackpotPartyObject : public engine::Sprite {
public:
    static engine::Ref<CJackpotPartyObject> create() { return engine::make<CJackpotPartyObject>(); }

    CJackpotPartyObject();

    void UpdateJackpotLeft();
    void HidePushJackpotPartyEnd();

private:
    void OnTimer();

    engine::Sprite* m_indicator;
    engine::Label* m_count;
    engine::Label* m_time;
};

// Slides out under the bar when a personal party is over. Hidden until then.
class CPushJackpotPartyEndLayout : public engine::Sprite {
public:
    static engine::Ref<CPushJackpotPartyEndLayout> create() {
        return engine::make<CPushJackpotPartyEndLayout>();
    }

    CPushJackpotPartyEndLayout();

    void Show();
    void Hide() { setVisible(false); }
};
