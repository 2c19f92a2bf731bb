#include "engine/nine_slice.h"

#include "engine/renderer.h"

namespace engine {

namespace {

// Where the three slices along one side begin and end, in the picture and on the node.
struct Cuts {
    std::array<float, 4> source;
    std::array<float, 4> target;
};

Cuts cut(float pictureLength, float centreStart, float centreLength, float nodeLength) {
    const float before = centreStart, after = pictureLength - centreStart - centreLength;
    // On a node too small for its corners, they shrink.
    const float share = before + after > nodeLength ? nodeLength / (before + after) : 1;
    return {{0, before, pictureLength - after, pictureLength},
            {0, before * share, nodeLength - after * share, nodeLength}};
}

}  // namespace

Ref<NineSlice> NineSlice::create(std::string_view path) { return createWithFrame(SpriteFrame::create(path)); }

Ref<NineSlice> NineSlice::create(std::string_view path, Size size) {
    auto slice = create(path);
    slice->setContentSize(size);
    return slice;
}

Ref<NineSlice> NineSlice::createWithFrame(const Ref<SpriteFrame>& frame) { return make<NineSlice>(frame); }

NineSlice::NineSlice(const Ref<SpriteFrame>& frame) : m_frame(frame) {
    setAnchorPoint(kAnchorCenter);
    setContentSize(imageSize());
}

Size NineSlice::imageSize() const { return m_frame ? m_frame->rect().size() : Size{}; }

void NineSlice::draw(Renderer& renderer) {
    if (!m_frame || !m_frame->texture()) return;
    const Rect& picture = m_frame->rect();
    const Rect third{picture.width / 3, picture.height / 3, picture.width / 3, picture.height / 3};
    const Rect centre = m_centre.width > 0 && m_centre.height > 0 ? m_centre : third;
    const Size size = contentSize();
    const Cuts across = cut(picture.width, centre.x, centre.width, size.width);
    const Cuts down = cut(picture.height, centre.y, centre.height, size.height);
    const Color4 color = displayedColor();
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect source{picture.x + across.source[column], picture.y + down.source[row],
                              across.source[column + 1] - across.source[column],
                              down.source[row + 1] - down.source[row]};
            const Rect area{across.target[column], size.height - down.target[row + 1],
                            across.target[column + 1] - across.target[column],
                            down.target[row + 1] - down.target[row]};
            renderer.drawQuad(*m_frame->texture(), source, area, color);
        }
    }
}

}  // namespace engine
