#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "tests/engine/canvas.h"
#include "titles/pinocchio/machine.h"

namespace pinocchio {
namespace {

using namespace engine;

class PinocchioMaskDrawing : public test::Canvas {};

// Square masks whose pictures stay inside them draw in one batch, as the pictures would alone; a picture
// that outgrows its square is still cut at the cell's edge.
TEST_F(PinocchioMaskDrawing, ASquareCutsOnlyWhatOutgrowsIt) {
    const Ref<Texture> red = Texture::fromImage(Image(200, 200, kRed));
    openWindow();
    const struct {
        int side;
        int drawCalls;
        Color4 justOutside;  // 80 px right of the first cell's centre
    } cases[]{{150, 1, kBlack}, {200, 2, kBlack}};
    for (const auto& [side, drawCalls, justOutside] : cases) {
        scene().removeAllChildren();
        for (const float x : {200.f, 400.f}) {
            const Ref<CPinocchioClippingIconNode> mask = CPinocchioClippingIconNode::create(0);
            const Ref<Sprite> picture = Sprite::createWithTexture(red);
            picture->setTextureRect({0, 0, static_cast<float>(side), static_cast<float>(side)});
            mask->addChild(picture);
            scene().addAt(mask, {x, 300});
        }
        look();
        EXPECT_EQ(Renderer::instance().stats().drawCalls, drawCalls) << side;
        EXPECT_EQ(pixel(200, 300), kRed) << side;
        EXPECT_EQ(pixel(274, 300), kRed) << side;
        EXPECT_EQ(pixel(280, 300), justOutside) << side;
    }
}

}  // namespace
}  // namespace pinocchio
