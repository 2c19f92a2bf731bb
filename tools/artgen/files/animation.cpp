// Each layer of a recipe becomes a node with a picture of its own, and its `fx` becomes that node's keys. The
// sprites' pictures share one texture, so that an animation costs one draw call where its order allows; the
// symbols of one picture in a folder share one too, so that the reels cost few.
#include <ranges>
#include <set>

#include "artgen/files/makers.h"
#include "artgen/files/storage.h"
#include "artgen/kinds/motion.h"
#include "artgen/kinds/picture.h"
#include "artgen/sheet/json.h"
#include "artgen/sheet/pattern.h"

namespace artgen {
namespace {

// Added to the timelines when the first layer does not list it, so each animation made here has
// it.
constexpr auto kDefaultTimeline = "Default Timeline";
constexpr double kKeysPerSecond = 20;
// Symbols of one picture in the same folder all arrive at this name, which is how they come to
// share a sheet.
constexpr auto kSymbolSheet = "symbols.layers.plist";

std::string jsonColor(Color c) {
    return jsonNumbers({std::round(c.r * 255), std::round(c.g * 255), std::round(c.b * 255)});
}

// Builds the file for one recipe. The constructor settles the timing and where pictures go; `make`
// then walks the layers, and `node` collects pictures in `m_files` and `m_frames` along the way.
// The sheet, the entry and the shared frames are held by reference and must outlive it. The recipe
// needs at least one layer, as the first one carries the settings for the whole animation.
class Animator {
public:
    Animator(const Sheet& sheet, const Entry& entry, SharedFrames& shared)
        : m_sheet(sheet), m_entry(entry), m_shared(shared), m_first(entry.recipe[0]) {
        // `emplace` leaves an `fx` that the recipe gives as it is; the same holds for the other
        // defaults set this way.
        if (m_first.kind == "symbol") m_first.options.emplace("fx", "win");
        m_size = sizeOf({sheet, m_first}, {});
        m_seconds = m_first.value("time", m_first.kind == "symbol" ? 0.8 : 1.6);
        if (m_seconds <= 0) throw Error("time must be positive");
        // A timeline may run for its own time: `timelines=Walk:2,Left`.
        for (const std::string& listed : m_first.list("timelines")) {
            // In `Walk:2,Left`, Walk gets 2 seconds of its own, while Left has no colon and runs
            // for `m_seconds`.
            const size_t colon = listed.find(':');
            m_timelines.push_back(listed.substr(0, colon));
            if (colon == listed.npos) continue;
            const double seconds = within("timelines", [&] { return parseNumber(listed.substr(colon + 1)); });
            if (seconds <= 0) throw Error("time must be positive");
            m_own[m_timelines.back()] = seconds;
        }
        // Goes to the end, so that a timeline listed first stays at index 0, the one that `make`
        // plays by itself.
        if (!std::ranges::count(m_timelines, kDefaultTimeline)) m_timelines.push_back(kDefaultTimeline);
        int pictures = 0;
        for (const Layer& layer : entry.recipe) pictures += picturesOf(layer);
        // A single picture stays a file of its own unless it is shared; a sheet pays only from two
        // on.
        m_packs = pictures > 1;
        // A symbol of one picture stands beside others of its kind on the reels: they share a sheet. In a
        // folder whose pictures share one, so do the sprites' pictures.
        const std::string folder = entry.path.substr(0, entry.path.rfind('/') + 1);
        m_onFolderSheet = entry.onSheet;
        m_shares = (pictures == 1 && m_first.kind == "symbol") || (m_onFolderSheet && pictures > 0);
        // For `a/b.json` this is the folder's sheet in `a/`, or `a/symbols.layers.plist`, or else
        // `a/b.layers.plist`. All of them lie beside the animation, so `node` can name the sheet
        // by its file name alone.
        m_layers = m_onFolderSheet ? std::filesystem::path(folder + kFolderSheet)
                   : m_shares      ? std::filesystem::path(entry.path).replace_filename(kSymbolSheet)
                                   : std::filesystem::path(entry.path).replace_extension(".layers.plist");
    }

