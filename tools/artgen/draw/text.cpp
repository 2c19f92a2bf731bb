/*
 * Turns text and emoji into pictures, with Fontconfig to find the font files, Pango to lay the
 * text out and cairo to draw it. The draw functions go through `fitted`, which calls `render`
 * again at smaller sizes until the picture fits. `render` has plain text laid out as a whole,
 * while the decorated looks are built line by line and then stacked. Both ways start from the
 * white letters of `glyphs`, which get their colour afterwards. One Pango context serves all of
 * it, under one lock.
 */
#include "artgen/draw/text.h"

#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <mutex>
#include <ranges>

namespace artgen {
namespace {

// `capHeight` is the height of the capitals as a share of the font size: at size 100 the capitals
// of "block" count as 68 pixels tall.
struct Font {
    const char* pattern;      // finds the file
    const char* description;  // picks it among ours
    double capHeight;
};

// `context` loads the file of each entry, so a single font that is not installed makes all
// lettering fail, not just its own.
const std::map<std::string, Font> kFonts{
    {"block", {"League Spartan:style=Black", "League Spartan Heavy", 0.68}},
    {"script", {"Lobster Two", "Lobster Two Bold Italic", 0.74}},
    {"round", {"Quicksand:style=Bold", "Quicksand Bold", 0.70}},
    {"light", {"Quicksand Medium", "Quicksand Medium", 0.70}},
    {"signs", {"DejaVu Sans:style=Bold", "DejaVu Sans Bold", 0.73}},
    {"emoji", {"Noto Color Emoji", "Noto Color Emoji", 0.7}},
};
// The one size that the emoji font has bitmaps for.
constexpr double kEmojiSize = 109;
// `fitted` stops here, so a picture of this size may still be larger than its area.
constexpr double kSmallestText = 6;

// Pango's objects belong to one thread at a time.
std::recursive_mutex fontLock;

// Gives the reference back on each way out, including the throw in `glyphs`.
template <class T>
using Owned = std::unique_ptr<T, decltype(&g_object_unref)>;

// Built on first use and then kept. Callers hold `fontLock`, and `fontFile` takes it again in
// here, so the mutex has to be recursive.
PangoContext* context() {
    static PangoContext* const shared = [] {
        // A new configuration starts out empty. Pango can then fall back only on the fonts added
        // below, and the result does not hang on what else is installed.
        FcConfig* config = FcConfigCreate();
        for (const auto& [name, font] : kFonts)
            FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(fontFile(name).c_str()));
        // The cast below needs a font map that is backed by Fontconfig, which the FreeType kind
        // is.
        PangoFontMap* map = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(map), config);
        PangoContext* result = pango_font_map_create_context(map);
        cairo_font_options_t* options = cairo_font_options_create();
        // Without hinting, shapes and advances are not pulled to whole pixels, so lettering keeps
        // its proportions from size to size.
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(result, options);
        cairo_font_options_destroy(options);
        // Otherwise Pango would take the language from the user's locale.
        pango_context_set_language(result, pango_language_from_string("en"));
        return result;
    }();
    return shared;
}

