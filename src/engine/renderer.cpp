#include "engine/renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/detail/pipeline.h"
#include "engine/detail/pixels.h"
#include "engine/detail/still_layer.h"

namespace engine {

using detail::BatchQueue;
using detail::Box;

namespace {

constexpr int kStencilBits = 8;
// Texels of clear area that it takes to draw a picture in pieces around them, and how many such areas count.
constexpr float kWorthCutting = 64 * 64;
// Pixels that a cut must leave out, hidden, for each piece that it adds to a quad: a piece costs a software
// rasteriser as much as that, in setting it up and in sorting it into the tiles that it crosses.
constexpr float kPixelsPerPiece = 32 * 64;
constexpr std::size_t kMostCuts = 8;
// In pixels: how far the side of an opaque area of a sheet's picture may land from where it lies.
constexpr float kSheetRounding = 1e-3f;
constexpr std::array<int, 6> kQuadOrder{0, 1, 2, 0, 2, 3};
// The eye of a mesh is as far from the frame as makes 60 degrees of its height.
constexpr float kEyeDistancePerHeight = 0.8660254f;
// What is lifted nearer than this share of the eye's distance is drawn at it.
constexpr float kNearest = 0.1f;

// A few rectangles, kept without allocating; those past its room are left out.
class CutList {
public:
    void push_back(const Rect& rect) {
        if (m_count < m_rects.size()) m_rects[m_count++] = rect;
    }
    Rect* begin() { return m_rects.data(); }
    Rect* end() { return m_rects.data() + m_count; }

private:
    std::array<Rect, kMostCuts> m_rects{};
    std::size_t m_count = 0;
};

// Where drawing goes, and what confines it at the moment.
struct Target {
    Size pixels{1, 1};
    Vec2 scale{1, 1};  // design space to pixels
    Vec2 shift{};
    Box scissor;
    int stencilDepth = 0;
    // Where a mesh is seen from, in design space.
    Vec2 eye{};
    float eyeDistance = 1;

    // Upside down, since a texture's rows run from the top.
    static Target ofTexture(Size size) {
        return {.pixels = size,
                .scale = {1, -1},
                .shift = {0, size.height},
                .scissor = {0, 0, size.width, size.height},
                .eye = size.center(),
                .eyeDistance = size.height * kEyeDistancePerHeight};
    }

