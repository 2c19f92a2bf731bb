// A card turned on a grid, drawn in perspective, looked at through its pixels.
#include <numbers>

#include "engine/grid.h"
#include "engine/renderer.h"
#include "tests/engine/canvas.h"

namespace {

using namespace engine;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kWidth = 200, kHeight = 120;
constexpr Vec2 kMiddle{480, 320};

// Stops at one angle, whatever the time.
class HeldFlip : public FlipX3D {
public:
    HeldFlip(float angle, GridEnd end) : FlipX3D(0.5f, end), m_angle(angle) {}

protected:
    float angle(float) const override { return m_angle; }

private:
    float m_angle;
};

// What shows of the card in one column of the frame, and where.
struct Column {
    int x, height;
    Color4 middle;
};

class Flip : public test::Canvas {
protected:
    // Red, green and blue bands, left to right.
    Flip() {
        Image card(kWidth, kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) card.at(x, y) = x < 67 ? kRed : x < 134 ? kGreen : kBlue;
        }
        folder.write("card.png", card.encodePng());
        openWindow();
        sprite = scene().addAt(Sprite::create("card.png"), kMiddle);
    }

    // The columns that show any of it, left to right.
    std::vector<Column> columns() const {
        std::vector<Column> shown;
        for (int x = 0; x < frame.width(); ++x) {
            int height = 0;
            for (int y = 0; y < frame.height(); ++y) height += pixel(x, y) != kBlack;
            if (height > 0) shown.push_back({x, height, pixel(x, static_cast<int>(kMiddle.y))});
        }
        return shown;
    }

    void turnTo(float angle, GridEnd end = GridEnd::Kept) {
        sprite->runAction(make<HeldFlip>(angle, end));
        step();
        look();
    }

    Sprite* sprite = nullptr;
};

// Also a frame trimmed out of a sheet, and a mirrored part of a picture: the grid lies on the picture as it
// shows.
TEST_F(Flip, AtNoAngleTheMeshIsThePlainSpritePixelForPixel) {
    writeSheet("sheet");
    auto* trimmed = scene().addAt(Sprite::createWithFrame("sheet.plist", "d"), {150, 150});
    trimmed->setScale(3);
    auto* part = scene().addAt(Sprite::create("quarters.png"), {150, 500});
    part->setTextureRect({5, 5, 15, 15});
    part->setFlipX(true);
    part->setScale(4);
    look();
    const Image plain = frame;
    for (Sprite* other : {trimmed, part}) other->runAction(make<HeldFlip>(0, GridEnd::Kept));
    turnTo(0);
    ASSERT_TRUE(sprite->grid() && trimmed->grid() && part->grid());
    EXPECT_EQ(Renderer::instance().stats().drawCalls, 3);
    screenshot("flip_0");
    EXPECT_TRUE(std::ranges::equal(frame.pixels(), plain.pixels()));
}

// The sides move in as the width x becomes x (2 cos(a/2) - 1), and the near one stands taller than the far
// one by as much as the eye is nearer to it.
TEST_F(Flip, TheCardNarrowsAndItsFarSideShrinksWithDistance) {
    const float eye = 640 * std::sqrt(3.0f) / 2;
    const struct {
        const char* name;
        float angle;
    } angles[] = {{"flip_pi_6", kPi / 6}, {"flip_pi_3", kPi / 3}};
    for (const auto& [name, angle] : angles) {
        turnTo(angle);
        screenshot(name);
        EXPECT_EQ(Renderer::instance().stats().drawCalls, 1) << name;
        const std::vector<Column> shown = columns();
        ASSERT_FALSE(shown.empty()) << name;
        const float width = static_cast<float>(shown.back().x - shown.front().x + 1);
        EXPECT_NEAR(width, kWidth * (2 * std::cos(angle / 2) - 1), 3) << name;
        const float lift = std::floor(kWidth * std::sin(angle) / 4);
        const float near = static_cast<float>(shown.front().height),
                    far = static_cast<float>(shown.back().height);
        EXPECT_GT(near, kHeight + 2) << name;
        EXPECT_LT(far, kHeight - 2) << name;
        EXPECT_NEAR(near / far, (eye + lift) / (eye - lift), 0.03) << name;
        EXPECT_EQ(shown.front().middle, kRed) << name;
        EXPECT_EQ(shown.back().middle, kBlue) << name;
        // The picture lies on the slant: its middle band is pushed toward the far side, as a plane's is.
        const auto green = std::ranges::count(shown, kGreen, &Column::middle);
        const auto red = std::ranges::count(shown, kRed, &Column::middle);
        EXPECT_GT(red, green) << name;
    }
}

TEST_F(Flip, EdgeOnItAllButVanishesAndTurnedRightOverItIsMirrored) {
    turnTo(2 * kPi / 3);
    screenshot("flip_2pi_3");
    EXPECT_LE(columns().size(), 2u);

    turnTo(kPi);
    screenshot("flip_pi");
    const std::vector<Column> shown = columns();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(kWidth));
    EXPECT_EQ(shown.front().x, kMiddle.x - kWidth / 2);
    EXPECT_EQ(shown.front().middle, kBlue);
    EXPECT_EQ(shown.back().middle, kRed);
    EXPECT_EQ(shown.front().height, kHeight);
    EXPECT_EQ(shown.back().height, kHeight);
}

TEST_F(Flip, TheMeshEndsWithItsActionOrStaysAsTheActionSays) {
    look();
    const Image plain = frame;
    sprite->runAction(FlipX3D::create(0.5f));
    wait(0.25f);
    look();
    EXPECT_LT(columns().size(), static_cast<std::size_t>(kWidth)) << "narrower halfway";
    wait(0.3f);
    EXPECT_FALSE(sprite->grid());
    look();
    EXPECT_TRUE(std::ranges::equal(frame.pixels(), plain.pixels()));

    turnTo(kPi / 3);
    wait(1);
    ASSERT_TRUE(sprite->grid());
    look();
    EXPECT_LT(columns().size(), static_cast<std::size_t>(kWidth)) << "kept at its last angle";
    sprite->setGrid(nullptr);
    look();
    EXPECT_TRUE(std::ranges::equal(frame.pixels(), plain.pixels()));
}

// Nothing is drawn without a window, and the grid still comes and goes with the action.
struct Headless : test::Stage {};

TEST_F(Headless, AFlipRunsItsCourse) {
    auto* card = scene().addAt(Sprite::createWithTexture(Texture::fromImage(Image(64, 32))), kMiddle);
    card->runAction(FlipX3D::create(0.2f));
    step();
    EXPECT_TRUE(card->grid());
    wait(0.3f);
    EXPECT_FALSE(card->grid());
    auto* holder = scene().addAt(Node::create(), kMiddle);
    holder->runAction(FlipX3D::create(0.1f));
    wait(0.2f);
    EXPECT_EQ(holder->runningActionCount(), 0) << "on a node without a picture it only takes its time";
}

}  // namespace