    Files make() {
        std::vector<std::string> timelines;
        for (const std::string& name : m_timelines) {
            // A bare `loop` holds for all timelines, `loop=Walk` only for those it lists.
            const bool loops = m_first.has("loop") && (m_first.word("loop").empty() ||
                                                       std::ranges::count(m_first.list("loop"), name));
            JsonMembers timeline{{"name", jsonText(name)},
                                 {"duration", jsonNumber(m_own.contains(name) ? m_own.at(name) : m_seconds)},
                                 {"loop", loops ? "true" : "false"}};
            // The timeline that the others lead to must not lead to itself.
            if (m_first.has("next") && name != m_first.word("next"))
                timeline["next"] = jsonText(m_first.word("next"));
            timelines.push_back(jsonObject(timeline));
        }
        // `root` has to run before the frames are handed on below, because it is what fills
        // `m_frames` and `m_files`.
        JsonMembers file{{"timelines", jsonList(timelines)}, {"fixedScale", "true"}, {"root", root()}};
        if (m_first.kind != "symbol" && !m_first.has("still")) file["autoplay"] = jsonText(m_timelines[0]);
        m_files[m_entry.path] = jsonObject(file);
        // Frames that are there already stay. That loses nothing, as a name comes from the
        // picture's content. The shared sheet itself is not among the files returned.
        if (m_shares) {
            m_shared[m_layers].merge(m_frames);
        } else if (!m_frames.empty()) {
            const Frames frames(m_frames.begin(), m_frames.end());
            m_files.merge(packFrames(frames, m_layers,
                                     std::filesystem::path(m_layers).replace_extension(".png"), true));
        }
        return m_files;
    }

private:
    // Whether the layer becomes a painted sprite that can go on a sheet. Particles and live
    // buttons have pictures too, but name them as separate files, so they do not count.
    static bool isSprite(const Layer& layer) {
        return !isParticles(layer) && !layer.has("live") && !isHolder(layer) && layer.kind != "image" &&
               layer.kind != "menu";
    }
    // An empty node of its box, which shows what lies on it; a clip only inside the box.
    static bool isHolder(const Layer& layer) { return layer.kind == "blank" || layer.kind == "clip"; }
    // That the generator paints for it and for the layers on it.
    static int picturesOf(const Layer& layer, bool isItem = false) {
        // A painted menu item needs three pictures: normal, selected and disabled. A menu with two
        // such items counts six, though the menu itself counts none.
        int count = isSprite(layer) ? (isItem ? 3 : 1) : 0;
        for (const Layer& child : layer.nested) count += picturesOf(child, layer.kind == "menu");
        return count;
    }
    static bool isParticles(const Layer& layer) {
        return layer.kind == "fountain" || layer.kind == "rain" || layer.kind == "explosion";
    }

    // Tagged layers are the root's own children, where the game looks for them, and so are those with a z
    // order, which orders siblings. The others share a holder, which the first layer's `fx` moves.
    std::string root() {
        // With `corner` the root's origin is its lower left corner and the drawing's middle lies
        // half the size away; otherwise the origin is the middle.
        const Point middle = m_first.has("corner") ? Point{m_size.w / 2, m_size.h / 2} : Point{};
        // The first layer is split in two: `base` keeps its picture, while the holder takes what
        // moves or marks it. Were these options left here, scale and motion would apply twice,
        // once in the holder and once in the picture.
        Layer base = m_first;
        for (const char* option : {"fx", "scale", "rot", "alpha", "tag", "name", "z"})
            base.options.erase(option);
        base.position.reset();
        base.nested.clear();
        base.keys.clear();
        // Slot 0 is kept for the holder, which can be written only when `held` is complete.
        std::vector<std::string> held, children(1);
        if (base.kind != "blank") held.push_back(node(base, m_size, {}));
        std::vector<Layer> layers(m_entry.recipe.begin() + 1, m_entry.recipe.end());
        // Layers nested in the first one are treated like those that follow it, and come before
        // them.
        layers.insert(layers.begin(), m_first.nested.begin(), m_first.nested.end());
        for (const Layer& layer : layers) {
            const bool tagged = layer.has("tag") || layer.has("name") || layer.has("z");
            const Point at = centreOf({m_sheet, layer}, m_size);
            // Tagged layers do not lie in the holder, so they need the offset that the holder has
            // from the root.
            const Point from = tagged ? middle : Point{};
            (tagged ? children : held)
                .push_back(node(layer, sizeOf({m_sheet, layer}, m_size),
                                {from.x + at.x - m_size.w / 2, from.y + m_size.h / 2 - at.y}));
        }
        // Layers are placed from the top left with y downwards, nodes with y upwards. In a drawing
        // of 200 x 100, a layer centred on (150, 20) goes to (50, 30) in the holder; a tagged one
        // under `corner` goes to (150, 80) in the root.
        JsonMembers holder{{"type", jsonText("node")}, {"cascade", "true"}, {"children", jsonList(held)}};
        Layer moving = m_first;
        moving.options.erase("z");
        moving.options.erase("off");
        // The scale, motion, tag and written keys that `base` gave up take effect here.
        place(holder, moving, m_size, middle);
        children[0] = jsonObject(holder);
        JsonMembers result{{"type", jsonText("node")}, {"children", jsonList(children)}};
        if (m_first.has("corner")) result["size"] = jsonNumbers({m_size.w, m_size.h});
        return jsonObject(result);
    }

