// The "share" check box of the win popups, centred on its position.
#pragma once

#include "engine/sprite.h"

namespace popups {

class ShareBox : public engine::Node {
public:
    // Hidden until it is offered.
    static engine::Ref<ShareBox> create(bool ticked, engine::Callback<> onToggle = {}) {
        return engine::make<ShareBox>(ticked, std::move(onToggle));
    }

    ShareBox(bool ticked, engine::Callback<> onToggle);

    // Shows it, except to a guest, who has no feed.
    void offer();
    bool isTicked() const { return isVisible() && m_ticked->isVisible(); }

private:
    void OnClickShareCheckBox();
    void tick(bool ticked);

    engine::Sprite* m_ticked;
    engine::Sprite* m_unticked;
    engine::Callback<> m_onToggle;
};

}  // namespace popups
