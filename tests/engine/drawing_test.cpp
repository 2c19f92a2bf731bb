#include "engine/clipping.h"
#include "engine/detail/still_layer.h"
#include "engine/draw_node.h"
#include "engine/particles.h"
#include "engine/progress.h"
#include "engine/render_texture.h"
#include "tests/engine/canvas.h"

namespace {

using namespace engine;

class Drawing : public test::Canvas {
protected:
    static Ref<DrawNode> shape(std::vector<Vec2> corners) {
        auto node = DrawNode::create();
        node->drawPolygon(corners, kWhite);
        return node;
    }
    // A 200x200 square without its top right quarter, given clockwise.
    static Ref<DrawNode> ell() {
        return shape({{0, 0}, {0, 200}, {100, 200}, {100, 100}, {200, 100}, {200, 0}});
    }
};

TEST_F(Drawing, SpritesAreUprightAndFollowFlipsTrimsAndTurns) {
    writeSheet("sheet");
    scene().addAt(Sprite::create("quarters.png"), {100, 100});
    scene().addAt(Sprite::create("quarters.png"), {200, 100})->setFlipX(true);
    scene().addAt(Sprite::create("quarters.png"), {300, 100})->setRotation(90);
    scene().addAt(Sprite::createWithFrame("sheet.plist", "d"), {400, 100});
    scene().addAt(Sprite::createWithFrame("d"), {500, 100})->setFlipY(true);
    look();
    EXPECT_EQ(pixel(95, 105), kRed);
    EXPECT_EQ(pixel(105, 95), kWhite);
    EXPECT_EQ(pixel(195, 105), kGreen);
    EXPECT_EQ(pixel(305, 105), kRed);
    EXPECT_EQ(pixel(410, 110), kWhite);
    EXPECT_EQ(pixel(400, 100), kBlack);
    EXPECT_EQ(pixel(510, 90), kWhite);
}

TEST_F(Drawing, BlendModesMixWithWhatLiesBelow) {
    const struct {
        BlendMode mode;
        Color4 expected;
    } cases[] = {{BlendMode::Normal, {51, 0, 204}},
                 {BlendMode::Add, {51, 0, 255}},
                 {BlendMode::Replace, {51, 0, 0}},
                 {BlendMode::Erase, {0, 0, 204}}};
    openWindow();
    show(ColorLayer::create(kBlue));
    auto* sprite =
        scene().addAt(Sprite::createWithTexture(Texture::fromImage(Image(8, 8, {255, 0, 0, 51}))), {50, 50});
    for (const auto& [mode, expected] : cases) {
        sprite->setBlendMode(mode);
        look();
        EXPECT_EQ(pixel(50, 50), expected) << static_cast<int>(mode);
    }
}

// A picture's clear margins and the clear windows inside it are left out, which only the fill shows: the
// first frame draws all of it, before the texture is known, and the second must look the same.
TEST_F(Drawing, PicturesLeaveOutWhatIsClearAndLookTheSame) {
    Image picture(320, 300);
    for (int y = 12; y < 290; ++y) {
        for (int x = 10; x < 310; ++x) {
            const bool rim = x < 50 || x >= 270 || y < 52 || y >= 250 || (x >= 155 && x < 165);
            if (rim) picture.at(x, y) = x < 160 ? Color4{255, 0, 0, 255} : Color4{0, 255, 0, 128};
        }
    }
    const auto texture = Texture::fromImage(picture);
    openWindow();
    show(ColorLayer::create(kBlue));
    const auto add = [&](Vec2 at) { return scene().addAt(Sprite::createWithTexture(texture), at); };
    add({170, 160});
    add({500, 160})->setScale(1.37f);
    add({790, 170})->setFlipX(true);
    add({200, 470})->setRotation(30);
    add({520, 480})->setOpacity(128);
    auto* part = add({800, 480});
    part->setTextureRect({30, 0, 200, 280});
    part->setScaleX(0.8f);

    look();
    const Image whole = frame;
    const double backdrop = 960 * 640, fill = Renderer::instance().stats().pixels - backdrop;
    look();
    EXPECT_LT(Renderer::instance().stats().pixels - backdrop, fill / 2);
    int changed = 0;
    for (std::size_t i = 0; i < frame.pixels().size(); ++i) {
        const Color4 a = whole.pixels()[i], b = frame.pixels()[i];
        changed += std::abs(a.r - b.r) > 1 || std::abs(a.g - b.g) > 1 || std::abs(a.b - b.b) > 1;
    }
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(pixel(110, 160), kBlue);  // through a window
    EXPECT_EQ(pixel(20, 160), kRed);

    // A picture that is painted over is drawn whole again.
    texture->paste(Image(20, 20, kWhite), 90, 140);
    look();
    EXPECT_EQ(pixel(110, 160), kWhite);
}

// What a later picture hides where it is opaque is left out, which only the fill shows. A picture hides
// nothing where it is see-through, dimmed, turned or below, and the frame must look the same as the first,
// which draws all of it before the textures are known.
TEST_F(Drawing, WhatAnOpaquePictureHidesIsLeftOutAndTheFrameLooksTheSame) {
    Image framed(300, 200, {255, 0, 0, 255});
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            if (x < 20 || x >= 280 || y < 20 || y >= 180) framed.at(x, y) = {0, 255, 0, 128};
        }
    }
    const auto picture = Texture::fromImage(framed);
    const auto veil = Texture::fromImage(Image(400, 300, {255, 255, 0, 100}));
    openWindow();
    show(ColorLayer::create(kBlue));
    const auto add = [&](const Ref<Texture>& texture, Vec2 at) {
        return scene().addAt(Sprite::createWithTexture(texture), at);
    };
    add(veil, {200, 160});
    add(picture, {200, 160});
    add(Texture::fromImage(Image(120, 120, kWhite)), {240, 160});  // overwrites, and hides on its own
    add(veil, {620, 160});
    add(picture, {620, 160})->setOpacity(200);
    add(picture, {620, 480})->setRotation(20);
    add(picture, {200, 480});
    add(veil, {200, 480});

    look();
    const Image whole = frame;
    const double fill = Renderer::instance().stats().pixels;
    look();
    // The backdrop and the veil under the first picture's opaque middle (258x158 once filtering is allowed
    // for), the picture under the square, and the backdrop under the last picture's middle.
    const double hidden = fill - Renderer::instance().stats().pixels;
    EXPECT_NEAR(hidden, 3 * 258 * 158 + 120 * 120, 1);
    int changed = 0;
    for (std::size_t i = 0; i < frame.pixels().size(); ++i) changed += whole.pixels()[i] != frame.pixels()[i];
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(pixel(100, 100), kRed);
    EXPECT_EQ(pixel(240, 160), kWhite);

    Image stroke(100, 100, {0, 0, 0, 0});  // what shows of it is narrower than the blocks it is searched by
    for (int y = 20; y < 80; ++y) stroke.at(50, y) = stroke.at(51, y) = kWhite;
    add(Texture::fromImage(stroke), {900, 300});
    look();
    EXPECT_EQ(pixel(900, 300), kWhite);
}