    // `at` is the centre in the parent's coordinates, y upwards. The layer is taken by value
    // because defaults are added to it. Being an item is asked first, since an item may be of kind
    // "image" and must still become a menu item.
    std::string node(Layer layer, Size size, Point at, bool isItem = false) {
        JsonMembers members;
        if (isItem) {
            members = item(layer, size);
        } else if (layer.kind == "image") {
            members = {{"type", jsonText("sprite")}};
            if (layer.has("frame")) {
                members["sheet"] = jsonText(beside(layer.text()));
                members["frame"] = jsonText(layer.word("frame"));
            } else {
                members["image"] = jsonText(beside(layer.text()));
            }
        } else if (layer.kind == "menu") {
            members = {{"type", jsonText("menu")}, {"size", jsonNumbers({size.w, size.h})}};
            // A menu is placed by its lower left corner, not by its middle.
            at = {at.x - size.w / 2, at.y - size.h / 2};
        } else if (isParticles(layer)) {
            // Also moves `at`, to the edge from which the pieces come.
            members = particles(layer, size, at);
        } else if (layer.has("live") && layer.kind != "button") {
            // Live text is written as text with a font, not painted. A live button falls through
            // to the last branch, as its face is still a picture.
            members = {{"type", jsonText("label")},
                       {"text", jsonText(layer.text())},
                       {"font", jsonText("font/Arial Rounded MT Bold.ttf")},
                       {"fontSize", jsonNumber(layer.number.value_or(24))},
                       {"color", jsonColor(layer.tone(0) ? layer.tones[0].base : kWhite)}};
            label(members, layer, size);
        } else if (isHolder(layer)) {
            // A holder, placed by its middle like a picture, whose children lie on it from its corner.
            members = {{"type", jsonText(layer.kind == "clip" ? "clip" : "node")},
                       {"size", jsonNumbers({size.w, size.h})},
                       {"anchor", "[0.5,0.5]"}};
        } else {
            // These kinds move without being asked. Rays spin by default only when their box is
            // square.
            if (layer.kind == "rays" && size.w == size.h) layer.options.emplace("fx", "spin");
            if (layer.kind == "sparkles" || layer.kind == "lights") layer.options.emplace("fx", "blink");
            if (layer.has("live")) {
                // A button names an image file even when the other pictures are packed.
                members = {{"type", jsonText("button")}, {"image", picture(layer, size)}};
            } else if (m_packs || m_shares) {
                members = {{"type", jsonText("sprite")},
                           {"sheet", jsonText(m_layers.filename())},
                           {"frame", framed(layer, size)}};
            } else {
                members = {{"type", jsonText("sprite")}, {"image", picture(layer, size)}};
            }
            if (layer.has("add")) members["blend"] = jsonText("add");
        }
        if (layer.has("off")) {
            if (layer.kind != "menu" && !isItem) throw Error("only a menu or its item can be off");
            members["enabled"] = "false";
        }
        if (!layer.nested.empty()) {
            std::vector<std::string> children;
            for (const Layer& child : layer.nested) {
                const Point centre = centreOf({m_sheet, child}, size);
                // Children count from the parent's lower left corner, unlike in `root`, where they
                // count from the middle: a centre 20 below the top of a box 100 high gets y = 80.
                children.push_back(node(child, sizeOf({m_sheet, child}, size), {centre.x, size.h - centre.y},
                                        layer.kind == "menu"));
            }
            members["children"] = jsonList(children);
        }
        // Comes after the branches above, since they may have moved `at` or added an `fx`.
        place(members, layer, size, at);
        return jsonObject(members);
    }

