// Small message boxes that their owner adds as plain children, shows, hides and removes.
#pragma once

#include <string_view>

#include "ui/popup_base.h"

class CInnerPopup : public CPopupBase {
public:
    enum POPUP_TYPE { kNoButtons, kOkPopup, kYesNoPopup };
    enum Tag { kOk = 101, kYes = 201, kNo = 202, kMessage = 300, kIcon = 301 };

    static engine::Ref<CInnerPopup> createOkPopup(engine::TapHandler onOk);
    static engine::Ref<CInnerPopup> createYesNoPopup(engine::TapHandler onYes, engine::TapHandler onNo);

    // The box with its empty message and the buttons of `type`.
    bool init(POPUP_TYPE type, std::string_view box = ui::kSmallPanel);

    void SetText(std::string_view text);
    // In smaller letters.
    void SetText2(std::string_view text);
    // Adds a label of the caller's where the message goes.
    void SetText(const engine::Ref<engine::Node>& label);
    void SetIcon(const engine::Ref<engine::Sprite>& icon);
    void SetAlertIcon();
    void SetButtonSelector(int tag, engine::TapHandler handler);
    void SetButtonEnabled(bool enabled);
    // Of YES and NO.
    void SetButtonYPosition(float y);
    void SetBackground(engine::SpriteFrame* frame);
    POPUP_TYPE getPopupType() const { return m_type; }
    void setPopupType(POPUP_TYPE type) { m_type = type; }

private:
    POPUP_TYPE m_type = kNoButtons;
    engine::Label* m_message = nullptr;
};

// Offers the Facebook login to a guest who has followed a link meant for that mode.
class CDifferentModeInnerPopup : public CInnerPopup {
public:
    static engine::Ref<CDifferentModeInnerPopup> create() {
        auto popup = engine::make<CDifferentModeInnerPopup>();
        return popup->init() ? popup : nullptr;
    }

    bool init();

    // Runs just before the close button removes the popup.
    void setCloseCallback(engine::Callback<> callback) { m_closeCallback = std::move(callback); }
    const engine::Callback<>& getCloseCallback() const { return m_closeCallback; }

private:
    engine::Callback<> m_closeCallback;
};
