/*
 * Fills a layer's content box with one colour: the constructor splits it into the node's colour
 * and opacity, and draw() uses the displayed result.
 */
#include "engine/color_layer.h"

#include "engine/renderer.h"

namespace engine {

Ref<ColorLayer> ColorLayer::create(Color4 color) { return make<ColorLayer>(color); }

Ref<ColorLayer> ColorLayer::create(Color4 color, Size size) {
    auto layer = create(color);
    layer->setContentSize(size);
    return layer;
}

ColorLayer::ColorLayer(Color4 color) {
    setColor(color.rgb());
    setOpacity(color.a);
}

void ColorLayer::draw(Renderer& renderer) { renderer.fillRect({{}, contentSize()}, displayedColor()); }

}  // namespace engine