    Box whole() const { return {0, 0, pixels.width, pixels.height}; }
    Vec2 toPixels(Vec2 p) const { return {p.x * scale.x + shift.x, p.y * scale.y + shift.y}; }
};

// The pixels whose centres lie in the box, which are those a quad of that size would cover.
Box rounded(const Box& box) {
    return {std::round(box.left), std::round(box.bottom), std::round(box.right), std::round(box.top)};
}

// True for two triangles that together fill the box around them.
bool isUprightRectangle(std::span<const Vertex> vertices) {
    if (vertices.size() != kQuadOrder.size()) return false;
    const Box box = Box::around(vertices);
    // The corners that each triangle touches, one bit each; opposite corners are bits 0 and 3, 1 and 2.
    std::array<unsigned, 2> touched{};
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto [x, y] = vertices[i].position;
        if ((x != box.left && x != box.right) || (y != box.bottom && y != box.top)) return false;
        touched[i / 3] |= 1u << ((x == box.right) + 2 * (y == box.top));
    }
    const unsigned shared = touched[0] & touched[1];
    return (touched[0] | touched[1]) == 0b1111 && (shared == 0b1001 || shared == 0b0110);
}

std::array<Vertex, 4> corners(const Rect& area, Color4 color, const Rect& uv = {}) {
    const float right = area.x + area.width, top = area.y + area.height;
    const float uRight = uv.x + uv.width, vBottom = uv.y + uv.height;
    return {{{{area.x, area.y}, color, {uv.x, vBottom}},
             {{right, area.y}, color, {uRight, vBottom}},
             {{right, top}, color, {uRight, uv.y}},
             {{area.x, top}, color, {uv.x, uv.y}}}};
}

// The area of a triangle's part that falls inside the box.
double areaWithin(const Vertex* triangle, const Box& box) {
    const Vec2 a = triangle[0].position, b = triangle[1].position, c = triangle[2].position;
    const Box around{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
                     std::max({a.y, b.y, c.y})};
    if ((around & box) == around) {
        return std::abs((static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - a.y) -
                        (static_cast<double>(c.x) - a.x) * (static_cast<double>(b.y) - a.y)) /
               2;
    }
    // Cut the polygon by each side of the box in turn; a triangle gains at most one corner per cut.
    std::array<Vec2, 7> polygon{triangle[0].position, triangle[1].position, triangle[2].position};
    std::array<Vec2, 7> cut{};
    std::size_t count = 3;
    const std::array<std::pair<Vec2, float>, 4> sides{
        {{{1, 0}, box.left}, {{-1, 0}, -box.right}, {{0, 1}, box.bottom}, {{0, -1}, -box.top}}};
    for (const auto& [normal, limit] : sides) {
        const auto inside = [&](Vec2 p) { return p.x * normal.x + p.y * normal.y - limit; };
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const Vec2 a = polygon[i], b = polygon[(i + 1) % count];
            const float da = inside(a), db = inside(b);
            if (da >= 0) cut[kept++] = a;
            if ((da >= 0) != (db >= 0)) {
                const float t = da / (da - db);
                cut[kept++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
            }
        }
        polygon = cut;
        count = kept;
        if (count < 3) return 0;
    }
    double twice = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2;
}

// The pixels whose centres lie inside the box, where sides that fall less than `slack` short of a pixel's
// edge reach it.
Box inner(const Box& box, float slack = 0) {
    return {std::ceil(box.left - slack), std::ceil(box.bottom - slack), std::floor(box.right + slack),
            std::floor(box.top + slack)};
}

float area(const Box& box) { return (box.right - box.left) * (box.top - box.bottom); }

// What cutting `hole` out of the rectangles would leave out of them, and how many more rectangles it
// would make of them.
std::pair<float, std::ptrdiff_t> cutEffect(const std::vector<Box>& rects, const Box& hole) {
    float hidden = 0;
    std::ptrdiff_t added = 0;
    for (const Box& rect : rects) {
        const Box middle = rect & hole;
        if (middle.empty()) continue;
        hidden += area(middle);
        // The bands below and above it, and the pieces on either side of it.
        added += (rect.bottom < middle.bottom) + (middle.top < rect.top) + (rect.left < middle.left) +
                 (middle.right < rect.right) - 1;
    }
    return {hidden, added};
}

// What is left of the rectangles once `hole` is taken out of them, in as few rectangles as bands make.
void cutOut(std::vector<Box>& rects, const Box& hole) {
    for (std::size_t i = rects.size(); i-- > 0;) {
        const Box rect = rects[i];
        const Box middle = rect & hole;
        if (middle.empty()) continue;
        rects[i] = rects.back();
        rects.pop_back();
        const auto keep = [&](const Box& piece) {
            if (!piece.empty()) rects.push_back(piece);
        };
        keep({rect.left, rect.bottom, rect.right, middle.bottom});
        keep({rect.left, middle.top, rect.right, rect.top});
        keep({rect.left, middle.bottom, middle.left, middle.top});
        keep({middle.right, middle.bottom, rect.right, middle.top});
    }
}

Image readPixels(Size size) {
    Image image(static_cast<int>(size.width), static_cast<int>(size.height));
    glReadPixels(0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    return image;
}

// Makes a texture the frame buffer for as long as it lives.
class TextureBinding {
public:
    explicit TextureBinding(Texture& texture) {
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &m_previous);
        glGenFramebuffers(1, &m_frameBuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_frameBuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.glName(), 0);
    }
    TextureBinding(const TextureBinding&) = delete;
    ~TextureBinding() {
        glBindFramebuffer(GL_FRAMEBUFFER, m_previous);
        glDeleteFramebuffers(1, &m_frameBuffer);
    }

private:
    GLint m_previous = 0;
    GLuint m_frameBuffer = 0;
};

}  // namespace

struct Renderer::State {
    explicit State(FrameStats& frameStats) : stats(frameStats) {}