    // A menu item shows one of three looks: pictures of the package, or drawn from its line, pressed dimmer
    // and disabled gray unless they are drawn apart.
    JsonMembers item(const Layer& layer, Size size) {
        if (isParticles(layer) || layer.has("live") || isHolder(layer) || layer.kind == "menu")
            throw Error("a menu item is a picture");
        JsonMembers members{{"type", jsonText("menuitem")}};
        if (layer.kind == "image") {
            const bool framed = layer.has("frame");
            if (framed) members["sheet"] = jsonText(beside(layer.text()));
            // An empty name writes no key, so a look that the recipe leaves out is left out of the
            // file too. With `frame` the names are frames in a sheet, otherwise paths.
            const auto look = [&](const char* key, const char* frameKey, const std::string& name) {
                if (!name.empty()) members[framed ? frameKey : key] = jsonText(framed ? name : beside(name));
            };
            look("image", "frame", framed ? layer.word("frame") : layer.text());
            look("selected", "selectedFrame", layer.word("selected"));
            look("disabled", "disabledFrame", layer.word("disabled"));
            return members;
        }
        // The order is normal, selected, disabled, and the loop below counts on it: `looks[0]`
        // belongs to the selected picture and `looks[1]` to the disabled one.
        const auto keys = m_packs ? std::array{"frame", "selectedFrame", "disabledFrame"}
                                  : std::array{"image", "selected", "disabled"};
        if (m_packs) members["sheet"] = jsonText(m_layers.filename());
        Layer normal = layer;
        // `node` turns nested layers into child nodes of the item, so they must not be painted
        // into its looks as well.
        normal.nested.clear();
        for (size_t i = 0; i < keys.size(); ++i) {
            // A look without a kind counts as not given, which lets a line give the disabled look
            // alone; the pressed one is then the normal one dimmed.
            const bool apart = i > 0 && i - 1 < layer.looks.size() && !layer.looks[i - 1].kind.empty();
            Layer look = apart ? layer.looks[i - 1] : normal;
            if (!apart && i > 0) look.options.emplace(i == 1 ? "dim" : "gray", "");
            members[keys[i]] = m_packs ? framed(look, size) : picture(look, size);
        }
        return members;
    }

    // A label keeps to the box that its line gives and is outlined in its second colour when asked.
    static void label(JsonMembers& members, const Layer& layer, Size size) {
        // Only a size that the line itself gives is written, not one worked out for the layer.
        if (layer.size) members["size"] = jsonNumbers({size.w, size.h});
        if (layer.has("align")) members["align"] = jsonText(layer.word("align"));
        if (layer.has("outline")) {
            const Color rim = layer.tone(1) ? layer.tones[1].base : kBlack;
            // The thickness comes first and is 1 when `outline` has no value; without a second
            // tone the colour is black.
            members["outline"] = jsonList({jsonNumber(layer.value("outline", 1)), jsonColor(rim)});
        }
    }

    // A path of the package as the animation file names it.
    std::string beside(const std::string& path) const {
        // A leading slash marks a path from the package's root, which is written without it.
        // Others are made relative to the animation's folder: `ui/coin.png` seen from `ui/shop/`
        // becomes `../coin.png`.
        if (path.starts_with('/')) return path.substr(1);
        return std::filesystem::path(path).lexically_relative(
            std::filesystem::path(m_entry.path).parent_path());
    }

    // Named after its content, so that the animations of a folder share what they have in common.
    std::string picture(const Layer& layer, Size size) {
        const Image image = paint(layer, size);
        // The same bytes give the same name, so a picture used twice is stored once.
        const std::string bytes = encodePng(image), name = "layer_" + digest(bytes).substr(0, 12) + ".png";
        const std::string path = std::filesystem::path(m_entry.path).replace_filename(name);
        m_files[path] = bytes;
        // The comparison counts as 1 or 0 and so drops a leading slash, if there is one. The
        // picture then stands both in its own file and among the folder's frames.
        if (m_onFolderSheet) m_shared[m_layers][path.substr(path.starts_with('/'))] = image;
        return jsonText(name);
    }

