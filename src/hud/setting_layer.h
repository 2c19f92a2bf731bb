// The drop-down of the top bars: who is playing, and the ways to the profile, the settings, the invitations,
// the news and the credits. Its position is that of its centre.
#pragma once

#include "engine/delegate.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "net/text_map.h"
#include "popups/social/invite_friends.h"
#include "popups/social/news_popup.h"
#include "ui/setting_popup.h"

class CSettingLayerDelegate {
public:
    virtual void callBackRemoveLayer() = 0;

protected:
    ~CSettingLayerDelegate() = default;
};

// The popups that it opens find it closed already: it has nothing to do when they close.
class CSettingLayer : public engine::Layer,
                      public CSettingPopupDelegate,
                      public CNewsPopupDelegate,
                      public CSelectInviteMethodPopupDelegate {
public:
    static engine::Ref<CSettingLayer> create() { return engine::make<CSettingLayer>(); }

    CSettingLayer();

    void setDelegate(CSettingLayerDelegate* owner) { m_owner = owner; }
    // From here on it lets every touch pass. False if it already did.
    bool beginClosing() { return !std::exchange(m_closing, true); }
    // While a touch on the screen is being handled: what it starts runs from the next frame.
    bool inTouch() const { return m_inTouch; }

    bool wouldTakeTouch(engine::Vec2 world) const override;
    bool onTouchBegan(const engine::Touch& touch) override;

    void touchEnable() override {}
    void openInvitePopup(int) override { close(); }

private:
    engine::Ref<CPopupBase> makePopup(PopupKind kind);
    void addPlayer();
    void pastePhoto(const net::TextMap& info);
    void close() { m_owner.call(&CSettingLayerDelegate::callBackRemoveLayer); }

    engine::Delegate<CSettingLayerDelegate> m_owner;
    engine::Sprite* m_background;
    engine::Sprite* m_photoFrame = nullptr;
    bool m_closing = false;
    bool m_inTouch = false;
};
