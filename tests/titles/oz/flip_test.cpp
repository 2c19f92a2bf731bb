// The bonus book's page turn, looked at through its pixels at several angles.
#include "titles/oz/flip.h"

#include "engine/sprite.h"
#include "tests/engine/canvas.h"

namespace oz {
namespace {

using namespace engine;

constexpr int kWidth = 200, kHeight = 120;
constexpr Vec2 kMiddle{480, 320};

TEST(OzFlip, TheCoverTurnsToEdgeOnAndThePageOnToTheHalfTurn) {
    constexpr float kPi = ZEzFlipX3D::kPi;
    EXPECT_FLOAT_EQ(ZEzFlipX3D::angleAt(0, true, false), 0);
    EXPECT_FLOAT_EQ(ZEzFlipX3D::angleAt(1, true, false), 2 * kPi / 3);
    EXPECT_FLOAT_EQ(ZEzFlipX3D::angleAt(0, false, false), 2 * kPi / 3);
    EXPECT_FLOAT_EQ(ZEzFlipX3D::angleAt(1, false, false), kPi);
    for (const float t : {0.0f, 0.4f, 1.0f}) {
        EXPECT_FLOAT_EQ(ZEzFlipX3D::angleAt(t, true, true), 0);
        EXPECT_FLOAT_EQ(ZEzFlipX3D::angleAt(t, false, true), 2 * kPi / 3);
    }
    const auto copy = ZEzFlipX3D::create(0.5f, false, true)->copyWithZone();
    EXPECT_FALSE(copy->m_bFront);
    EXPECT_TRUE(copy->m_bStill);
    EXPECT_FLOAT_EQ(static_cast<float>(copy->duration()), 0.5f);
}

class OzFlipPicture : public test::Canvas {
protected:
    // Red, green and blue bands, left to right.
    OzFlipPicture() {
        Image card(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) card.at(x, y) = x < 67 ? kRed : x < 134 ? kGreen : kBlue;
        }
        folder.write("card.png", card.encodePng());
        openWindow();
        card_ = scene().addAt(Sprite::create("card.png"), kMiddle);
    }

    // How wide the card shows along its middle row, and the colour at its left end.
    std::pair<int, Color4> shown() {
        look();
        int width = 0;
        Color4 left = kBlack;
        for (int x = 0; x < frame.width(); ++x) {
            const Color4 colour = pixel(x, static_cast<int>(kMiddle.y));
            if (colour == kBlack) continue;
            if (width++ == 0) left = colour;
        }
        return {width, left};
    }

    // The card at a fraction of a one-second turn, with a picture of it.
    std::pair<int, Color4> at(bool front, bool still, int frames, const std::string& name) {
        card_->runAction(ZEzFlipX3D::create(1.0f, front, still));
        step(frames);
        screenshot(name);
        const auto result = shown();
        card_->stopAllActions();
        card_->setGrid(nullptr);
        return result;
    }

    Sprite* card_ = nullptr;
};

TEST_F(OzFlipPicture, TheCoverNarrowsToNothingAndTheInsidePageOpensMirrored) {
    const auto [flat, flatLeft] = at(true, false, 1, "oz_flip_cover_0");
    EXPECT_NEAR(flat, kWidth, 4);
    EXPECT_EQ(flatLeft, kRed);
    const auto [half, halfLeft] = at(true, false, 30, "oz_flip_cover_half");
    EXPECT_LT(half, kWidth * 0.85);
    EXPECT_GT(half, kWidth * 0.5);
    EXPECT_EQ(halfLeft, kRed);
    EXPECT_LT(at(true, false, 59, "oz_flip_cover_end").first, kWidth / 10);
    EXPECT_LT(at(false, false, 1, "oz_flip_page_0").first, kWidth / 10);
    const auto [open, openLeft] = at(false, false, 60, "oz_flip_page_end");
    EXPECT_NEAR(open, kWidth, 8);
    EXPECT_EQ(openLeft, kBlue);
}

TEST_F(OzFlipPicture, AStillTurnHoldsThePageFlat) {
    for (const int frames : {1, 3, 6}) {
        const auto [width, left] = at(true, true, frames, "oz_flip_still_" + std::to_string(frames));
        EXPECT_NEAR(width, kWidth, 4);
        EXPECT_EQ(left, kRed);
    }
}

// Held at the edge-on start of the inside page's turn, the page stays edge-on once the turn is over too.
TEST_F(OzFlipPicture, AStillInsidePageStaysEdgeOnPastItsEnd) {
    for (const int frames : {1, 30, 75})
        EXPECT_LT(at(false, true, frames, "oz_flip_still_page_" + std::to_string(frames)).first, kWidth / 10);
}

}  // namespace
}  // namespace oz