    // A frame of the animation's own sheet.
    std::string framed(const Layer& layer, Size size) {
        Image image = paint(layer, size);
        const std::string name = "layer_" + digest(encodePng(image)).substr(0, 12) + ".png";
        // `emplace` keeps the first of two equal pictures, so repeated layers share a frame.
        m_frames.emplace(name, std::move(image));
        return jsonText(name);
    }

    Image paint(const Layer& layer, Size size) const {
        Image image = paintLayer({m_sheet, layer}, size);
        // Filters work on the finished picture, so they must come after painting.
        applyFilters(image, layer);
        return image;
    }

    // One emitter for all three kinds: a fountain rises and falls back, rain falls, and an
    // explosion flies apart without gravity. `at` is changed for the caller, which places the node
    // with it.
    JsonMembers particles(const Layer& layer, Size size, Point& at) {
        constexpr double kLife = 1.1;
        // A sixth or so of the shorter side, within limits: a box of 100 gives pieces of 17
        // pixels, one of 400 gives 52 rather than 68.
        const double side = std::clamp(size.least() * 0.17, 12.0, 52.0), count = layer.count("count", 30);
        const bool rises = layer.kind == "fountain", falls = layer.kind == "rain";
        // Rain starts at the top edge (+1), a fountain at the bottom edge (-1), an explosion in
        // the middle (0).
        at.y += size.h / 2 * (falls - rises);
        const Layer piece{.kind = "icon",
                          .glyphs = {layer.glyphs.empty() ? "coin" : layer.glyphs[0]},
                          .tones = layer.tones};
        // Rain covers half the height by its speed and half by its gravity, so a piece crosses the
        // box exactly once in its life.
        const double speed = rises   ? 3.4 * size.h / kLife
                             : falls ? 0.5 * size.h / kLife
                                     : 0.3 * (size.w + size.h) / kLife;
        // This gravity stops a fountain's piece after half its life and brings it back down by the
        // end. Straight up it climbs speed * life / 4, which is 0.85 of the box's height.
        const double gravity = rises ? -2 * speed / kLife : falls ? -size.h / kLife / kLife : 0;
        // Stops one life before the end, so that the last pieces can finish: 1.6 seconds leave 0.5
        // for emitting. An explosion throws everything out almost at once.
        const double emits = rises || falls ? std::max(0.3, m_seconds - kLife) : 0.12;
        // The rate spreads `count` over the emitting time, but over no more than one life: 30
        // pieces in 0.5 seconds make 60 a second. With `loop` the duration is -1 instead of a
        // time.
        return {{"type", jsonText("particles")},
                {"image", picture(piece, {64, 64})},
                {"blend", jsonText("normal")},
                {"count", jsonNumber(count)},
                {"rate", jsonNumber(count / std::min(emits, kLife))},
                {"duration", jsonNumber(m_first.has("loop") ? -1 : emits)},
                {"gravity", jsonNumbers({0, gravity})},
                {"spread", jsonNumbers({falls ? size.w / 2 : 0, 0})},
                {"life", jsonNumbers({kLife, 0.15})},
                {"speed", jsonNumbers({speed, speed * 0.2})},
                {"angle", jsonNumbers({falls ? -90.0 : 90, rises   ? std::min(35.0, 9 * size.w / size.h)
                                                           : falls ? 5
                                                                   : 180})},
                {"startSize", jsonNumbers({side, side / 4})},
                {"endSize", jsonNumbers({side, side / 4})},
                {"spin", jsonNumbers({0, 240})},
                {"startColor", "[255,255,255,255]"},
                {"endColor", "[255,255,255,150]"}};
    }

