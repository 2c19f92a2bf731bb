// The base of a guided tour: a dark mask over the screen with holes where the player should look, and one
// area in which a touch counts.
#pragma once

#include "engine/delegate.h"
#include "engine/engine.h"
#include "engine/render_texture.h"

class TutorialManagerDelegate {
public:
    // The tutorial is about to take the player into a machine.
    virtual void callBackTutorialEnd() = 0;

protected:
    ~TutorialManagerDelegate() = default;
};

class TutorialManager : public engine::Layer {
public:
    enum Tag { kTouchAreaTag = 10, kMaskTag, kPopupTag = 13 };

    static engine::Ref<TutorialManager> create() { return engine::make<TutorialManager>(); }

    TutorialManager();

    virtual void setStatus(int status) { m_status = status; }
    virtual int getStatus() const { return m_status; }

    // Closes all holes.
    void fillMask(engine::Color4 color) { m_mask->clear(color); }
    void paintMask(engine::Node& node) { m_mask->paint(node); }
    void setClearRect(const engine::Rect& rect);
    // A hole in the mask as it stands.
    virtual void initWithClearRect(const engine::Rect& rect) { setClearRect(rect); }
    // The hole is as clear as the sprite is opaque.
    void setClearSprite(engine::Sprite& sprite);
    void setRectLine(const engine::Rect& rect, engine::Color4 color, float width, int tag);

    // Each replaces the area before it.
    virtual void setTouchRectArea(const engine::Rect& rect);
    virtual void setTouchSpriteArea(const engine::Node& sprite) { setTouchRectArea(sprite.boundingBox()); }
    engine::Node* touchArea() const { return childByTag(kTouchAreaTag); }

    void addSpriteNode(const engine::Ref<engine::Node>& sprite, int tag) {
        addChild(sprite, kMaskDepth, tag);
    }
    // Does nothing without a child of that tag.
    void setSpriteAnimation(const engine::Ref<engine::Action>& action, bool repeat, int tag);
    void removePopup() { removeChildByTag(kPopupTag); }
    // For a tour that opens popups of its own.
    virtual void showPopup(int, int) {}

    void setcallFunctionND(engine::Callback<> ended) { m_ended = std::move(ended); }
    // Runs that callback in the next frame, and never again.
    virtual void callBackEvent();
    void setTutoDelegate(TutorialManagerDelegate* delegate) { m_delegate = delegate; }

    bool onTouchBegan(const engine::Touch&) override { return true; }

protected:
    engine::Delegate<TutorialManagerDelegate> m_delegate;

private:
    static constexpr int kMaskDepth = 11;

    engine::RenderTexture* m_mask;
    int m_status = -1;
    engine::Callback<> m_ended;
};
