// The drop-down of the top bars: who is playing, and the ways to the profile, the settings, the invitations,
// the news and the credits. Its position is that of its centre.
#pragma once

#include "engine/delegate.h"
#include "engine/layer.h"
#include "engine/sprite.h"
#include "net/text_map.h"

class CSettingLayerDelegate {
public:
    virtual void callBackRemoveLayer() = 0;

protected:
    ~CSettingLayerDelegate() = default;
};

class CSettingLayer : public engine::Layer {
public:
    static engine::Ref<CSettingLayer> create() { return engine::make<CSettingLayer>(); }

    CSettingLayer();

    void setDelegate(CSettingLayerDelegate* owner) { m_owner = owner; }
    // From here on it lets every touch pass. False if it already did.
    bool beginClosing() { return !std::exchange(m_closing, true); }

    bool wouldTakeTouch(engine::Vec2 world) const override;
    bool onTouchBegan(const engine::Touch& touch) override;

private:
    void addPlayer();
    void pastePhoto(const net::TextMap& info);
    void close() { m_owner.call(&CSettingLayerDelegate::callBackRemoveLayer); }

    engine::Delegate<CSettingLayerDelegate> m_owner;
    engine::Sprite* m_background;
    engine::Sprite* m_photoFrame = nullptr;
    bool m_closing = false;
};