    // Writes the resting state of a node and then its tracks. The motion is sampled at even steps,
    // and only properties that leave their resting value get keys, which keeps still nodes small.
    // `at` is the resting position; a motion's shift is a share of `size`.
    void place(JsonMembers& node, const Layer& layer, Size size, Point at) const {
        const Motion& motion = findMotion(layer.word("fx", "none"));
        const double scale = layer.value("scale", 1);
        const auto properties = [&](const Pose& pose) {
            return JsonMembers{
                {"position", jsonNumbers({at.x + pose.shift.x * size.w, at.y + pose.shift.y * size.h})},
                {"scale",
                 jsonNumbers({pose.scale.x * scale * (layer.has("flip") ? -1 : 1), pose.scale.y * scale})},
                {"rotation", jsonNumber(pose.degrees + layer.value("rot", 0))},
                // A node cannot be brightened, so a flash shows as a flicker.
                {"opacity", jsonNumber(std::round(255 * pose.opacity * (1 - pose.flash * 0.4) *
                                                  layer.value("alpha", 1)))}};
        };
        const JsonMembers atRest = properties({});
        // `insert` does not replace members that are already set.
        node.insert(atRest.begin(), atRest.end());
        if (layer.has("tag")) node["tag"] = jsonNumber(layer.value("tag", 0));
        if (layer.has("z")) node["z"] = jsonNumber(layer.value("z", 0));
        if (layer.has("name")) node["name"] = jsonText(layer.word("name"));
        // A node with `on` starts hidden, and the `visible` key further down shows it in the
        // timelines that it names.
        if (layer.has("on") || layer.has("hidden")) node["visible"] = "false";

        // A loop must end where it began, so it runs a whole number of rounds.
        double rounds = motion.period > 0 ? m_seconds / motion.period : 1;
        // With 1.6 seconds and a period of 0.5, 3.2 rounds become 3. A period of 4 gives 0.4,
        // which a loop raises to one full round, while without a loop the motion stays cut short.
        if (rounds > 0.5 || m_first.has("loop")) rounds = std::max(1.0, std::round(rounds));
        // 1.6 seconds make 32 steps and 33 keys, as both ends get one. The time is positive, so
        // there is at least one step to divide by.
        const int steps = static_cast<int>(std::ceil(m_seconds * kKeysPerSecond));
        std::map<std::string, std::vector<std::string>> keys;
        std::set<std::string> moving;
        for (int step = 0; step <= steps; ++step) {
            for (const auto& [property, value] : properties(motion.at(rounds * step / steps))) {
                keys[property].push_back(jsonList({jsonNumber(m_seconds * step / steps), value}));
                // Values are compared as written, so a change too small to show in the file does
                // not count as movement.
                if (value != atRest.at(property)) moving.insert(property);
            }
        }
        JsonMembers track;
        std::map<std::string, JsonMembers> tracks;
        for (const std::string& property : moving) track[property] = jsonList(keys[property]);
        if (layer.has("on")) track["visible"] = "[[0,true]]";
        const auto listed = [&](const std::string& name) {
            if (!std::ranges::count(m_timelines, name))
                throw Error("the first layer lists no timeline " + inQuotes(name));
        };
        // With `on`, motion is limited to the timelines named there; otherwise each timeline gets
        // the same track.
        for (const std::string& name : layer.has("on") ? layer.list("on") : m_timelines) {
            listed(name);
            if (!track.empty()) tracks[name] = track;
        }
        // Keys written out replace what fx= makes of the same property.
        if (!layer.keys.empty()) {
            // Replaces property by property: written keys for the position leave the opacity from
            // `fx` alone. They may also name a timeline that `on` leaves out, but not one that the
            // first layer does not list.
            const auto given = parseJson(layer.keys);
            for (const auto& [timeline, properties] : membersOf(given)) {
                listed(timeline.GetString());
                for (const auto& [property, list] : membersOf(properties))
                    tracks[timeline.GetString()][property.GetString()] = toJson(list);
            }
        }
        JsonMembers written;
        for (const auto& [name, members] : tracks) written[name] = jsonObject(members);
        if (!written.empty()) node["tracks"] = jsonObject(written);
    }

    const Sheet& m_sheet;
    const Entry& m_entry;
    SharedFrames& m_shared;
    bool m_packs;
    bool m_shares;
    bool m_onFolderSheet;
    std::filesystem::path m_layers;  // the sheet of the sprites' pictures
    // Ordered by name, so the frames reach the packer in the same order whatever the order of the
    // layers.
    std::map<std::string, Image> m_frames;
    // A copy, so that defaults can be added without changing the recipe.
    Layer m_first;
    Size m_size;
    double m_seconds;
    std::vector<std::string> m_timelines;
    std::map<std::string, double> m_own;  // timelines that do not run for `time=`
    Files m_files;
};

}  // namespace

// An entry that brings its own JSON is passed through unchanged and adds nothing to the shared
// frames.
Files makeAnimation(const Sheet& sheet, const Entry& entry, SharedFrames& shared) {
    return entry.json.empty() ? Animator(sheet, entry, shared).make() : Files{{entry.path, entry.json}};
}

}  // namespace artgen
