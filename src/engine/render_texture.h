// A sprite whose picture is painted from other nodes. It starts transparent. What was painted since the last
// clear() is remembered, so it also appears in a window opened later, and after a lost context.
#pragma once

#include <vector>

#include "engine/image.h"
#include "engine/sprite.h"

namespace engine {

class RenderTexture : public Sprite {
public:
    static Ref<RenderTexture> create(Size size);

    explicit RenderTexture(Size size);
    ~RenderTexture() override;

    void clear(Color4 color = {0, 0, 0, 0});
    // Paints the node and its children now, placed from the picture's lower left corner.
    void paint(Node& node);
    // Empty without a window.
    Image toImage();

    void draw(Renderer& renderer) override;

private:
    void catchUp(Image* result = nullptr);

    Ref<Texture> m_canvas;
    std::vector<detail::Batch> m_recording;
    std::size_t m_replayed = 0;
    unsigned m_context = 0;
};

}  // namespace engine