// A cut must leave out, hidden, enough for the pieces that it adds, and nothing is cut outside the frame.
TEST_F(Drawing, WhatIsHiddenIsCutOutOnlyWhereThatPaysForThePieces) {
    const struct {
        const char* name;
        std::vector<std::pair<Rect, Color4>> layers;  // the first one wider than the frame
        int triangles;
        Vec2 at;
        Color4 shown;
    } cases[] = {
        // A bar across the frame leaves the backdrop in one piece, below it.
        {"bar", {{{-120, -80, 1200, 800}, kBlue}, {{0, 540, 960, 100}, kRed}}, 2 + 2, {480, 300}, kBlue},
        // The second square hides little more than the first: the backdrop stays in the four pieces
        // around the first, which the second leaves in two.
        {"squares",
         {{{-120, -80, 1200, 800}, kBlue}, {{100, 100, 200, 200}, kRed}, {{110, 110, 200, 200}, kGreen}},
         4 * 2 + 2 * 2 + 2,
         {305, 305},
         kGreen},
    };
    openWindow();
    for (const auto& [name, layers, triangles, at, shown] : cases) {
        scene().removeAllChildren();
        for (const auto& [area, color] : layers)
            scene().addAt(ColorLayer::create(color, area.size()), area.origin());
        look();
        EXPECT_EQ(Renderer::instance().stats().triangles, triangles) << name;
        EXPECT_EQ(pixel(static_cast<int>(at.x), static_cast<int>(at.y)), shown) << name;
        EXPECT_EQ(pixel(5, 5), kBlue) << name;
    }
    EXPECT_EQ(pixel(105, 105), kRed);
    EXPECT_EQ(count(kRed), 10 * 200 + 190 * 10);
}

