/*
 * Keeps the batches painted onto a canvas texture as a recording, and replays to the canvas those
 * it does not have yet whenever a graphics context is there.
 */
#include "engine/render_texture.h"

#include "engine/detail/batch_queue.h"
#include "engine/detail/gl.h"

namespace engine {

Ref<RenderTexture> RenderTexture::create(Size size) { return make<RenderTexture>(size); }

RenderTexture::RenderTexture(Size size)
    : m_canvas(Texture::blank(static_cast<int>(size.width), static_cast<int>(size.height))) {
    setTexture(m_canvas);
}

RenderTexture::~RenderTexture() = default;

void RenderTexture::clear(Color4 color) {
    m_recording.clear();
    m_replayed = 0;
    Renderer& renderer = Renderer::instance();
    // Replace, because blending a transparent colour would leave the old picture in place.
    const auto fill = [&] { renderer.fillRect(m_canvas->bounds(), color, BlendMode::Replace); };
    renderer.record(m_canvas->size(), fill, m_recording);
    catchUp();
}

void RenderTexture::paint(Node& node) {
    Renderer& renderer = Renderer::instance();
    renderer.record(
        m_canvas->size(), [&] { node.visit(renderer, {}); }, m_recording);
    catchUp();
}

Image RenderTexture::toImage() {
    Image image;
    catchUp(&image);
    return image;
}

void RenderTexture::draw(Renderer& renderer) {
    catchUp();
    Sprite::draw(renderer);
}

void RenderTexture::catchUp(Image* result) {
    if (!detail::currentContext) return;
    // A new context starts from the whole recording, since what was drawn under the old one does
    // not carry over.
    if (std::exchange(m_context, detail::currentContext) != detail::currentContext) m_replayed = 0;
    // With a result asked for, even an empty replay runs, to read the pixels back.
    if (m_replayed == m_recording.size() && !result) return;
    Renderer::instance().replay(std::span(m_recording).subspan(m_replayed), *m_canvas, result);
    m_replayed = m_recording.size();
}

}  // namespace engine
