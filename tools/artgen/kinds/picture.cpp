/*
 * Turns the layers of a recipe into one image and holds the sizing rules they share.
 * Picture::frame leads: sizeOf and centreOf place a layer, paintLayer runs its kind's paint
 * function, and drawPosed adds filters and motion as it lands on the whole. The kinds use, group
 * and image call back into stillOf, Picture and sizeOf, so pictures nest, and the depth carried in
 * Brief stops endless use. The first layer is the ground: it fixes the picture's size, and its own
 * filters and motion wait until the whole is composed.
 */
#include "artgen/kinds/picture.h"

#include "artgen/kinds/motion.h"
#include "artgen/sheet/pattern.h"

namespace artgen {
namespace {

// stillOf refuses a brief deeper than this, so uses at depths 0 to 8 draw and the next one down
// throws.
constexpr int kDeepestUse = 8;
constexpr Size kUnbounded{2048, 2048};
// kindOf accepts these words on a layer of whatever kind, besides the kind's own. Whole words are
// compared, so "r" does not match inside "rim".
constexpr auto kLayerOptions =
    "fx scale rot alpha flip in gray dim lit tag name z on add live hidden off outline";
constexpr auto kFileOptions = "frames time timelines loop next corner still";

bool among(const std::string& words, const std::string& word) {
    return std::ranges::count(split(words, ' '), word) > 0;
}

Kind useKind() {
    return {
        .paint = [](Pen& pen, const Brief& b) { pen.drawInside(stillOf(b, b.layer.text()), pen.bounds()); },
        .measure = [](const Brief& b, Size) { return stillOf(b, b.layer.text()).size(); }};
}

Kind groupKind() {
    return {.paint =
                [](Pen& pen, const Brief& b) {
                    // The children become a Picture of their own, built afresh in the current
                    // phase, which is why the kind is marked as moving: a cached image would
                    // freeze them.
                    pen.draw(Picture(b.sheet, b.layer.children, b.depth, pen.bounds().size()).frame(b.phase));
                },
            .moves = true,
            .measure =
                [](const Brief& b, Size room) {
                    return sizeOf({b.sheet, b.layer.children.at(0), {}, b.depth}, room);
                }};
}

// A picture file of the package, which an animation shows as it stands.
Kind imageKind() {
    return {
        .paint = [](Pen&, const Brief&) { throw Error("only an animation file can show a picture file"); },
        .options = "frame selected disabled",
        .measure =
            [](const Brief& b, Size) {
                const std::string path = b.layer.text();
                const auto entry = std::ranges::find(b.sheet.entries, path, &Entry::path);
                if (entry == b.sheet.entries.end())
                    throw Error("the sheet draws no " + inQuotes(path) + ", so give its size");
                // A matching frame brings its own recipe, otherwise the entry's is used. That one
                // can be empty when the entry consists of frames, hence the check before recipe[0]
                // is read.
                const auto frame = std::ranges::find(entry->frames, b.layer.word("frame"), &Entry::path);
                const Recipe& recipe = frame == entry->frames.end() ? entry->recipe : frame->recipe;
                if (recipe.empty())
                    throw Error(inQuotes(path) + " has no frame " + inQuotes(b.layer.word("frame")));
                return sizeOf({b.sheet, recipe[0], {}, b.depth + 1}, {});
            }};
}

const Kind& kindOf(const Layer& layer) {
    static const Kinds kinds = [] {
        Kinds all{{"use", useKind()},
                  {"group", groupKind()},
                  {"image", imageKind()},
                  {"menu", {.paint = [](Pen&, const Brief&) {}, .sizing = Kind::Fill}}};
        // merge leaves names already in the table alone, so the four above win over a duplicate
        // from a family.
        for (auto family :
             {widgetKinds, letteringKinds, pieceKinds, effectKinds, machineKinds, payTableKinds, lobbyKinds})
            all.merge(family());
        return all;
    }();
    const Kind& kind = choose(kinds, layer.kind, "kind");
    for (const auto& [option, value] : layer.options)
        if (!among(kind.options, option) && !among(kLayerOptions, option) && !among(kFileOptions, option))
            throw Error(layer.kind + " does not know the word " + inQuotes(option) +
                        (*kind.options ? "; its own are: " : "") + kind.options);
    return kind;
}

void drawPosed(Pen& pen, Image image, const Layer& layer, Point centre, Phase phase) {
    applyFilters(image, layer);
    const Motion& motion = findMotion(layer.word("fx", "none"));
    // A motion with a period repeats, one without runs through once, and a phase that is not
    // moving gives the resting pose.
    const Pose pose = phase.moving() ? motion.at(motion.period > 0 ? phase.looping() : phase.once()) : Pose{};
    if (pose.flash > 0) brighten(image, 1 + pose.flash * 0.7);
    if (pose.sweep > 0 && pose.sweep < 1) {
        const Rect all = image.bounds();
        // The band's centre travels from -0.15 to 1.15 of the width; halfway, at 0.5, the light
        // spans 0.3 to 0.7.
        const double at = pose.sweep * 1.3 - 0.15;
        Pen(image).tint(
            Paint::linear(all.at(at - 0.2, 0.3), all.at(at + 0.2, 0.3 + 0.16 * all.least() / all.h),
                          {{0, kWhite.alpha(0)}, {0.5, kWhite.alpha(0.6)}, {1, kWhite.alpha(0)}}));
    }
    const double scale = layer.value("scale", 1);
    // Shifts are fractions of the image's own size. The y shift is subtracted because the centre
    // counts downwards while a pose counts upwards.
    pen.draw(image, Placement{{centre.x + pose.shift.x * image.w, centre.y - pose.shift.y * image.h},
                              {pose.scale.x * scale * (layer.has("flip") ? -1 : 1), pose.scale.y * scale},
                              (pose.degrees + layer.value("rot", 0)) * kTurn / 360,
                              pose.opacity * layer.value("alpha", 1)});
}

}  // namespace

std::string Brief::emblem(size_t index) const {
    const auto& glyphs = layer.glyphs.empty() ? sheet.theme.glyphs : layer.glyphs;
    return glyphs.empty() ? "star" : glyphs[index % glyphs.size()];
}

const Machine& Brief::machine() const {
    if (!sheet.machine) throw Error(layer.kind + " needs a sheet with \"reels\"");
    return *sheet.machine;
}

Size sizeOf(const Brief& b, std::optional<Size> room) {
    const Layer& layer = b.layer;
    const Kind& kind = kindOf(layer);
    // The first rule that applies wins, so an explicit size beats a machine box, a measurement or
    // a number. With none of these, an Inside kind in a room of 200 by 100 becomes 72 square.
    if (layer.size) return layer.size->of(room.value_or(kScreen));
    if (layer.has("in")) return b.machine().onScreen(layer.word("in")).size();
    if (*kind.box) return b.machine().onScreen(kind.box).size();
    if (kind.measure) return kind.measure(b, room.value_or(kUnbounded));
    if (layer.number) return {*layer.number, *layer.number};
    if (kind.sizing == Kind::Cell && b.sheet.machine) return b.sheet.machine->cell;
    if (kind.sizing == Kind::Fill && room) return *room;
    if (kind.sizing == Kind::Inside && room) return {room->least() * 0.72, room->least() * 0.72};
    return kind.size;
}

Point centreOf(const Brief& b, Size room) {
    if (!b.layer.position) return {room.w / 2, room.h / 2};
    const Size at = b.layer.position->of(room);
    // Recipes count y from the bottom: 10 in a room 100 high gives 90 here.
    return {at.w, room.h - at.h};
}

Image paintLayer(const Brief& b, Size size) {
    return painted(size, [&](Pen& pen) { kindOf(b.layer).paint(pen, b); });
}

void applyFilters(Image& image, const Layer& layer) {
    if (layer.has("gray")) desaturate(image);
    if (layer.has("dim")) brighten(image, 0.68);
    if (layer.has("lit")) brighten(image, 1.3);
}

Image stillOf(const Brief& b, const std::string& name) {
    if (b.depth > kDeepestUse) throw Error("a picture uses itself");
    const Entry* entry = b.sheet.findPicture(name);
    if (!entry) throw Error("this sheet has no picture named " + inQuotes(name));
    return Picture(b.sheet, entry->frames.empty() ? entry->recipe : entry->frames[0].recipe, b.depth + 1)
        .frame();
}

Picture::Picture(const Sheet& sheet, Recipe recipe, int depth, std::optional<Size> size)
    : m_sheet(sheet), m_recipe(std::move(recipe)), m_depth(depth), m_painted(m_recipe.size()) {
    // The recipe needs at least one layer, since the first fixes the size when the caller gives
    // none.
    m_size = size ? *size : sizeOf({sheet, m_recipe[0], {}, depth}, {});
}

Image Picture::frame(Phase phase) {
    Image whole = painted(m_size, [&](Pen& pen) {
        for (size_t i = 0; i < m_recipe.size(); ++i) {
            const Layer& layer = m_recipe[i];
            std::vector<Rect> columns;
            const Brief brief{m_sheet, layer, phase, m_depth, &columns};
            // Paint is kept between frames unless the kind moves; pose and filters come later, in
            // drawPosed, and need no repaint. A layer taken from the cache leaves columns empty,
            // so its rectangles are not added again.
            if (!m_painted[i] || kindOf(layer).moves)
                m_painted[i] = paintLayer(brief, i == 0 ? m_size : sizeOf(brief, m_size));
            const Rect place =
                i == 0 ? pen.bounds() : Rect::around(centreOf(brief, m_size), m_painted[i]->size());
            for (const Rect column : columns)
                m_columns.push_back(column.moved(place.x, place.y).flipped(m_size.h));
            if (i == 0)
                pen.draw(*m_painted[i]);
            else
                drawPosed(pen, *m_painted[i], layer, place.centre(), phase);
        }
    });
    // What the first layer says about movement and colour holds for the whole picture.
    return painted(m_size, [&](Pen& pen) {
        drawPosed(pen, std::move(whole), m_recipe[0], pen.bounds().centre(), phase);
    });
}

}  // namespace artgen