    // A quad of the queue, drawn by the numbered call, that may lose what a later call hides.
    struct Hideable {
        std::size_t batch;
        std::size_t offset;  // of its first vertex
        unsigned call;
        bool still = false;  // in the still layer
    };
    // Pixels that the numbered call sets whatever lay below them.
    struct Cover {
        Box pixels;
        unsigned call;
        bool still = false;  // of a quad in the still layer
    };

    // Takes the vertices to pixels and returns the part of the target that they can change.
    Box project(std::span<Vertex> vertices, const Affine& transform) const {
        for (Vertex& vertex : vertices) vertex.position = target.toPixels(transform.apply(vertex.position));
        return Box::around(vertices) & target.scissor;
    }

    // A call that draws may add several quads, which never hide one another. `areas` are those of the
    // texture's picture that the quad shows.
    void addQuad(std::array<Vertex, 4> quad, const Affine& transform, Texture* texture,
                 const Texture::Areas* areas, BlendMode blend) {
        const Color4 color = detail::premultiplied(quad[0].color);
        if (color.a == 0 && blend != BlendMode::Replace && !capturing) return;
        const Box bounds = project(quad, transform);
        if (bounds.empty()) return;
        // Blending is the dearest part of a pixel for a software rasteriser.
        const bool opaque = color.a == 255 && (!texture || areas->opaque);
        if (opaque && blend == BlendMode::Normal) blend = BlendMode::Replace;
        detail::Batch& batch = queue.batchFor(texture, blend, target.scissor, bounds, false);
        auto& vertices = batch.vertices;
        const std::size_t offset = vertices.size();
        for (int corner : kQuadOrder) vertices.push_back({quad[corner].position, color, quad[corner].uv});
        if (capturing) return;
        // Only upright quads of the frame itself, unconfined by a stencil, are cut, hide others or keep
        // still.
        if (target.stencilDepth != 0 || transform.b != 0 || transform.c != 0) return still.keepOut(bounds);
        const bool isStill =
            still.isOpen() && still.admit(&vertices[offset], texture, blend, target.scissor, bounds);
        hideable.push_back(
            {static_cast<std::size_t>(&batch - queue.batches().data()), offset, calls, isStill});
        const std::size_t coverCount = covers.size();
        addCovers(quad, texture, areas, blend, color.a, bounds);
        for (std::size_t cover = coverCount; cover < covers.size(); ++cover) covers[cover].still = isStill;
    }