// Glows over buttons of two kinds, in turn: the first glow is drawn at the second one's turn, as nothing
// between them overlaps it, unless something is drawn over it before the second.
TEST_F(Drawing, BatchesOfOneLookJoinAcrossWhatTheyDoNotOverlap) {
    const auto picture = [](Color4 color, int side) { return Texture::fromImage(Image(side, side, color)); };
    const Ref<Texture> red = picture(kRed, 40), green = picture(kGreen, 40), blue = picture(kBlue, 10);
    const Ref<Texture> glow = Texture::fromImage(Image(20, 20, {255, 255, 255, 128}));
    const struct {
        bool covered;
        int drawCalls;
        Color4 first;
    } cases[] = {{false, 3, {255, 128, 128}}, {true, 5, kBlue}};
    openWindow();
    for (const auto& [covered, drawCalls, first] : cases) {
        scene().removeAllChildren();
        const auto add = [&](const Ref<Texture>& texture, float x) {
            scene().addAt(Sprite::createWithTexture(texture), {x, 100});
        };
        add(red, 100);
        add(glow, 100);
        if (covered) add(blue, 100);
        add(green, 200);
        add(glow, 200);
        look();
        look();
        EXPECT_EQ(Renderer::instance().stats().drawCalls, drawCalls) << covered;
        EXPECT_EQ(pixel(100, 100), first) << covered;
        EXPECT_EQ(pixel(200, 100), (Color4{128, 255, 128})) << covered;
        EXPECT_EQ(pixel(115, 115), kRed) << covered;
    }
}

// What stays the same at the bottom of the frame for a while is drawn once into a texture and shown from
// there, pixel for pixel as it was; whatever changes in it, or moves onto it, shows in the very next frame.
TEST_F(Drawing, WhatStaysTheSameIsShownFromATextureAndDrawnAgainWhenItChanges) {
    constexpr int kStill = static_cast<int>(detail::StillLayer::kStillFrames);
    constexpr int kBetween = static_cast<int>(detail::StillLayer::kFramesBetweenDrawings);
    Image pale(100, 100, {255, 255, 255, 128});
    const auto paleTexture = Texture::fromImage(pale);
    openWindow();
    show(ColorLayer::create(kBlue));
    auto* veil = scene().addAt(
        Sprite::createWithTexture(Texture::fromImage(Image(960, 640, {255, 255, 0, 60}))), {480, 320});
    // Scaled, turned a little short of pixels and see-through, so that it is filtered and blended.
    auto* quarters = scene().addAt(Sprite::create("quarters.png"), {300.3f, 200.6f});
    quarters->setScale(3.3f);
    quarters->setOpacity(200);
    auto* pane = scene().addAt(Sprite::createWithTexture(paleTexture), {700, 400});
    // Moves to and fro over the veil and under a still picture, which is then drawn after it.
    auto* mover = scene().addAt(Sprite::create("quarters.png"), {100, 500});
    scene().addAt(Sprite::createWithTexture(paleTexture), {110, 510});

    std::vector<Image> first;  // the two frames that the mover takes turns in, before anything is still
    double firstFill = 0;
    const auto step = [&](int count) {
        mover->setPositionX(count % 2 ? 100 : 140);
        look();
    };
    for (int count = 0; count < kStill + 3; ++count) {
        step(count);
        if (count == 0) firstFill = Renderer::instance().stats().pixels;
        if (count < 2) first.push_back(frame);
        ASSERT_TRUE(std::ranges::equal(frame.pixels(), first[count % 2].pixels())) << count;
    }
    // The backdrop, the veil and the two pictures that don't move now come from one quad.
    EXPECT_LT(Renderer::instance().stats().pixels, firstFill - 960 * 640);

    const struct {
        const char* change;
        std::function<void()> make;
        Vec2 at;
        Color4 shown;
    } changes[] = {
        {"pasted", [&] { paleTexture->paste(Image(100, 100, kRed), 0, 0); }, {700, 400}, kRed},
        {"moved", [&] { pane->setPositionX(760); }, {705, 400}, {60, 60, 195}},
        {"faded", [&] { veil->setOpacity(0); }, {705, 400}, kBlue},
        {"covered",
         [&] {
             scene().addAt(ColorLayer::create(kGreen, {50, 50}), {600, 100});
         },
         {620, 120},
         kGreen},
    };
    int count = kStill + 3;
    for (const auto& [change, make, at, shown] : changes) {
        make();
        step(count++);
        EXPECT_EQ(pixel(static_cast<int>(at.x), static_cast<int>(at.y)), shown) << change;
        // Still again, after a second; and the layer is drawn again, unless it was just drawn.
        for (int wait = 0; wait < kStill + kBetween; ++wait) step(count++);
        EXPECT_EQ(pixel(static_cast<int>(at.x), static_cast<int>(at.y)), shown) << change;
    }
}

