// Draws quads and triangles with OpenGL ES 2.0, gathering them into as few draw calls as their order allows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "engine/geometry.h"

namespace engine {

class Image;
class Texture;

enum class BlendMode : std::uint8_t {
    Normal,
    Add,      // brightens what lies below
    Replace,  // overwrites it, transparency included
    Erase,    // makes it transparent where the picture is opaque
};

struct Vertex {
    Vec2 position;
    Color4 color;
    Vec2 uv{};  // 0 to 1 from the texture's top left corner
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
};

class Renderer {
public:
    static Renderer& instance();

    // The host calls this with its GL context current, and again whenever that context was lost and
    // replaced; textures then come back as they are drawn. Until then nothing is drawn or decoded.
    void attach();
    // Call before destroying the context.
    void detach();
    bool isAttached() const { return m_state != nullptr; }

    // Clears a surface of `pixels` and maps the `visible` part of the design space onto all of it.
    void beginFrame(Size pixels, const Rect& visible);
    void endFrame();
    // What the last frame drew; valid until the host swaps buffers.
    Image readFrame();
    const FrameStats& stats() const { return m_stats; }

    // From the coordinates of everything drawn next to the design space. Set before a node's draw().
    void setTransform(const Affine& transform) { m_transform = transform; }
    const Affine& transform() const { return m_transform; }
    // Pixels of the current target per design point.
    Vec2 pixelScale() const;
    // The nearest point that falls between pixels, under a transform that doesn't rotate.
    Vec2 snapToPixel(Vec2 point) const;

    void fillRect(const Rect& area, Color4 color, BlendMode blend = BlendMode::Normal);
    // `source` is in pixels from the texture's top left corner. A negative size of `area` mirrors.
    void drawQuad(Texture& texture, const Rect& source, const Rect& area, Color4 color,
                  BlendMode blend = BlendMode::Normal);
    // Three vertices to a triangle; plain colours without a texture.
    void drawTriangles(std::span<const Vertex> vertices, Texture* texture = nullptr,
                       BlendMode blend = BlendMode::Normal);

    // Each of these confines what `content` draws, and they nest.
    using Drawing = std::function<void()>;
    // To `area` under the current transform.
    void clipToRect(const Rect& area, const Drawing& content);
    // To where `shape` draws (or, inverted, doesn't) with an alpha above the threshold; 1 takes all of it.
    void clipToShape(const Drawing& shape, float alphaThreshold, bool inverted, const Drawing& content);
    // To a texture, whose lower left corner is the origin. Also works between frames.
    void drawInto(Texture& target, const Drawing& content);

private:
    struct State;

    Renderer();
    ~Renderer();

    std::unique_ptr<State> m_state;
    Affine m_transform;
    FrameStats m_stats;
};

}  // namespace engine