    // What an upright quad in pixels hides: all of it when it overwrites, else what its texture has opaque.
    void addCovers(const std::array<Vertex, 4>& quad, Texture* texture, const Texture::Areas* areas,
                   BlendMode blend, int alpha, const Box& bounds) {
        if (blend == BlendMode::Replace) {
            const Box pixels = inner(bounds);
            if (!pixels.empty()) covers.push_back({pixels, calls});
            return;
        }
        if (blend != BlendMode::Normal || alpha != 255 || !texture) return;
        const Vertex &from = quad[0], &to = quad[2];
        if (from.uv.x == to.uv.x || from.uv.y == to.uv.y) return;
        const Size size = texture->size();
        const auto x = [&](float u) {
            return from.position.x +
                   (u - from.uv.x) / (to.uv.x - from.uv.x) * (to.position.x - from.position.x);
        };
        const auto y = [&](float v) {
            return from.position.y +
                   (v - from.uv.y) / (to.uv.y - from.uv.y) * (to.position.y - from.position.y);
        };
        // A picture of a sheet lies between texture coordinates further from 0 and 1 than a texture of its
        // own would, and its sides are rounded that much more on the way to pixels.
        const float slack = texture->hasPictures() ? kSheetRounding : 0;
        for (const Rect& area : areas->solid) {
            const float x0 = x(area.x / size.width), x1 = x(area.maxX() / size.width);
            const float y0 = y(area.y / size.height), y1 = y(area.maxY() / size.height);
            const Box shown =
                Box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)} & bounds;
            const Box pixels = inner(shown, slack);
            if (!pixels.empty()) covers.push_back({pixels, calls});
        }
    }

    // Leaves out of the queue's quads what later calls hide, cutting a quad into the bands around it.
    void leaveOutHidden() {
        if (!covers.empty() || showingStill) {
            auto batches = queue.batches();
            std::vector<Box> pieces;
            std::size_t next = 0;
            std::ranges::stable_sort(hideable, {}, &Hideable::batch);
            while (next < hideable.size()) {
                detail::Batch& batch = batches[hideable[next].batch];
                std::vector<Vertex>& kept = cutScratch;
                kept.clear();
                std::size_t copied = 0;
                bool changed = false;
                for (; next < hideable.size() && &batches[hideable[next].batch] == &batch; ++next) {
                    const Hideable& quad = hideable[next];
                    const Vertex* corners = &batch.vertices[quad.offset];
                    const Box box = Box::around({corners, kQuadOrder.size()});
                    // Once cut, a quad keeps only what its scissor lets show.
                    pieces.assign(1, box & batch.scissor);
                    bool cut = false;
                    if (showingStill && quad.still) {
                        pieces.clear();
                        cut = true;
                    }
                    for (const Cover& cover : covers) {
                        if (pieces.empty()) break;
                        if (cover.call <= quad.call || (cover.pixels & box).empty()) continue;
                        // The still layer's quads are not drawn, and hide nothing of the quad that shows
                        // them.
                        if (showingStill && cover.still) continue;
                        // Each piece is sampled a hair apart from the whole, and costs what it draws.
                        const auto [hidden, added] = cutEffect(pieces, cover.pixels);
                        if (hidden <= 0 || hidden < static_cast<float>(added) * kPixelsPerPiece) continue;
                        cutOut(pieces, cover.pixels);
                        cut = true;
                    }
                    if (!cut) continue;
                    changed = true;
                    kept.insert(kept.end(), batch.vertices.begin() + static_cast<std::ptrdiff_t>(copied),
                                batch.vertices.begin() + static_cast<std::ptrdiff_t>(quad.offset));
                    copied = quad.offset + kQuadOrder.size();
                    for (const Box& piece : pieces) addPiece(kept, corners, piece);
                }
                if (!changed) continue;
                kept.insert(kept.end(), batch.vertices.begin() + static_cast<std::ptrdiff_t>(copied),
                            batch.vertices.end());
                std::swap(batch.vertices, kept);
            }
        }
        hideable.clear();
        covers.clear();
    }

    // The part of a quad that lies in `piece`, whose sides are either the quad's own or whole pixels.
    static void addPiece(std::vector<Vertex>& vertices, const Vertex* quad, const Box& piece) {
        const Vertex &from = quad[0], &to = quad[2];
        // The texture's coordinate at `at`, between the quad's sides at `start` and `end`.
        const auto along = [](float at, float start, float end, float atStart, float atEnd) {
            if (at == start) return atStart;
            if (at == end) return atEnd;
            return static_cast<float>(atStart +
                                      double(at - start) / (end - start) * (double(atEnd) - atStart));
        };
        const auto u = [&](float x) { return along(x, from.position.x, to.position.x, from.uv.x, to.uv.x); };
        const auto v = [&](float y) { return along(y, from.position.y, to.position.y, from.uv.y, to.uv.y); };
        const std::array<Vertex, 4> corners{
            {{{piece.left, piece.bottom}, from.color, {u(piece.left), v(piece.bottom)}},
             {{piece.right, piece.bottom}, from.color, {u(piece.right), v(piece.bottom)}},
             {{piece.right, piece.top}, from.color, {u(piece.right), v(piece.top)}},
             {{piece.left, piece.top}, from.color, {u(piece.left), v(piece.top)}}}};
        for (int corner : kQuadOrder) vertices.push_back(corners[corner]);
    }

    void submit(BatchQueue& batches, std::optional<float> alphaThreshold = {}) {
        for (const detail::Batch& batch : batches.batches()) {
            if (batch.vertices.empty()) continue;
            pipeline->draw(batch, target.pixels, alphaThreshold);
            ++stats.drawCalls;
            stats.triangles += static_cast<int>(batch.vertices.size() / 3);
            double covered = 0;
            for (std::size_t first = 0; first + 3 <= batch.vertices.size(); first += 3) {
                covered += areaWithin(&batch.vertices[first], batch.scissor);
            }
            stats.pixels += covered;
            if (batch.blend != BlendMode::Replace) stats.blendedPixels += covered;
        }
        batches.clear();
    }

    void flush() {
        if (still.isOpen()) showStill();
        leaveOutHidden();
        showingStill = false;
        queue.join();
        submit(queue);
    }

    // At the frame's first flush: draws what the still layer holds from its texture, in one quad below all
    // the others, when that is worth it, and draws the layer again first if it has changed.
    void showStill() {
        still.close();
        if (!still.isWorthShowing()) return;
        const unsigned context = detail::currentContext;
        if (!still.isDrawn(context)) {
            if (!still.mayDraw()) return;
            drawStill();
            still.drawn(context);
        }
        const Box frame = stillFrame;
        const Size size = stillTexture->size();
        detail::Batch& batch = queue.batchFirst(stillTexture.get(), BlendMode::Replace, frame, frame);
        const Color4 white{255, 255, 255, 255};
        const std::array<Vertex, 4> quad{
            {{{frame.left, frame.bottom}, white, {frame.left / size.width, frame.bottom / size.height}},
             {{frame.right, frame.bottom}, white, {frame.right / size.width, frame.bottom / size.height}},
             {{frame.right, frame.top}, white, {frame.right / size.width, frame.top / size.height}},
             {{frame.left, frame.top}, white, {frame.left / size.width, frame.top / size.height}}}};
        for (int corner : kQuadOrder) batch.vertices.push_back(quad[corner]);
        for (Hideable& quad : hideable) ++quad.batch;
        hideable.push_back({0, 0, stillCall, false});
        showingStill = true;
    }

    // Draws the still layer's quads into its texture, over what the frame is cleared to. Its rows run up, as
    // the frame's do, and it is read without filtering, so that each pixel comes back as it was drawn.
    void drawStill() {
        const Size size = target.pixels;
        if (!stillTexture || stillTexture->size() != size) {
            stillTexture = Texture::blank(static_cast<int>(size.width), static_cast<int>(size.height));
        }
        BatchQueue layer;
        const auto batches = queue.batches();
        for (const Hideable& quad : hideable) {
            if (!quad.still) continue;
            const detail::Batch& from = batches[quad.batch];
            const std::span<const Vertex> corners(&from.vertices[quad.offset], kQuadOrder.size());
            auto& vertices =
                layer.verticesFor(from.texture.get(), from.blend, from.scissor, Box::around(corners));
            vertices.insert(vertices.end(), corners.begin(), corners.end());
        }
        layer.join();
        glBindTexture(GL_TEXTURE_2D, stillTexture->glName());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        const TextureBinding binding(*stillTexture);
        glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
        glDisable(GL_STENCIL_TEST);
        detail::setScissor(target.whole());
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        submit(layer);
        applyTarget();
    }

    // Each level of nesting owns one stencil bit, and a pixel shows where all of them are set.
    void applyStencil() const {
        if (target.stencilDepth == 0) return glDisable(GL_STENCIL_TEST);
        const GLuint levels = (1u << target.stencilDepth) - 1;
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(levels), levels);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }

    void applyTarget() const {
        glViewport(0, 0, static_cast<GLsizei>(target.pixels.width),
                   static_cast<GLsizei>(target.pixels.height));
        applyStencil();
    }

    void withScissor(const Box& box, const Drawing& content) {
        const Box outer = std::exchange(target.scissor, target.scissor & rounded(box));
        if (!target.scissor.empty()) content();
        target.scissor = outer;
    }

    void withStencil(BatchQueue& shape, std::optional<float> alphaThreshold, bool inverted,
                     const Drawing& content) {
        flush();
        const GLint bit = 1 << target.stencilDepth;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(bit);
        glClearStencil(inverted ? bit : 0);
        detail::setScissor(target.scissor);
        glClear(GL_STENCIL_BUFFER_BIT);
        glStencilFunc(GL_NEVER, inverted ? 0 : bit, bit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        submit(shape, alphaThreshold);

        ++target.stencilDepth;
        applyStencil();
        content();
        flush();
        --target.stencilDepth;
        applyStencil();
    }

    // What `content` draws, kept out of the frame.
    BatchQueue capture(const Drawing& content) {
        BatchQueue outer = std::exchange(queue, {});
        const bool wasCapturing = std::exchange(capturing, true);
        content();
        capturing = wasCapturing;
        return std::exchange(queue, std::move(outer));
    }

    FrameStats& stats;
    std::optional<detail::Pipeline> pipeline;
    BatchQueue queue;
    Target target;
    std::vector<Vertex> scratch;
    std::vector<float> depthScratch;
    std::vector<Vertex> cutScratch;
    std::vector<Hideable> hideable;
    std::vector<Cover> covers;
    unsigned calls = 0;  // of those that draw
    bool capturing = false;
    detail::StillLayer still;
    Ref<Texture> stillTexture;
    Box stillFrame;          // what the frame shows of the target
    unsigned stillCall = 0;  // before the frame's first
    bool showingStill = false;
};