// A picture file that its folder also keeps on a sheet is drawn from there as it would be on its own: the
// same size, pixels, fill and blending, when cut, scaled, sliced or trimmed; but batches of the sheet join.
TEST_F(Drawing, AFileOnItsFoldersSheetDrawsAsOnItsOwnInFewerCalls) {
    Image framed(300, 200);  // clear around, see-through rim, opaque middle
    for (int y = 10; y < 190; ++y) {
        for (int x = 10; x < 290; ++x) {
            const bool rim = x < 40 || x >= 260 || y < 40 || y >= 160;
            framed.at(x, y) = rim ? Color4{0, 255, 0, 128} : Color4{255, 0, 0, 255};
        }
    }
    const std::pair<std::string, Image> pictures[] = {{"glow.png", Image(40, 30, {255, 255, 255, 128})},
                                                      {"tile.png", Image(50, 50, kWhite)},
                                                      {"framed.png", framed}};
    // Side by side, each edge repeated around it, on a sheet so wide that the sides of the opaque middle
    // land a hair off whole pixels on the way there.
    Image atlas(600, 201);
    std::string plist = "<plist><dict><key>frames</key><dict>";
    int left = 0;
    for (const auto& [name, picture] : pictures) {
        folder.write("own/" + name, picture.encodePng());
        folder.write("bar/" + name, picture.encodePng());
        for (int y = 0; y <= picture.height(); ++y) {
            for (int x = -1; x <= picture.width(); ++x) {
                atlas.at(std::max(left + x, 0), y) =
                    picture.at(std::clamp(x, 0, picture.width() - 1), std::min(y, picture.height() - 1));
            }
        }
        plist += "<key>bar/" + name + "</key><dict><key>frame</key><string>{{" + std::to_string(left) +
                 ",0},{" + std::to_string(picture.width()) + ',' + std::to_string(picture.height()) +
                 "}}</string></dict>";
        left += picture.width() + 2;
    }
    folder.write("bar/pictures.plist", plist + "</dict></dict></plist>");
    folder.write("bar/pictures.png", atlas.encodePng());
    folder.write("bar/extra.png", Image(8, 8, kRed).encodePng());

    openWindow();
    const auto draw = [&](const std::string& from) {
        scene().removeAllChildren();
        show(ColorLayer::create(kBlue));
        const auto add = [&](const char* name, Vec2 at) {
            return scene().addAt(Sprite::create(from + name), at);
        };
        add("framed.png", {180, 160});
        add("glow.png", {420, 160})->setScale(1.37f);
        add("tile.png", {420, 400});
        add("glow.png", {600, 100})->setFlipX(true);
        auto* part = add("framed.png", {200, 470});
        part->setTextureRect({30, 0, 200, 180});
        part->setScaleX(0.8f);
        scene().addAt(NineSlice::create(from + "framed.png", {240, 330}), {760, 400});
        look();
        look();
        return std::pair(frame, Renderer::instance().stats());
    };
    const auto [own, ownStats] = draw("own/");
    const auto [shared, sharedStats] = draw("bar/");
    int changed = 0;
    for (std::size_t i = 0; i < own.pixels().size(); ++i) changed += own.pixels()[i] != shared.pixels()[i];
    EXPECT_EQ(changed, 0);
    EXPECT_NEAR(sharedStats.pixels, ownStats.pixels, 1);
    EXPECT_NEAR(sharedStats.blendedPixels, ownStats.blendedPixels, 1);
    EXPECT_LT(sharedStats.drawCalls, ownStats.drawCalls);

    for (const auto& [name, picture] : pictures) {
        const Ref<Sprite> sprite = Sprite::create("bar/" + name);
        EXPECT_EQ(sprite->contentSize(), picture.size()) << name;
        EXPECT_EQ(sprite->texture()->path(), "bar/pictures.png") << name;
        EXPECT_EQ(sprite->frame()->name(), "bar/" + name);
    }
    const Ref<Sprite> part = Sprite::create("bar/framed.png");
    part->setTextureRect({30, 0, 200, 180});
    EXPECT_EQ(part->frame()->name(), "bar/framed.png") << "a part is still known by its file";
    EXPECT_EQ(SpriteFrame::create("bar/extra.png")->texture()->path(), "bar/extra.png");
}

