// A picture that stretches to its content size while its corners keep theirs. Anchored at its centre.
#pragma once

#include <string_view>

#include "engine/node.h"
#include "engine/sprite_frame.h"

namespace engine {

class NineSlice : public Node {
public:
    // At the picture's own size unless one is given; resize it with setContentSize().
    static Ref<NineSlice> create(std::string_view path);
    static Ref<NineSlice> create(std::string_view path, Size size);
    static Ref<NineSlice> createWithFrame(const Ref<SpriteFrame>& frame);

    explicit NineSlice(const Ref<SpriteFrame>& frame = nullptr);

    // Keeps the content size.
    void setFrame(const Ref<SpriteFrame>& frame) { m_frame = frame; }
    SpriteFrame* frame() const { return m_frame; }
    Size imageSize() const;
    // The part that stretches, in pixels from the picture's top left corner; the middle third by default.
    void setCapInsets(const Rect& centre) { m_centre = centre; }

    void draw(Renderer& renderer) override;

private:
    Ref<SpriteFrame> m_frame;
    Rect m_centre;
};

}  // namespace engine
