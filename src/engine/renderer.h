// Draws quads and triangles with OpenGL ES 2.0, gathering them into as few draw calls as their order allows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/geometry.h"

namespace engine {

class Image;
class Texture;
namespace detail {
struct Batch;
}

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

// A corner of a textured mesh: a point of the node's plane, lifted by `z` points toward the viewer.
struct MeshVertex {
    Vec2 position;
    float z = 0;
    Vec2 uv{};  // 0 to 1 from the texture's top left corner
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    // Pixels covered, once for each time they were drawn over, and those of them that were blended with
    // what lay below: what a frame costs a rasteriser that is bound by its fill.
    double pixels = 0;
    double blendedPixels = 0;
};

class Renderer {
public:
    static Renderer& instance();

    // The host calls this with its GL context current, and again whenever that context was lost and
    // replaced; textures then come back as they are drawn. Until then nothing is drawn or decoded.
    void attach();
    // Call before destroying the context.
    void detach();
    bool isAttached() const;

    // Pixels of black on either side of the frames, where the surface is larger than they are.
    void setMargin(Vec2 pixels) { m_margin = pixels; }
    // Clears the surface and maps the `visible` part of the design space onto a frame of `pixels`.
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
                       BlendMode blend = BlendMode::Normal, Color4 tint = {255, 255, 255, 255});

    // Three vertices to a triangle, seen in perspective: the eye looks at the middle of the frame from as far
    // as makes 60 degrees of its height, so what has no `z` is drawn as flat drawing would draw it. The
    // picture lies on the triangles as on a slanted plane. They go into as few draw calls as flat drawing.
    void drawMesh(std::span<const MeshVertex> vertices, Texture& texture, Color4 color,
                  BlendMode blend = BlendMode::Normal);

    // Each of these confines what `content` draws, and they nest.
    using Drawing = std::function<void()>;
    // To `area` under the current transform.
    void clipToRect(const Rect& area, const Drawing& content);
    // To where `shape` draws (or, inverted, doesn't) with an alpha above the threshold; 1 takes all of it.
    void clipToShape(const Drawing& shape, float alphaThreshold, bool inverted, const Drawing& content);

    // Appends what `content` draws to a recording for a texture of `size`, whose lower left corner is the
    // origin. Needs no context; in return a shape clips only to the rectangle around it.
    void record(Size size, const Drawing& content, std::vector<detail::Batch>& recording);
    // Draws a recording into its texture, and reads the texture back if asked to. Works at any moment.
    void replay(std::span<const detail::Batch> recording, Texture& target, Image* result = nullptr);

private:
    struct State;

    Renderer();
    ~Renderer();

    std::unique_ptr<State> m_state;
    Affine m_transform;
    Vec2 m_margin;
    FrameStats m_stats;
};

}  // namespace engine
