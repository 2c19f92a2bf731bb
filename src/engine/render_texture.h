// A sprite whose picture is painted from other nodes. It starts transparent, and without a window stays so.
#pragma once

#include "engine/image.h"
#include "engine/sprite.h"

namespace engine {

class RenderTexture : public Sprite {
public:
    static Ref<RenderTexture> create(Size size);

    explicit RenderTexture(Size size);

    void clear(Color4 color = {0, 0, 0, 0});
    // Paints the node and its children now, placed from the picture's lower left corner.
    void paint(Node& node);
    Image toImage();
};

}  // namespace engine
