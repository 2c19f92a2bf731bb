/*
 * Checks how labels measure, wrap, align and paint their text. Sizes and line counts are asked of
 * the label itself; for painting, look() renews the frame and inkOf() boxes the pixels of one
 * colour. A change to a label therefore shows in inkOf() only after another look().
 */
#include "engine/bitmap_label.h"
#include "engine/render_texture.h"
#include "tests/engine/canvas.h"

namespace {

using namespace engine;

class Text : public test::Canvas {
protected:
    Text() { installFont(); }

    // Around the pixels of that colour.
    Rect inkOf(Color4 color) const {
        // Starting from the opposite edges lets the first match set all four; with no match the
        // width and height come out negative. Colours must match exactly, so blended edge pixels
        // do not count.
        int left = frame.width(), bottom = frame.height(), right = 0, top = 0;
        for (int y = 0; y < frame.height(); ++y) {
            for (int x = 0; x < frame.width(); ++x) {
                if (pixel(x, y) != color) continue;
                left = std::min(left, x);
                right = std::max(right, x + 1);
                bottom = std::min(bottom, y);
                top = y + 1;
            }
        }
        return {left, bottom, right - left, top - bottom};
    }
};

TEST_F(Text, WrapsAtWordsAndShrinksToItsBoxWithoutAWindow) {
    // The yardstick for the boxes below: at this width "lucky seven" just fits on a line, and 5
    // less breaks "lucky seven lucky" into 3. A box height of 0 leaves the number of lines free,
    // while the full box makes the text shrink to 1 line.
    const Size words = Label::create("lucky seven", "Arial", 20)->contentSize();
    const struct {
        const char* text;
        Size box;
        int lines;
    } cases[] = {
        {"", {}, 0},
        {"lucky seven lucky seven", {}, 1},
        {"lucky\n\nseven", {}, 3},
        {"lucky seven   lucky seven", {words.width, 0}, 2},
        {"lucky seven lucky", {words.width - 5, 0}, 3},
        {"luckysevenluckyseven", {words.width, 0}, 2},
        {"lucky seven lucky", words, 1},
        {"caf\xC3\xA9 \xE2\x82", {}, 1},
    };
    for (const auto& [text, box, lines] : cases) {
        const auto label = Label::create(text, "Arial", 20, box);
        EXPECT_EQ(label->lineCount(), lines) << text;
        EXPECT_LE(label->textSize().width, label->contentSize().width) << text;
        EXPECT_LE(label->textSize().height, label->contentSize().height) << text;
    }
}

TEST_F(Text, IsDrawnWhereItsAlignmentSays) {
    openWindow();
    auto* label = scene().addAt(Label::create("HIH", "Arial", 40, {400, 200}), {400, 300});
    const Size text = label->textSize();
    const struct {
        HAlign horizontal;
        VAlign vertical;
        // The box spans 200 to 600 across and 200 to 400 up, so text in its top left corner has
        // its centre half its own size in from (200, 400).
        Vec2 centre;
    } cases[] = {{HAlign::Left, VAlign::Top, {200 + text.width / 2, 400 - text.height / 2}},
                 {HAlign::Center, VAlign::Center, {400, 300}},
                 {HAlign::Right, VAlign::Bottom, {600 - text.width / 2, 200 + text.height / 2}}};
    for (const auto& [horizontal, vertical, centre] : cases) {
        // The same label is realigned after being drawn, so a layout kept from the pass before
        // would show.
        label->setHAlign(horizontal);
        label->setVAlign(vertical);
        look();
        EXPECT_LT((inkOf(kWhite).center() - centre).length(), 3);
        EXPECT_NEAR(inkOf(kWhite).width, text.width, 8);
    }
}

// A clock keeps its width from one second to the next, and its figures stand evenly spaced: the wide 4 of
// the font left a gap before the next one ("01:4 4:21").
TEST_F(Text, FiguresShareOneWidthAndStandInTheMiddleOfIt) {
    const float width = Label::create("00:00:00", "Arial", 28)->textSize().width;
    for (const char* time : {"01:44:21", "11:11:11", "98:76:53"})
        EXPECT_FLOAT_EQ(Label::create(time, "Arial", 28)->textSize().width, width) << time;

    openWindow();
    auto* label = scene().addAt(Label::create("0", "Arial", 200), {300, 300});
    // Pins the left edge; about a centred anchor, a figure with a width of its own would still
    // look centred.
    label->setAnchorPoint({0, 0.5f});
    look();
    const float middle = inkOf(kWhite).center().x;
    for (const char* figure : {"1", "4"}) {
        label->setText(figure);
        look();
        EXPECT_NEAR(inkOf(kWhite).center().x, middle, 2.5) << figure;
    }
}

TEST_F(Text, OutlineSurroundsItAndShadowFallsBehind) {
    auto* label = scene().addAt(Label::create("H", "Arial", 100), {400, 300});
    label->setColor(kGreen.rgb());
    label->setOutline(4, kRed);
    label->setShadow({10, -10}, kBlue);
    look();
    const Rect fill = inkOf(kGreen), outline = inkOf(kRed), shadow = inkOf(kBlue);
    // The outline adds 4 on both sides, hence 8. The shadow is that of the outlined letter, and
    // only its right and bottom edges are compared, as those stick out from under it.
    EXPECT_NEAR(outline.width, fill.width + 8, 1);
    EXPECT_NEAR(outline.y, fill.y - 4, 1);
    EXPECT_NEAR(shadow.maxX(), outline.maxX() + 10, 1);
    EXPECT_NEAR(shadow.y, outline.y - 10, 1);
}

TEST_F(Text, SurvivesTheAtlasStartingAfresh) {
    openWindow();
    scene().addAt(Label::create("Jackpot", "Arial", 30), {400, 300});
    look();
    const Image before = frame;
    const auto canvas = RenderTexture::create({8, 8});
    // Twenty sizes of 26 large letters crowd out the glyphs of the label on screen, which must
    // then come back pixel for pixel.
    for (int size = 235; size < 255; ++size)
        canvas->paint(*Label::create("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Arial", size));
    look();
    EXPECT_TRUE(std::ranges::equal(frame.pixels(), before.pixels()));
}

TEST_F(Text, BitmapLabelsUseOffsetsAdvancesAndKerning) {
    folder.write("font/quarters.png", quarters().encodePng());
    folder.write("font/digits.fnt",
                 "common lineHeight=14\r\npage id=0 file=\"quarters.png\"\r\n"
                 "char id=49 x=0 y=0 width=10 height=10 xoffset=0 yoffset=0 xadvance=15\r\n"
                 "char id=50 x=10 y=0 width=10 height=10 xoffset=1 yoffset=4 xadvance=12\r\n"
                 "kerning first=49 second=50 amount=-2\r\n");
    auto* label = show(BitmapLabel::create("1?2", "font/digits.fnt"));
    label->setAnchorPoint({0, 0});
    // The font has no "?", which takes no room and does not part the kerning pair: 15 - 2 + 12 =
    // 25.
    EXPECT_EQ(label->contentSize(), Size(25, 14));
    look();
    EXPECT_EQ(inkOf(kRed), Rect(0, 4, 10, 10));
    // x is 15 - 2 + 1 = 14. Offsets count down from the top of the line, so y is 14 - 4 - 10 = 0,
    // and 14 - 0 - 10 = 4 for the red figure.
    EXPECT_EQ(inkOf(kGreen), Rect(14, 0, 10, 10));
}

}  // namespace
