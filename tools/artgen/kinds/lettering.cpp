// Texts, from body copy to logos, and single digits for counters.
#include "artgen/kinds/kind.h"

namespace artgen {
namespace {

using Look = Lettering::Look;

// Amounts run to many figures, so their digits are condensed.
constexpr double kDigitWidth = 0.86;

// Serves both the painting and the measuring of a text, so that the two agree on font, colours and
// size. The number on the layer's line beats the usual size.
template <Look look>
Lettering letteringOf(const Brief& b, double usualSize) {
    const Tone fill = b.tone(0, look == Look::Plain || look == Look::Outlined ? "white" : "gold");
    // The edge is the layer's second tone if it has one. Failing that, a title whose fill has a
    // luminance under 0.8 is edged in the deep shade of that fill, and the rest in the deep shade
    // of "main".
    const Color ownEdge =
        look == Look::Title && fill.base.luminance() < 0.8 ? fill.deep() : b.named("main").deep();
    const Color edge = b.layer.tone(1) ? b.layer.tones[1].dark : ownEdge;
    const std::string font = look == Look::Plain  ? "round"
                             : look == Look::Logo ? b.themed("font", "script")
                                                  : "block";
    return {b.layer.text(),
            b.layer.number.value_or(usualSize),
            look,
            fill,
            edge,
            b.layer.word("font", font),
            b.layer.word("align", "center")};
}

template <Look look, int usualSize>
Kind textKind() {
    const auto paint = [](Pen& pen, const Brief& b) {
        // With a size on the layer, the letters are as high as the shorter side of the box: 40 for
        // a box of 200 by 40. Plain text keeps its usual size there, since it is meant to wrap.
        const bool fillsBox = b.layer.size && look != Look::Plain;
        Lettering lettering =
            letteringOf<look>(b, fillsBox ? std::min(pen.bounds().h, pen.bounds().w) : usualSize);
        drawText(pen, pen.bounds(), lettering);
    };
    const auto measure = [](const Brief& b, Size room) {
        Lettering lettering = letteringOf<look>(b, usualSize);
        if (look == Look::Plain) lettering.wrapWidth = room.w * 0.92;
        const Size natural = render(lettering).size();
        // Plain text gets slack, or it would wrap at its own width.
        const double slack = look == Look::Plain ? lettering.size / 2 + 4 : 0;
        // Body copy of size 24 gets 24 / 2 + 4 = 16 of slack, so a natural width of 100 measures
        // 116. The caps keep long texts within the room.
        return Size{std::min(natural.w + slack, room.w * 0.96), std::min(natural.h, room.h)};
    };
    return {.paint = paint, .options = "font align", .measure = measure};
}

Image digitImage(const Brief& b, const std::string& text) {
    const Tone fill = b.tone(0, "gold");
    const Color edge = b.layer.tone(1)               ? b.layer.tones[1].dark
                       : fill.base.luminance() > 0.8 ? rgb(0x1c0c30)
                                                     : fill.deep();
    const double size = b.layer.number.value_or(36);
    const Look look = b.layer.has("plain") ? Look::Plain : size < 28 ? Look::Outlined : Look::Title;
    const Image image = render({text, size, look, fill, edge, b.layer.word("font", "block")});
    const Rect ink = inkBounds(image);
    // Only the sides are cut to the ink. The full height stays, so that figures and commas keep
    // their place on the common line.
    return cropped(image, {ink.x, 0, ink.w, image.size().h});
}

// As high as the line's number, and every figure as wide as the zero, so that a counter does not jitter.
Size measureDigit(const Brief& b, Size) {
    const std::string text = b.layer.text();
    const bool isFigure = text.size() == 1 && std::isdigit(static_cast<unsigned char>(text[0]));
    // Other signs, such as a comma, keep their own width. The 1 taken off here is added again in
    // digit().
    return {digitImage(b, isFigure ? "0" : text).size().w * kDigitWidth - 1,
            std::round(b.layer.number.value_or(36) * 1.12)};
}

void digit(Pen& pen, const Brief& b) {
    const Image image = digitImage(b, b.layer.text());
    // A zero comes out at about kDigitWidth. A wider figure is squeezed further to fit the same
    // box, and a narrower one is centred in it.
    const double squeeze = std::min(kDigitWidth, (pen.bounds().w + 1) / image.w);
    pen.draw(image, Placement{pen.bounds().centre(), {squeeze, 1}});
}

}  // namespace

Kinds letteringKinds() {
    return {
        {"text", textKind<Look::Plain, 24>()},
        {"caption", textKind<Look::Outlined, 28>()},
        {"title", textKind<Look::Title, 52>()},
        {"logo", textKind<Look::Logo, 80>()},
        {"digit", {.paint = digit, .options = "font plain", .measure = measureDigit}},
    };
}

}  // namespace artgen