// White on clear, with `margin` all round.
Image glyphs(const Lettering& lettering, double margin) {
    static const std::map<std::string, PangoAlignment> kAlignments{
        {"left", PANGO_ALIGN_LEFT}, {"center", PANGO_ALIGN_CENTER}, {"right", PANGO_ALIGN_RIGHT}};
    const Font& font = choose(kFonts, lettering.font, "font");
    const std::scoped_lock lock(fontLock);
    const Owned<PangoLayout> owner(pango_layout_new(context()), g_object_unref);
    PangoLayout* layout = owner.get();
    PangoFontDescription* description = pango_font_description_from_string(font.description);
    // An absolute size counts in pixels, not in points.
    pango_font_description_set_absolute_size(description, lettering.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    pango_layout_set_alignment(layout, choose(kAlignments, lettering.align, "alignment"));
    // Without a width Pango breaks lines only where the text does.
    if (lettering.wrapWidth > 0)
        pango_layout_set_width(layout, static_cast<int>(lettering.wrapWidth * PANGO_SCALE));
    pango_layout_set_text(layout, lettering.text.c_str(), -1);
    // Pango would draw a box with the character's code instead of failing.
    if (pango_layout_get_unknown_glyphs_count(layout) > 0)
        throw Error("the fonts lack a character of " + inQuotes(lettering.text));

    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    const int lines = pango_layout_get_line_count(layout);
    // The baseline less half the capitals' height. With "block" at size 100 and a baseline at 90,
    // the first line's middle is 90 - 34 = 56.
    const double firstMiddle =
        pango_layout_get_baseline(layout) / double{PANGO_SCALE} - font.capHeight * lettering.size / 2;
    const double middle = firstMiddle + logical.height * (lines - 1.0) / lines / 2;
    // The farther edge of the ink decides for both halves, which keeps `middle` at the picture's
    // centre. Ink from 10 to 80 around a middle of 50 reaches 40 up and 30 down, so a margin of 1
    // gives 41 and a picture 82 high. The 1.0 keeps empty text from giving an empty picture.
    const double half = std::ceil(std::max({middle - ink.y, ink.y + ink.height - middle, 1.0}) + margin);
    return painted({std::max(ink.width, 1) + 2 * margin, 2 * half}, [&](Pen& pen) {
        cairo_set_source_rgb(pen.cairo(), 1, 1, 1);
        cairo_move_to(pen.cairo(), margin - ink.x, std::round(half - middle));
        pango_cairo_show_layout(pen.cairo(), layout);
    });
}

Image plain(const Lettering& lettering) {
    Image image = glyphs(lettering, 1);
    Pen(image).tint(lettering.fill.base);
    return image;
}

// Makes a face, an outline round it, a body that is the outline drawn downwards, and for large
// logos a rim round the body. `l.text` must be a single line.
Image decoratedLine(const Lettering& l) {
    using Look = Lettering::Look;
    // The lower limit of 1.2 takes over below size 16 for a logo and below size 20 for the others.
    const double edge = std::max(1.2, l.size * (l.look == Look::Logo ? 0.075 : 0.06));
    const double rim = l.look == Look::Logo && l.size >= 44 ? l.size * 0.03 : 0;
    const double drop = std::round(l.look == Look::Outlined ? l.size * 0.035 : l.size * 0.055);
    // The layers are all laid at the same origin, so this margin must have room for everything
    // that grows round the letters. A logo of size 60 needs 4.5 + 1.8 + 3 + 1, rounded up to 11.
    Image face = glyphs(l, std::ceil(edge + rim + drop + 1));
    // The gradients run over the height of the capitals, not over the whole picture with its
    // margin.
    const Rect caps = Rect::around(face.bounds().centre(), {1, l.size * 0.76});
    if (l.look == Look::Outlined) {
        Pen(face).tint(Paint::down(caps, l.fill.light, l.fill.base.mix(l.fill.dark, 0.15)));
    } else {
        // The script's hairlines would otherwise drown in their outline.
        if (l.font == "script") face = outlineOf(face, l.size * 0.012, kWhite);
        const Tone& t = l.fill;
        Pen(face).tint(Paint::down(caps, {{0, t.light.lighter(0.5)},
                                          {0.42, t.light.mix(t.base, 0.45)},
                                          {0.56, t.base},
                                          {1, t.base.mix(t.dark, 0.3)}}));
        if (l.size >= 30) emboss(face, l.size * 0.022, std::min(0.7, l.size / 130));
    }
    Image outline = outlineOf(face, edge, l.edge);
    if (rim > 0) fillHoles(outline);
    // Copies one pixel apart join into a solid side; a drop of 3 draws four.
    const Image body = painted(face.size(), [&](Pen& pen) {
        for (double y = 0; y <= drop; ++y) pen.draw(outline, Point{0, y});
    });
    return painted(face.size(), [&](Pen& pen) {
        if (rim > 0) pen.draw(outlineOf(body, rim, l.fill.base));
        pen.draw(body);
        pen.draw(face);
    });
}

}  // namespace

std::filesystem::path fontFile(const std::string& font) {
    const std::scoped_lock lock(fontLock);
    const char* wanted = choose(kFonts, font, "font").pattern;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(wanted));
    FcObjectSet* properties = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* found = FcFontList(nullptr, pattern, properties);
    std::string path;
    // A pattern may match several files. Taking the greatest path makes the choice independent of
    // the order in which Fontconfig lists them.
    for (int i = 0; found && i < found->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(found->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            path = std::max<std::string>(path, reinterpret_cast<const char*>(file));
    }
    FcFontSetDestroy(found);
    FcObjectSetDestroy(properties);
    FcPatternDestroy(pattern);
    if (path.empty()) throw Error("the font " + inQuotes(wanted) + " is not installed (see packages.txt)");
    return path;
}