TEST_F(Drawing, ColouredTrianglesBlendTheirCornersAndLinesAndDotsKeepTheirSize) {
    openWindow();
    auto* node = show(DrawNode::create());
    const Vertex corners[] = {{{100, 100}, kRed}, {{300, 100}, kGreen}, {{100, 300}, kBlue}};
    node->drawTriangles(corners);
    node->drawSegment({400, 100}, {600, 100}, 10, kWhite);
    node->drawDot({700, 300}, 20, kGreen);
    look();
    EXPECT_GT(pixel(102, 102).r, 240);
    EXPECT_GT(pixel(296, 102).g, 240);
    EXPECT_GT(pixel(102, 296).b, 240);
    const Color4 middle = pixel(166, 166);
    for (const int channel : {middle.r, middle.g, middle.b}) EXPECT_NEAR(channel, 85, 6);
    // Outside the triangle, along and past the line's edges, inside and outside the dot.
    for (const auto& [x, y, expected] : {std::tuple{250, 250, kBlack},
                                         {500, 103, kWhite},
                                         {500, 107, kBlack},
                                         {605, 100, kBlack},
                                         {700, 315, kGreen},
                                         {700, 325, kBlack}})
        EXPECT_EQ(pixel(x, y), expected) << x << "," << y;
}

TEST_F(Drawing, BatchingJoinsWhatItCanAndKeepsWhatOverlapsInOrder) {
    openWindow();
    for (int x = 50; x < 900; x += 50) {
        scene().addAt(Sprite::create("quarters.png"), {x, 100});
        scene().addAt(ColorLayer::create(kBlue, {4, 4}), {x, 300});
    }
    look();
    look();
    EXPECT_EQ(Renderer::instance().stats().drawCalls, 2);

    // Added, so that the square below stays in the frame: an opaque picture would hide it.
    scene().addAt(Sprite::create("quarters.png"), {56, 296})->setBlendMode(BlendMode::Add);
    look();
    EXPECT_EQ(pixel(51, 301), (Color4{255, 0, 255}));
}

TEST_F(Drawing, ClipsNestAndEndWithTheirNode) {
    auto* outer = show(ClippingNode::create(ell()));
    auto* band = outer->addChild(ClipRectNode::create({0, 50, 500, 100}));
    band->addChild(ColorLayer::create(kRed));
    auto* hole = band->addChild(ClippingNode::create(shape({{0, 0}, {50, 0}, {50, 200}, {0, 200}})));
    hole->setInverted(true);
    hole->addChild(ColorLayer::create(kGreen));
    outer->addAt(ColorLayer::create(kBlue, {500, 10}), {0, 190});
    scene().addAt(ColorLayer::create(kWhite, {10, 10}), {600, 600});
    look();
    EXPECT_EQ(count(kRed), 50 * 100);
    EXPECT_EQ(count(kGreen), 150 * 50 + 50 * 50);
    EXPECT_EQ(count(kBlue), 100 * 10);
    EXPECT_EQ(count(kWhite), 10 * 10);
}

// A mirrored frame may give its rectangle a negative width: it clips to the area it spans, to the left.
TEST_F(Drawing, ARectangleOfNegativeWidthClipsTheAreaItSpans) {
    auto* mirrored = scene().addAt(ClipRectNode::create({0, 0, -100, 50}), {300, 200});
    mirrored->addAt(ColorLayer::create(kRed, {400, 400}), {-200, -200});
    look();
    EXPECT_EQ(count(kRed), 100 * 50);
    EXPECT_EQ(pixel(250, 225), kRed);
    EXPECT_EQ(pixel(305, 225), kBlack);
}

