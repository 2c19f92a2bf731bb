// A layer filled with its colour.
#pragma once

#include "engine/layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    // As large as the window unless a size is given.
    static Ref<ColorLayer> create(Color4 color);
    static Ref<ColorLayer> create(Color4 color, Size size);

    explicit ColorLayer(Color4 color = {0, 0, 0, 0});

    void draw(Renderer& renderer) override;
};

}  // namespace engine