Renderer::Renderer() : m_state(std::make_unique<State>(m_stats)) {}
Renderer::~Renderer() = default;

Renderer& Renderer::instance() {
    static Renderer renderer;
    return renderer;
}

void Renderer::attach() {
    static unsigned contexts = 0;
    detail::currentContext = ++contexts;
    m_state->pipeline.emplace();
}

void Renderer::detach() {
    m_state->pipeline.reset();
    detail::currentContext = 0;
}

bool Renderer::isAttached() const { return detail::currentContext != 0; }

void Renderer::beginFrame(Size pixels, const Rect& visible) {
    const Vec2 scale{pixels.width / visible.width, pixels.height / visible.height};
    Target& target = m_state->target;
    target = {.pixels = {pixels.width + 2 * m_margin.x, pixels.height + 2 * m_margin.y},
              .scale = scale,
              .shift = m_margin - Vec2{visible.x * scale.x, visible.y * scale.y},
              .scissor = {m_margin.x, m_margin.y, m_margin.x + pixels.width, m_margin.y + pixels.height},
              .eye = visible.center(),
              .eyeDistance = visible.height * kEyeDistancePerHeight};
    m_state->applyTarget();
    m_transform = {};
    m_stats = {};
    m_state->still.beginFrame(target.scissor);
    m_state->stillFrame = target.scissor;
    m_state->stillCall = m_state->calls;
    detail::setScissor(target.whole());
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::endFrame() { m_state->flush(); }

Image Renderer::readFrame() {
    m_state->flush();
    Image image = readPixels(m_state->target.pixels);
    for (Color4& pixel : image.pixels()) pixel.a = 255;
    for (int y = 0; y < image.height() / 2; ++y) {
        Color4* row = &image.at(0, y);
        std::swap_ranges(row, row + image.width(), &image.at(0, image.height() - 1 - y));
    }
    return image;
}

Vec2 Renderer::pixelScale() const { return {m_state->target.scale.x, std::abs(m_state->target.scale.y)}; }

Vec2 Renderer::snapToPixel(Vec2 point) const {
    const Target& target = m_state->target;
    const Affine& t = m_transform;
    if (t.b != 0 || t.c != 0 || t.a == 0 || t.d == 0) return point;
    const Vec2 pixel = target.toPixels(t.apply(point));
    const auto error = [](float v) { return std::floor(v + 0.5f) - v; };
    return {point.x + error(pixel.x) / (t.a * target.scale.x),
            point.y + error(pixel.y) / (t.d * target.scale.y)};
}

void Renderer::fillRect(const Rect& area, Color4 color, BlendMode blend) {
    ++m_state->calls;
    m_state->addQuad(corners(area, color), m_transform, nullptr, nullptr, blend);
}

void Renderer::drawQuad(Texture& texture, const Rect& source, const Rect& area, Color4 color,
                        BlendMode blend) {
    ++m_state->calls;
    const Size size = texture.size();
    const Texture::Areas& areas = texture.areasOf(source);
    const Rect& visible = areas.visible;
    // Clear pixels change nothing, unless they overwrite or outline a shape that takes all it covers.
    const bool mayCut =
        blend != BlendMode::Replace && !m_state->capturing && source.width > 0 && source.height > 0;
    if (!mayCut || (visible == areas.place && areas.clear.empty())) {
        const Rect uv{source.x / size.width, source.y / size.height, source.width / size.width,
                      source.height / size.height};
        return m_state->addQuad(corners(area, color, uv), m_transform, &texture, &areas, blend);
    }

    // What shows of the source, less the clear areas in it: bands between their tops and bottoms, each
    // cut into the pieces between the areas that cross it. Pieces share their cuts, so that each pixel is
    // drawn once and as before.
    const float shownLeft = std::clamp(visible.x, source.x, source.maxX());
    const float shownRight = std::clamp(visible.maxX(), shownLeft, source.maxX());
    const float shownTop = std::clamp(visible.y, source.y, source.maxY());
    const float shownBottom = std::clamp(visible.maxY(), shownTop, source.maxY());
    if (shownLeft == shownRight || shownTop == shownBottom) return;
    CutList holes;
    for (const Rect& clear : areas.clear) {
        const float left = std::max(clear.x, shownLeft), right = std::min(clear.maxX(), shownRight);
        const float top = std::max(clear.y, shownTop), bottom = std::min(clear.maxY(), shownBottom);
        if (left < right && top < bottom && (right - left) * (bottom - top) >= kWorthCutting)
            holes.push_back({left, top, right - left, bottom - top});
    }
    std::ranges::sort(holes, {}, &Rect::x);

    // Where a cut falls in the area and in the texture (rows run down in the texture, up in the area),
    // with the source's own edges exactly where they were.
    const auto atX = [&](float x) {
        if (x == source.x) return std::pair{area.x, source.x / size.width};
        if (x == source.maxX())
            return std::pair{area.x + area.width, source.x / size.width + source.width / size.width};
        return std::pair{area.x + (x - source.x) / source.width * area.width, x / size.width};
    };
    const auto atY = [&](float y) {
        if (y == source.y) return std::pair{area.y + area.height, source.y / size.height};
        if (y == source.maxY())
            return std::pair{area.y, source.y / size.height + source.height / size.height};
        return std::pair{area.y + (1 - (y - source.y) / source.height) * area.height, y / size.height};
    };
    const auto piece = [&](float left, float right, float top, float bottom) {
        if (left == right) return;
        const auto [x0, u0] = atX(left);
        const auto [x1, u1] = atX(right);
        const auto [y0, v0] = atY(top);
        const auto [y1, v1] = atY(bottom);
        m_state->addQuad({{{{x0, y1}, color, {u0, v1}},
                           {{x1, y1}, color, {u1, v1}},
                           {{x1, y0}, color, {u1, v0}},
                           {{x0, y0}, color, {u0, v0}}}},
                         m_transform, &texture, &areas, blend);
    };

    std::array<float, 2 * kMostCuts + 2> rows{};
    std::size_t rowCount = 0;
    rows[rowCount++] = shownTop;
    rows[rowCount++] = shownBottom;
    for (const Rect& hole : holes) {
        rows[rowCount++] = hole.y;
        rows[rowCount++] = hole.maxY();
    }
    std::sort(rows.begin(), rows.begin() + rowCount);
    const auto last = std::unique(rows.begin(), rows.begin() + rowCount);
    for (auto row = rows.begin(); row + 1 < last; ++row) {
        const float top = row[0], bottom = row[1];
        float x = shownLeft;
        for (const Rect& hole : holes) {
            if (hole.y > top || hole.maxY() < bottom) continue;
            piece(x, hole.x, top, bottom);
            x = hole.maxX();
        }
        piece(x, shownRight, top, bottom);
    }
}

void Renderer::drawTriangles(std::span<const Vertex> vertices, Texture* texture, BlendMode blend,
                             Color4 tint) {
    std::vector<Vertex>& projected = m_state->scratch;
    projected.assign(vertices.begin(), vertices.end() - vertices.size() % 3);
    if (projected.empty()) return;
    const Box bounds = m_state->project(projected, m_transform);
    if (bounds.empty()) return;
    for (Vertex& vertex : projected) vertex.color = detail::premultiplied(vertex.color * tint);
    if (!m_state->capturing) m_state->still.keepOut(bounds);
    auto& queued = m_state->queue.verticesFor(texture, blend, m_state->target.scissor, bounds);
    queued.insert(queued.end(), projected.begin(), projected.end());
}

void Renderer::drawMesh(std::span<const MeshVertex> vertices, Texture& texture, Color4 color,
                        BlendMode blend) {
    State& state = *m_state;
    const std::size_t count = vertices.size() - vertices.size() % 3;
    const Color4 tint = detail::premultiplied(color);
    if (count == 0 || (tint.a == 0 && blend != BlendMode::Replace && !state.capturing)) return;
    const Target& target = state.target;
    const Affine& t = m_transform;
    // Heights grow with the node, as its width does.
    const float lift = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    std::vector<Vertex>& projected = state.scratch;
    std::vector<float>& depths = state.depthScratch;
    projected.clear();
    depths.clear();
    for (const MeshVertex& vertex : vertices.first(count)) {
        const float depth = std::max(kNearest, 1 - vertex.z * lift / target.eyeDistance);
        const Vec2 flat = t.apply(vertex.position);
        const Vec2 seen = target.eye + (flat - target.eye) * (1 / depth);
        projected.push_back({target.toPixels(seen), tint, vertex.uv});
        depths.push_back(depth);
    }
    const Box bounds = Box::around(projected) & target.scissor;
    if (bounds.empty()) return;
    if (tint.a == 255 && texture.isOpaque() && blend == BlendMode::Normal) blend = BlendMode::Replace;
    if (!state.capturing) state.still.keepOut(bounds);
    detail::Batch& batch = state.queue.batchFor(&texture, blend, target.scissor, bounds, true);
    batch.vertices.insert(batch.vertices.end(), projected.begin(), projected.end());
    batch.depths.insert(batch.depths.end(), depths.begin(), depths.end());
}

void Renderer::clipToRect(const Rect& area, const Drawing& content) {
    const Affine transform = m_transform;
    if (transform.b != 0 || transform.c != 0) {
        return clipToShape([&] { fillRect(area, {255, 255, 255, 255}); }, 1, false, content);
    }
    auto quad = corners(area, {});
    m_state->withScissor(m_state->project(quad, transform), content);
}

void Renderer::clipToShape(const Drawing& shape, float alphaThreshold, bool inverted,
                           const Drawing& content) {
    State& state = *m_state;
    const Affine transform = m_transform;
    BatchQueue mask = state.capture(shape);
    m_transform = transform;

    const bool hasStencil = !state.capturing && state.target.stencilDepth < kStencilBits;
    const auto threshold = alphaThreshold < 1 ? std::optional(alphaThreshold) : std::nullopt;
    if (inverted) return hasStencil ? state.withStencil(mask, threshold, true, content) : content();

    const auto batches = mask.batches();
    if (batches.empty()) return;
    Box bounds = batches.front().bounds;
    for (const detail::Batch& batch : batches) bounds = bounds | batch.bounds;
    const bool isRectangle =
        !threshold && batches.size() == 1 && isUprightRectangle(batches.front().vertices);
    if (isRectangle || !hasStencil) return state.withScissor(bounds, content);
    state.withScissor(bounds, [&] { state.withStencil(mask, threshold, false, content); });
}

void Renderer::record(Size size, const Drawing& content, std::vector<detail::Batch>& recording) {
    const Target outer = std::exchange(m_state->target, Target::ofTexture(size));
    const Affine transform = std::exchange(m_transform, {});
    const BatchQueue captured = m_state->capture(content);
    std::ranges::copy(captured.batches(), std::back_inserter(recording));
    m_transform = transform;
    m_state->target = outer;
}

void Renderer::replay(std::span<const detail::Batch> recording, Texture& texture, Image* result) {
    const Target outer = std::exchange(m_state->target, Target::ofTexture(texture.size()));
    const TextureBinding binding(texture);
    texture.forgetClearAreas();
    m_state->applyTarget();
    for (const detail::Batch& batch : recording) m_state->pipeline->draw(batch, texture.size(), {});
    if (result) {
        *result = readPixels(texture.size());
        for (Color4& pixel : result->pixels()) pixel = detail::unpremultiplied(pixel);
    }
    m_state->target = outer;
    m_state->applyTarget();
}

}  // namespace engine