TEST_F(Drawing, ClipsFollowTurnsAndAStencilsAlpha) {
    auto* turned = scene().addAt(ClipRectNode::create({-50, -50, 100, 100}), {200, 200});
    turned->setRotation(45);
    turned->addAt(ColorLayer::create(kRed), {-300, -300});

    Image dot(10, 10);
    dot.at(3, 3) = kWhite;
    auto stencil = Sprite::createWithTexture(Texture::fromImage(dot));
    auto* masked = scene().addAt(ClippingNode::create(stencil), {500, 500});
    masked->addAt(ColorLayer::create(kGreen), {-50, -50});
    look();
    EXPECT_EQ(pixel(265, 200), kRed);
    EXPECT_EQ(pixel(245, 245), kBlack);
    EXPECT_EQ(count(kGreen), 100);

    masked->setAlphaThreshold(0.5f);
    look();
    EXPECT_EQ(count(kGreen), 1);
}

TEST_F(Drawing, ARenderTexturePaintedWithoutAWindowShowsInEveryLaterContext) {
    show(ColorLayer::create(kGreen));
    auto* mask = scene().addAt(RenderTexture::create({100, 100}), {50, 50});
    mask->clear(kRed);
    auto eraser = Sprite::create("quarters.png");
    eraser->setBlendMode(BlendMode::Erase);
    eraser->setPosition(20, 20);
    mask->paint(*eraser);
    eraser->setPosition(70, 70);  // too late to matter
    for (int context = 0; context < 2; ++context) {
        look();
        EXPECT_EQ(pixel(20, 20), kGreen);
        EXPECT_EQ(count(kRed), 100 * 100 - 20 * 20);
    }

    openWindow();
    mask->paint(*eraser);
    const Image picture = mask->toImage();
    EXPECT_EQ(picture.at(70, 30).a, 0);
    EXPECT_EQ(picture.at(30, 30), kRed);
}

TEST_F(Drawing, NineSlicesKeepTheirCorners) {
    auto* panel = scene().addAt(NineSlice::create("quarters.png", {200, 100}), {100, 50});
    panel->setCapInsets({12, 12, 4, 4});
    look();
    EXPECT_EQ(count(kRed), 10 * 10);
    EXPECT_EQ(pixel(0, 99), kRed);
    EXPECT_EQ(count(kWhite), 190 * 90);
}

TEST_F(Drawing, ProgressShowsItsShare) {
    openWindow();
    auto* timer = scene().addAt(ProgressTimer::create(Sprite::create("quarters.png")), {100, 100});
    const auto shown = [&] {
        look();
        return std::array{count(kRed), count(kGreen), count(kBlue), count(kWhite)};
    };
    timer->runAction(progressTo(0.5f, 75));
    wait(1);
    EXPECT_EQ(shown(), (std::array{0, 100, 100, 100}));
    timer->setReversed(true);
    EXPECT_EQ(shown(), (std::array{100, 0, 100, 100}));
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0});
    EXPECT_EQ(shown(), (std::array{100, 50, 100, 50}));
    timer->setPercentage(NAN);
    EXPECT_EQ(shown(), (std::array{0, 0, 0, 0}));
}

TEST_F(Drawing, AParticleBurstFliesFadesAndRemovesItself) {
    folder.write("spark.png", Image(4, 4, kWhite).encodePng());
    const ParticleConfig burst{.count = 1,
                               .rate = 600,
                               .duration = 0.1f,
                               .life = {1},
                               .speed = {100},
                               .angle = {0},
                               .startSize = {10},
                               .endColor = {255, 255, 255, 0},
                               .removeWhenDone = true};
    auto* emitter = scene().addAt(ParticleSystem::create("spark.png", burst), {100, 100});
    wait(0.5f);
    emitter->setPosition(500, 500);  // leaves its particles behind
    look();
    EXPECT_NEAR(pixel(150, 100).r, 128, 10);
    wait(0.6f);
    EXPECT_EQ(scene().childCount(), 0);
}

}  // namespace