Image emoji(const std::string& glyph) {
    static std::map<std::string, Image> cache;
    const std::scoped_lock lock(fontLock);
    if (!cache.contains(glyph)) {
        // The selector asks for the picture where a character also has a plain form.
        const bool bare = g_utf8_strlen(glyph.c_str(), -1) == 1;
        const Image image =
            glyphs({.text = bare ? glyph + "\uFE0F" : glyph, .size = kEmojiSize, .font = "emoji"}, 8);
        // Stored only once it is drawn, so a character that fails is tried again and throws again.
        cache[glyph] = cropped(image, inkBounds(image).inset(-1));
    }
    return cache[glyph];
}

Image render(const Lettering& lettering) {
    if (lettering.look == Lettering::Look::Plain) return plain(lettering);
    std::vector<Image> lines;
    for (const auto part : std::views::split(lettering.text, '\n')) {
        Lettering line = lettering;
        line.text.assign(part.begin(), part.end());
        lines.push_back(decoratedLine(line));
    }
    // Splitting an empty text gives no parts at all, and `front` below needs one.
    if (lines.empty()) return Image({1, 1});
    const double pitch = std::round(lettering.size * 0.94);
    Size size{0, (lines.front().h + lines.back().h) / 2.0 + pitch * (lines.size() - 1.0)};
    for (const Image& line : lines) size.w = std::max(size.w, line.size().w);
    return painted(size, [&](Pen& pen) {
        for (size_t i = 0; i < lines.size(); ++i)
            pen.draw(lines[i], Placement{{size.w / 2, lines[0].h / 2.0 + pitch * i}});
    });
}

Image fitted(Rect area, Lettering lettering) {
    const bool wraps = lettering.look == Lettering::Look::Plain;
    // `glyphs` adds a margin of one pixel on both sides, so text wrapped to this width still fits.
    if (wraps) lettering.wrapWidth = area.w - 2;
    Image image = render(lettering);
    while ((image.w > area.w + 1 || image.h > area.h + 1) && lettering.size > kSmallestText) {
        const double share = std::min(area.w / image.w, area.h / image.h);
        // Wrapped text breaks anew at each size, so its share says little and it goes down in
        // small steps. Other looks jump: twice too wide halves the size. The 0.97 makes sure that
        // each round shrinks noticeably.
        lettering.size = std::max(kSmallestText, lettering.size * (wraps ? 0.93 : std::min(share, 0.97)));
        image = render(lettering);
    }
    return image;
}

void drawText(Pen& pen, Rect area, Lettering lettering) {
    const Image image = fitted(area, lettering);
    Point centre = area.centre();
    if (lettering.align == "left") centre.x = area.x + image.w / 2.0;
    if (lettering.align == "right") centre.x = area.right() - image.w / 2.0;
    pen.draw(image, Placement{centre});
}

void drawTitle(Pen& pen, Rect area, const std::string& text, const Tone& fill, const std::string& font) {
    // Only a first guess, but also a ceiling, as `fitted` never enlarges. Eight bytes in an area
    // of 220 x 80 start at 2.2 * 220 / 8 = 60.5. The 1 guards against an empty first line.
    const double size =
        std::min(area.h, 2.2 * area.w / std::max<double>(1, text.substr(0, text.find('\n')).size()));
    drawText(pen, area, {text, size, Lettering::Look::Title, fill, fill.deep(), font});
}

void drawCaption(Pen& pen, Rect area, const std::string& text, Color edge) {
    drawText(pen, area, {text, area.h, Lettering::Look::Outlined, standardPalette().at("white"), edge});
}

Lettering plainLettering(const std::string& text, double size, Color color) {
    return {text, size, Lettering::Look::Plain, {color, color, color}, kBlack, "round"};
}

// `size` is the largest that the text may have; a small area shrinks it.
void drawPlain(Pen& pen, Rect area, const std::string& text, double size, Color color) {
    drawText(pen, area, plainLettering(text, size, color));
}

}  // namespace artgen
