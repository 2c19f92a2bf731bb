// Lets a node that is no layer take touches: add one as its child, and set the handlers it needs.
#pragma once

#include <functional>

#include "engine/layer.h"

namespace ui {

class TouchArea : public engine::Layer {
public:
    explicit TouchArea(bool swallows) {
        setSwallowsTouches(swallows);
        setTouchEnabled(true);
    }

    bool onTouchBegan(const engine::Touch& touch) override { return isVisibleInTree() && began(touch); }
    void onTouchMoved(const engine::Touch& touch) override { moved(touch); }

    std::function<bool(const engine::Touch&)> began;
    engine::Callback<const engine::Touch&> moved;
};

}  // namespace ui
