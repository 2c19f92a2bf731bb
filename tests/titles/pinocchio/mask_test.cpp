#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/animation.h"
#include "engine/clipping.h"
#include "engine/renderer.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "tests/engine/canvas.h"
#include "titles/pinocchio/machine.h"

namespace pinocchio {
namespace {

using namespace engine;

class PinocchioMaskDrawing : public test::Canvas {
protected:
    // Two masks of the shape side by side, at (200, 300) and (354, 300), or two plain clips to their
    // stencils, each over what `content` makes: the frame and its draw calls.
    std::pair<Image, int> drawTwo(int flag, const std::function<Ref<Node>()>& content, bool plainClip) {
        scene().removeAllChildren();
        for (const float x : {200.f, 354.f}) {
            const Ref<CPinocchioClippingIconNode> mask = CPinocchioClippingIconNode::create(flag);
            const Ref<Node> node =
                plainClip ? Ref<Node>(ClippingNode::create(Ref(mask->stencil()))) : Ref<Node>(mask);
            node->addChild(content());
            scene().addAt(node, {x, 300});
        }
        look();
        return {frame, Renderer::instance().stats().drawCalls};
    }
};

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

// A picture of the whole cell: a red disc on clear corners, or red to the corners; with `upperCorners`,
// its top corners red too.
Image cellPicture(float discRadius, bool upperCorners = false) {
    constexpr int kSide = 2 * CPinocchioClippingIconNode::kHalfCell;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kSide / 2.f,
                        dy = static_cast<float>(y) + 0.5f - kSide / 2.f;
            if (dx * dx + dy * dy <= discRadius * discRadius || (upperCorners && y < 10))
                image.at(x, y) = {255, 0, 0};
        }
    }
    return image;
}

// A rounded mask over pictures that are clear wherever it cuts draws them in one batch, pixel for pixel as
// the clip does; over a picture that shows in its lower corners it still cuts them.
TEST_F(PinocchioMaskDrawing, ARoundedBottomClipsOnlyPicturesThatShowWhereItCuts) {
    folder.write("disc.png", cellPicture(72).encodePng());
    folder.write("square.png", cellPicture(200).encodePng());
    openWindow();
    const auto draw = [&](const std::string& picture, bool plainClip) {
        return drawTwo(
            1, [&] { return Sprite::create(picture); }, plainClip);
    };
    for (const auto& [picture, drawCalls] : {std::pair{"disc.png", 1}, std::pair{"square.png", 4}}) {
        const auto [masked, maskedCalls] = draw(picture, false);
        const auto [clipped, clippedCalls] = draw(picture, true);
        EXPECT_EQ(maskedCalls, drawCalls) << picture;
        EXPECT_EQ(clippedCalls, 4) << picture;
        EXPECT_TRUE(std::ranges::equal(masked.pixels(), clipped.pixels())) << picture;
        EXPECT_EQ(pixel(200, 300), kRed) << picture;
        EXPECT_EQ(pixel(200 - 75, 300 - 75), kBlack) << picture;
        EXPECT_EQ(pixel(200 - 75, 300 + 75), std::string(picture) == "disc.png" ? kBlack : kRed) << picture;
    }
}

// An animation file's pictures lie a node or two below the mask, turned and scaled as its timeline moves
// them. A rounded mask draws them in one batch only where none can show in the corners it cuts, as they
// stand or turned, as the clip does; a square, where they stay inside it.
TEST_F(PinocchioMaskDrawing, AnAnimationFilesTurnedPicturesAreCutOnlyWhereTheyMayShow) {
    folder.write("disc.png", cellPicture(72).encodePng());
    folder.write("square.png", cellPicture(200).encodePng());
    folder.write("topped.png", cellPicture(72, true).encodePng());
    for (const char* picture : {"disc", "square", "topped"}) {
        folder.write(std::string(picture) + ".ccbi", engine::format(R"({"root": {"type": "node", "children": [
            {"type": "node", "scale": 0.9, "rotation": 3, "children": [{"type": "sprite", "image": "%s.png"}]}]}})",
                                                                    picture));
    }
    openWindow();
    const auto draw = [&](int flag, const std::string& picture, bool plainClip) {
        return drawTwo(
            flag, [&] { return Animation::create(picture); }, plainClip);
    };
    const struct {
        int flag;
        const char* picture;
        int drawCalls;
    } cases[]{{1, "disc", 1}, {1, "square", 4}, {1, "topped", 4}, {0, "disc", 1}, {0, "topped", 1}};
    for (const auto& [flag, picture, drawCalls] : cases) {
        const auto [masked, maskedCalls] = draw(flag, picture, false);
        const auto [clipped, clippedCalls] = draw(flag, picture, true);
        EXPECT_EQ(maskedCalls, drawCalls) << flag << picture;
        // A turned picture's filtering may round a shade apart in the two ways of drawing it.
        EXPECT_TRUE(std::ranges::equal(masked.pixels(), clipped.pixels(),
                                       [](Color4 one, Color4 other) {
                                           return std::abs(one.r - other.r) <= 1 && one.g == other.g &&
                                                  one.b == other.b && std::abs(one.a - other.a) <= 1;
                                       }))
            << flag << picture;
    }
}

}  // namespace
}  // namespace pinocchio
