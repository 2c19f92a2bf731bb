/*
 * Shows a texture, a part of one or a plain coloured box, and builds actions that play frames on a
 * sprite. The setters reduce each kind of source to m_texture, m_rect and m_frame and set the
 * content size to match. From these pictureArea() works out where the picture lies, and draw()
 * chooses between quad, grid mesh and fill. The actions change the picture only through the same
 * setters.
 */
#include "engine/sprite.h"

namespace engine {

Ref<Sprite> Sprite::create() { return make<Sprite>(); }

// A failed load still gives a sprite, one without a texture; only setImage() reports the failure.
Ref<Sprite> Sprite::create(std::string_view path) {
    auto sprite = create();
    sprite->setImage(path);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
    auto sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Ref<Sprite> Sprite::createWithFrame(const Ref<SpriteFrame>& frame) {
    auto sprite = create();
    sprite->setFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithFrame(std::string_view name) {
    return createWithFrame(SpriteFrameCache::instance().frame(name));
}

Ref<Sprite> Sprite::createWithFrame(std::string_view plist, std::string_view name) {
    return createWithFrame(SpriteFrameCache::instance().frame(plist, name));
}

Sprite::Sprite() { setAnchorPoint(kAnchorCenter); }

bool Sprite::setImage(std::string_view path) {
    // A frame the cache has for this file is preferred to loading the file as a texture of its
    // own.
    if (Ref<SpriteFrame> shared = SpriteFrameCache::instance().frameOfFile(path)) {
        setFrame(shared);
    } else {
        setTexture(TextureCache::instance().load(path));
    }
    return texture() != nullptr;
}

void Sprite::setTexture(const Ref<Texture>& texture) {
    m_texture = texture;
    // Dropped before setTextureRect(), which would otherwise shift the new rectangle by the old
    // frame's corner.
    m_frame = nullptr;
    setTextureRect(m_texture ? m_texture->bounds() : Rect{});
}

// On false the former picture is gone too, as setFrame() clears the sprite when it gets nothing to
// show.
bool Sprite::setFrame(std::string_view name) {
    setFrame(SpriteFrameCache::instance().frame(name));
    return frame() != nullptr;
}

void Sprite::setFrame(const Ref<SpriteFrame>& frame) {
    if (!frame || !frame->texture()) return setTexture(nullptr);
    m_frame = frame;
    m_texture = frame->texture();
    m_rect = frame->rect();
    setContentSize(frame->size());
}

void Sprite::setTextureRect(const Rect& rect) {
    // Callers count from the file's own corner, wherever it lies on the sheet: with the file at
    // (100, 50), a rectangle at (10, 0) becomes (110, 50). The corner must be read before m_frame
    // is replaced.
    const Vec2 corner = m_frame ? m_frame->fileCorner() : Vec2{};
    m_rect = {rect.origin() + corner, rect.size()};
    // A part of a file on a sheet is still named by the file.
    m_frame = m_frame && m_frame->isFileOnSheet() ? m_frame->partOfFile(m_rect) : nullptr;
    setContentSize(m_rect.size());
}

// Mirroring turns the picture about the middle of the whole frame and shows as a negative width or
// height. A part 60 wide with offset 10 in a frame 100 wide runs from 30 to 90; flipped, it starts
// at 70 with width -60 and ends at 10.
Rect Sprite::pictureArea() const {
    const Size whole = m_frame ? m_frame->size() : m_rect.size();
    const Vec2 offset = m_frame ? m_frame->offset() : Vec2{};
    const float mirrorX = m_flipX ? -1 : 1, mirrorY = m_flipY ? -1 : 1;
    return {whole.width / 2 + mirrorX * (offset.x - m_rect.width / 2),
            whole.height / 2 + mirrorY * (offset.y - m_rect.height / 2), mirrorX * m_rect.width,
            mirrorY * m_rect.height};
}

void Sprite::draw(Renderer& renderer) {
    if (m_texture && m_grid) {
        drawGrid(renderer);
    } else if (m_texture) {
        // The negative sizes from pictureArea() carry the mirroring into the quad.
        renderer.drawQuad(*m_texture, m_rect, pictureArea(), displayedColor(), m_blend);
    } else if (m_rect.width > 0) {
        renderer.fillRect(pictureArea(), displayedColor(), m_blend);
    }
}

// The grid lies over the picture as it shows, mirrored or not, and takes the texture along.
void Sprite::drawGrid(Renderer& renderer) {
    const Rect area = pictureArea();
    // The lower left corner even when the area has negative sizes. The grid's points are not
    // mirrored, only the texture coordinates below.
    const Vec2 corner{std::min(area.x, area.x + area.width), std::min(area.y, area.y + area.height)};
    const Size size = m_texture->size();
    const GridSize cells = m_grid->size();
    const auto at = [&](int i, int j) {
        const Vec3 v = m_grid->vertex(i, j);
        const float across = static_cast<float>(m_flipX ? cells.x - i : i) / cells.x;
        const float up = static_cast<float>(m_flipY ? cells.y - j : j) / cells.y;
        return MeshVertex{corner + Vec2{v.x, v.y},
                          v.z,
                          {(m_rect.x + m_rect.width * across) / size.width,
                           (m_rect.y + m_rect.height * (1 - up)) / size.height}};
    };
    std::vector<MeshVertex> triangles;
    // Two triangles for each cell, with corners a and c repeated: a grid of 3 by 2 cells takes 36
    // vertices.
    triangles.reserve(static_cast<std::size_t>(cells.x * cells.y) * 6);
    for (int j = 0; j < cells.y; ++j) {
        for (int i = 0; i < cells.x; ++i) {
            const MeshVertex a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            triangles.insert(triangles.end(), {a, b, c, a, c, d});
        }
    }
    renderer.drawMesh(triangles, *m_texture, displayedColor(), m_blend);
}

namespace {

// What puts the sprite's present picture back.
std::function<void()> pictureRestorer(Sprite& sprite) {
    // Holds the frame and texture so that they outlive the animation, but the sprite only by
    // reference, so it must not be called after the sprite is gone.
    return
        [&sprite, frame = Ref(sprite.frame()), texture = Ref(sprite.texture()), rect = sprite.textureRect()] {
            if (frame) return sprite.setFrame(frame);
            // Has to come first, as it resets the rectangle to the whole texture.
            sprite.setTexture(texture);
            sprite.setTextureRect(rect);
        };
}

}  // namespace

Ref<Action> animate(SpriteFrames frames, float secondsPerFrame, bool restore) {
    // Keeps rounding from showing a frame one step late.
    constexpr double kSlack = 1e-4;
    const double duration = static_cast<double>(frames.size()) * secondsPerFrame;
    // Shared, so that copies of the action's functions use one list of frames.
    const auto reel = std::make_shared<const SpriteFrames>(std::move(frames));
    return make<Action>(duration, [=](Node& node) -> Action::Playback {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        if (!sprite || reel->empty()) return [](double, bool) {};
        // The picture to put back is taken here, when the action is given its node, not when
        // animate() is called.
        return [=, putBack = restore ? pictureRestorer(*sprite) : nullptr](double seconds, bool finished) {
            if (finished && putBack) return putBack();
            const double last = static_cast<double>(reel->size() - 1);
            // With three frames of 0.1 s, 0.25 s gives 2.5 and so frame 2. The clamp keeps 0.3 s
            // on frame 2 as well, instead of reading past the end.
            const double index = finished ? last : std::clamp(seconds / secondsPerFrame + kSlack, 0.0, last);
            const Ref<SpriteFrame>& frame = (*reel)[static_cast<std::size_t>(index)];
            if (frame.get() != sprite->frame()) sprite->setFrame(frame);
        };
    });
}

// Plays the frames addSheet() returns, in the order it returns them.
Ref<Action> animateSheet(std::string_view plist, float secondsPerFrame, bool restore) {
    return animate(SpriteFrameCache::instance().addSheet(plist), secondsPerFrame, restore);
}

}  // namespace engine
