// The badge that shows the tournament stars which a big win has earned, and any rise in rank. When it has
// finished it asks the bar that holds it for the panel.
#pragma once

#include "engine/animation.h"
#include "engine/delegate.h"
#include "engine/engine.h"

class CPacketData;

// The bar that holds a badge. The badge itself reaches it through the notices it posts.
class CSpinathonSmallLayoutDelegate {
public:
    virtual void showSpinathonLayout() = 0;
    virtual void updateSpinathonLive() = 0;

protected:
    ~CSpinathonSmallLayoutDelegate() = default;
};

class CSpinathonSmallLayout : public engine::Sprite {
public:
    // Hidden.
    static engine::Ref<CSpinathonSmallLayout> create() { return engine::make<CSpinathonSmallLayout>(); }

    CSpinathonSmallLayout();

    void SetSpinathonSmallLayoutDelegate(CSpinathonSmallLayoutDelegate* delegate) { m_delegate = delegate; }
    void Show();
    void Hide();
    // Its close button: the timed steps go on behind it.
    void OnHideClick() { Hide(); }

    // The answer to a big win's report, which comes to the machine's layer: badges hold nothing of it.
    static void OnReceiveSpinathonDataSuccess(engine::Node& target, CPacketData& reply);
    static void OnReceiveSpinathonDataFail() {}
    static void updateSpinathonLayout();

    void cleanup() override;

private:
    // At the offset from the background's middle.
    engine::Animation* addAnimation(const std::string& file, engine::Vec2 offset);
    void removeStars();
    void ShowStarText();
    void showRankUp();
    void ShowRankText();
    void delayedShowSpinathonLayout();

    engine::Delegate<CSpinathonSmallLayoutDelegate> m_delegate;
    engine::Sprite* m_body;
    engine::Animation* m_placeholder;
    engine::Animation* m_stars = nullptr;  // of the latest show
    engine::Animation* m_rankUp;
    engine::Label* m_starLabel;
    engine::Label* m_rankLabel;
};
