/*
 * Turns the JSON text of an animation into an AnimationFile, a tree of recipes from which nodes
 * are later built and moved. AnimationFile::read parses the text, keeps the timelines and hands
 * the root object to a Reader, which walks down through the children. Names, numbers and paths are
 * converted during this walk, so a bad value throws while the file is being read and makes read
 * return null, not while an animation plays. The functions stored in the recipes hold copies of
 * what they need and so outlive both the JSON document and the Reader.
 */
#include "engine/detail/animation_file.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/bitmap_label.h"
#include "engine/clipping.h"
#include "engine/color_layer.h"
#include "engine/control_button.h"
#include "engine/files.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/sprite.h"

namespace engine::detail {
namespace {

using Json = rapidjson::Value;

// The root has depth 0, so 64 levels pass and a node at depth 64 is refused. This bounds the
// recursion of readNode.
constexpr int kMaxDepth = 64;

// Names match exactly, capitals included; one that is not in the table makes named throw.
const std::map<std::string, Ease> kEases{
    {"linear", Ease::Linear},   {"step", Ease::Step},           {"in", Ease::In},
    {"out", Ease::Out},         {"inOut", Ease::InOut},         {"sineIn", Ease::SineIn},
    {"sineOut", Ease::SineOut}, {"sineInOut", Ease::SineInOut}, {"backIn", Ease::BackIn},
    {"backOut", Ease::BackOut}, {"bounceOut", Ease::BounceOut}, {"elasticOut", Ease::ElasticOut}};
const std::map<std::string, HAlign> kAlignments{
    {"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}};
const std::map<std::string, BlendMode> kBlends{{"normal", BlendMode::Normal}, {"add", BlendMode::Add}};

// The std::runtime_error thrown here is what AnimationFile::read catches, so one failed condition
// anywhere gives up the whole file.
void require(bool condition, const std::string& complaint) {
    if (!condition) throw std::runtime_error(complaint);
}

template <class T>
T named(const std::map<std::string, T>& table, const std::string& name) {
    require(table.contains(name), "unknown name \"" + name + "\"");
    return table.at(name);
}

// Null stands for an absent key only. A key written with a JSON null is present, and then fails in
// the conversion by as.
const Json* member(const Json& object, const char* key) {
    require(object.IsObject(), "an object was expected");
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Callers pass as `atLeast` the number of entries they index without a further check. Entries
// beyond that are allowed.
Json::ConstArray list(const Json& json, unsigned atLeast = 0) {
    require(json.IsArray() && json.Size() >= atLeast, "a longer list was expected");
    return json.GetArray();
}

// Converts one JSON value or throws. The order of the branches matters: bool is an arithmetic type
// too, so it has to be caught before the branch for numbers. What is left at the end are types of
// two components, written as a pair or as a single number.
template <class T>
T as(const Json& json) {
    if constexpr (std::same_as<T, std::string>) {
        require(json.IsString(), "a text was expected");
        return json.GetString();
    } else if constexpr (std::same_as<T, bool>) {
        // A number will do for a flag, but it is cut to a whole one first, so 0.5 counts as false.
        return json.IsBool() ? json.GetBool() : as<int>(json) != 0;
    } else if constexpr (std::is_arithmetic_v<T>) {
        // The bound also keeps the cast to int defined, since a 32-bit int ends a little above
        // 2.1e9. Fractions are cut off towards zero.
        require(json.IsNumber() && std::abs(json.GetDouble()) < 1e9, "a number was expected");
        return static_cast<T>(json.GetDouble());
    } else if constexpr (std::same_as<T, Color>) {
        return as<Color4>(json).rgb();
    } else if constexpr (std::same_as<T, Color4>) {
        const auto rgb = list(json, 3);
        // A fourth entry is the alpha; [255, 0, 0] comes out opaque.
        return {as<int>(rgb[0]), as<int>(rgb[1]), as<int>(rgb[2]), rgb.Size() > 3 ? as<int>(rgb[3]) : 255};
    } else if (json.IsNumber()) {
        // A single number fills both components, so a scale of 2 becomes {2, 2}; for Varying the
        // second one is 0 instead.
        return {as<float>(json), std::same_as<T, Varying> ? 0 : as<float>(json)};
    } else {
        return {as<float>(list(json, 2)[0]), as<float>(json[1])};
    }
}

// The fallback is for an absent key only; a value of the wrong type still throws.
template <class T>
T get(const Json& object, const char* key, T fallback = {}) {
    const Json* value = member(object, key);
    return value ? as<T>(*value) : fallback;
}

template <class T>
struct Key {
    float seconds;
    T value;
    // Shapes the way from this key to the next, so that of the last key has no effect.
    Ease ease;
};

// Needs at least one key, and keys in time order; readProperty checks both before it stores them.
template <class T>
T valueAt(const std::vector<Key<T>>& keys, float seconds) {
    // Finds the first key later than `seconds`, so the one before it is the last key reached.
    // Where several keys share a time, the last of them counts from that moment on, which makes a
    // jump.
    const auto next = std::ranges::upper_bound(keys, seconds, {}, &Key<T>::seconds);
    // Before the first key its value already holds.
    if (next == keys.begin()) return next->value;
    const Key<T>& last = next[-1];
    // Only these types have values in between. Others, such as flags and texts, keep the last
    // value until the next key is reached.
    if constexpr (std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Color>) {
        if (next != keys.end()) {
            // With keys at 0 and 2 seconds, 0.5 gives the fraction 0.25. The divisor can't be
            // zero, because `last` is at or before `seconds` and `next` is strictly after it.
            return mix(last.value, next->value,
                       applyEase(last.ease, (seconds - last.seconds) / (next->seconds - last.seconds)));
        }
    }
    return last.value;
}

// Holds what is the same for the whole file: the folder it lies in and the options, with the scale
// already settled by AnimationFile::read.
class Reader {
public:
    Reader(const std::string& path, const AnimationOptions& options)
        : m_folder(std::filesystem::path(path).parent_path()), m_options(options) {}

    // Children keep the order of the file, and each is read one level deeper than its parent.
    NodeRecipe readNode(const Json& json, int depth = 0) const {
        require(depth < kMaxDepth, "nested too deeply");
        NodeRecipe recipe{.create = readMaker(json, depth == 0)};
        readSettings(json, recipe);
        readMovingProperties(json, recipe);
        if (const Json* children = member(json, "children")) {
            for (const Json& child : list(*children)) recipe.children.push_back(readNode(child, depth + 1));
        }
        return recipe;
    }

private:
    std::string locate(const std::string& path) const {
        // An empty path means no picture to the code that uses it. Joined to a folder, it would
        // name the folder itself.
        if (path.empty()) return path;
        // The root folder goes before the animation's own, and the first one that has the file
        // wins. From the folder "ui/menu", "../a.png" is looked up as "ui/a.png". When neither has
        // it, the path stays as written.
        for (const std::filesystem::path folder : {m_options.rootFolder, m_folder}) {
            const std::string candidate = (folder / path).lexically_normal();
            if (!folder.empty() && Files::instance().exists(candidate)) return candidate;
        }
        return path;
    }

    std::string pathAt(const Json& json, const char* key) const {
        return locate(get<std::string>(json, key));
    }

    // Picks by type the function that makes the node. The shared values are read before the type
    // is looked at, so an unknown blend name is refused even on a type that doesn't use it.
    std::function<Ref<Node>()> readMaker(const Json& json, bool isRoot) const {
        const auto type = get<std::string>(json, "type", "node");
        const auto text = get<std::string>(json, "text");
        const std::string image = pathAt(json, "image");
        const std::string font = pathAt(json, "font");
        const BlendMode blend = named(kBlends, get<std::string>(json, "blend", "normal"));

        // An empty function asks for a plain node. A layer gets that too when it is the root; only
        // deeper ones are made as a Layer.
        if (type == "node" || (type == "layer" && isRoot)) return {};
        if (type == "layer") return [] { return Layer::create(); };
        if (type == "color") return [] { return ColorLayer::create(kWhite); };
        if (type == "clip") return [] { return ClipRectNode::create(); };
        if (type == "nineslice") return [=] { return NineSlice::create(image); };
        if (type == "bitmaplabel") return [=] { return BitmapLabel::create(text, font); };
        // The picture isn't passed on here: readMovingProperties sets it, since timelines can
        // change it.
        if (type == "sprite") return spriteMaker(json, blend);
        if (type == "menu") {
            return [enabled = get(json, "enabled", true)] {
                Ref<Menu> menu = Menu::create();
                menu->setEnabled(enabled);
                return menu;
            };
        }
        if (type == "menuitem") return menuItemMaker(json);
        if (type == "label") return labelMaker(json, text, font);
        if (type == "particles") {
            return [image, config = readParticles(json, blend)] {
                return ParticleSystem::create(image, config);
            };
        }
        if (type == "animation") {
            // These options carry the scale settled for this file, so under a file with a fixed
            // scale the nested animation is created with a scale of 1.
            return [file = pathAt(json, "file"), options = m_options] {
                return Animation::create(file, options);
            };
        }
        // Button is the last type left, so anything else is an error.
        require(type == "button", "unknown node type \"" + type + "\"");
        return [image, pressed = pathAt(json, "pressed"), disabled = pathAt(json, "disabled")] {
            Ref<ControlButton> button = ControlButton::create(image, pressed);
            button->setBackground(ControlState::Disabled, disabled);
            return button;
        };
    }

    // Normal, selected and disabled looks, as pictures or as frames of one sheet.
    std::function<Ref<Node>()> menuItemMaker(const Json& json) const {
        // Without a sheet the looks are paths and go through locate; with one they are names of
        // frames, which are taken as written.
        const std::string sheet = pathAt(json, "sheet");
        const std::array<std::string, 3> looks =
            sheet.empty()
                ? std::array{pathAt(json, "image"), pathAt(json, "selected"), pathAt(json, "disabled")}
                : std::array{get<std::string>(json, "frame"), get<std::string>(json, "selectedFrame"),
                             get<std::string>(json, "disabledFrame")};
        require(!looks[0].empty(), "a menu item needs its normal look");
        return [sheet, looks, enabled = get(json, "enabled", true)] {
            const auto look = [&sheet](const std::string& name) -> Ref<Node> {
                // Only the normal look is required, so the other two may end up as null nodes.
                if (name.empty()) return {};
                return sheet.empty() ? Sprite::create(name) : Sprite::createWithFrame(sheet, name);
            };
            Ref<MenuItemSprite> item =
                MenuItemSprite::createWithNodes(look(looks[0]), look(looks[1]), look(looks[2]), {});
            item->setEnabled(enabled);
            return item;
        };
    }

    // Flip is a pair for the two axes, so [1, 0] flips along x alone; without it neither is
    // flipped.
    static std::function<Ref<Node>()> spriteMaker(const Json& json, BlendMode blend) {
        const Json* flip = member(json, "flip");
        return [blend, flipX = flip && as<bool>(list(*flip, 2)[0]),
                flipY = flip && as<bool>(list(*flip, 2)[1])] {
            Ref<Sprite> sprite = Sprite::create();
            sprite->setBlendMode(blend);
            sprite->setFlipX(flipX);
            sprite->setFlipY(flipY);
            return sprite;
        };
    }

    // The outline is a pair of width and colour, such as [2, [0, 0, 0]], and without it the width
    // is 0. The scale is applied to the box here, while the font size and the outline width are
    // passed on as written.
    std::function<Ref<Node>()> labelMaker(const Json& json, const std::string& text,
                                          const std::string& font) const {
        const Json* outline = member(json, "outline");
        return [text, font, size = get(json, "fontSize", 24.0f),
                box = get<Size>(json, "size") * m_options.resolutionScale,
                align = named(kAlignments, get<std::string>(json, "align", "center")),
                width = outline ? as<float>(list(*outline, 2)[0]) : 0,
                color = outline ? as<Color4>(list(*outline, 2)[1]) : Color4{}] {
            Ref<Label> label = Label::create(text, font, size, box, align, VAlign::Center);
            label->setOutline(width, color);
            return label;
        };
    }

    static ParticleConfig readParticles(const Json& json, BlendMode blend) {
        ParticleConfig config{.blend = blend};
        // The value already in the field gives both the type to read and the fallback, so an
        // absent key keeps the default of ParticleConfig.
        const auto read = [&json](const char* key, auto& field) { field = get(json, key, field); };
        read("count", config.count);
        read("rate", config.rate);
        read("duration", config.duration);
        read("gravity", config.gravity);
        read("spread", config.spread);
        read("life", config.life);
        read("speed", config.speed);
        read("angle", config.angle);
        read("startSize", config.startSize);
        read("endSize", config.endSize);
        read("spin", config.endSpin);
        read("startColor", config.startColor);
        read("endColor", config.endColor);
        return config;
    }

    void readSettings(const Json& json, NodeRecipe& recipe) const {
        // The unnamed argument serves only to give the type. An absent key adds no setting, so the
        // node keeps whatever its maker gave it. std::invoke lets `write` be a member function or
        // a lambda.
        const auto setting = [&]<class T>(const char* key, T, auto write) {
            if (const Json* value = member(json, key)) {
                recipe.settings.push_back(
                    [write, value = as<T>(*value)](Node& node) { std::invoke(write, node, value); });
            }
        };
        setting("tag", 0, &Node::setTag);
        setting("name", std::string(), &Node::setName);
        setting("z", 0, &Node::setZOrder);
        setting("size", Size{}, [scale = m_options.resolutionScale](Node& node, Size size) {
            node.setContentSize(size * scale);
        });
        // Giving an anchor also turns off placing by the corner; a node without this key keeps its
        // own way of being placed.
        setting("anchor", Vec2{}, [](Node& node, Vec2 anchor) {
            node.setAnchorPoint(anchor);
            node.setPlacedByCorner(false);
        });
        setting("cascade", false, [](Node& node, bool cascade) {
            node.setCascadeColor(cascade);
            node.setCascadeOpacity(cascade);
        });
    }

    // Each property here can have a value of its own and tracks in timelines. The standard value
    // passed along is what a track restores when the node states none.
    void readMovingProperties(const Json& json, NodeRecipe& recipe) const {
        const float zoom = m_options.resolutionScale;
        // Values stay in the units of the file and are scaled only when written, so at a scale of
        // 2 both an own value and a key of [10, 5] put the node at (20, 10).
        readProperty(json, recipe, "position", Vec2{},
                     [zoom](Node& node, Vec2 p) { node.setPosition(p * zoom); });
        readProperty(json, recipe, "scale", Vec2{1, 1},
                     [](Node& node, Vec2 scale) { node.setScale(scale.x, scale.y); });
        readProperty(json, recipe, "rotation", 0.0f, &Node::setRotation);
        // Read as a float so that it can be blended between keys, and rounded only when written:
        // 127.6 becomes 128.
        readProperty(json, recipe, "opacity", 255.0f,
                     [](Node& node, float opacity) { node.setOpacity(std::lround(opacity)); });
        readProperty(json, recipe, "color", kWhite, &Node::setColor);
        readProperty(json, recipe, "visible", true, &Node::setVisible);
        // The writers below cast the node to Sprite, so no other type may get past this line.
        if (get<std::string>(json, "type") != "sprite") return;

        readProperty(json, recipe, "image", std::string(), [](Node& node, const std::string& path) {
            auto& sprite = static_cast<Sprite&>(node);
            const SpriteFrame* frame = sprite.frame();
            // A track writes the same path again until its next key, so a picture that is already
            // shown is left alone. The picture may be shown as a frame of a sheet or as a texture
            // of its own.
            const bool shown = (frame && frame->isFileOnSheet() && frame->name() == path) ||
                               (sprite.texture() && sprite.texture()->path() == path);
            // An empty path changes nothing, so restoring a sprite that names no image leaves the
            // current one in place.
            if (!path.empty() && !shown) sprite.setImage(path);
        });
        readProperty(json, recipe, "frame", std::string(),
                     [sheet = pathAt(json, "sheet")](Node& node, const std::string& name) {
                         auto& sprite = static_cast<Sprite&>(node);
                         if (name.empty() || (sprite.frame() && sprite.frame()->name() == name)) return;
                         sprite.setFrame(SpriteFrameCache::instance().frame(sheet, name));
                     });
    }

    // The node's own value of a property, and its tracks in every timeline.
    template <class T, class Write>
    void readProperty(const Json& json, NodeRecipe& recipe, const char* key, T standard, Write write) const {
        // Image paths are located while reading, for the own value and for the keys alike, so the
        // writer compares and loads paths that are already resolved.
        const auto read = [&](const Json& value) {
            if constexpr (std::same_as<T, std::string>) {
                if (key == std::string_view("image")) return locate(as<T>(value));
            }
            return as<T>(value);
        };
        const Json* own = member(json, key);
        // Goes into the settings as the node's first value and into each track as the way back to
        // it.
        const auto restore = [write, value = own ? read(*own) : standard](Node& node) {
            std::invoke(write, node, value);
        };
        // Put in front, so these run before what readSettings added, and a property read later
        // runs earlier. For a sprite that gives frame, image, visible and so on, with "size" set
        // only after the picture.
        if (own) recipe.settings.insert(recipe.settings.begin(), restore);

        const Json* tracks = member(json, "tracks");
        if (!tracks) return;
        require(tracks->IsObject(), "tracks must be an object");
        // Tracks are grouped by timeline, then by property, and hold keys of the form [seconds,
        // value, ease], where the ease may be left out. The timeline's name isn't checked against
        // the list of timelines here.
        for (const auto& [timeline, properties] : tracks->GetObject()) {
            const Json* entries = member(properties, key);
            if (!entries) continue;
            std::vector<Key<T>> keys;
            // At least one key, because valueAt reads one without asking whether there is any.
            for (const Json& entry : list(*entries, 1)) {
                const auto fields = list(entry, 2);
                const Ease ease =
                    fields.Size() > 2 ? named(kEases, as<std::string>(fields[2])) : Ease::Linear;
                keys.push_back({as<float>(fields[0]), read(fields[1]), ease});
            }
            // Equal times pass, and make the value jump.
            require(std::ranges::is_sorted(keys, {}, &Key<T>::seconds), "keys out of time order");
            const auto apply = [write, keys](Node& node, float seconds) {
                std::invoke(write, node, valueAt(keys, seconds));
            };
            recipe.tracks.push_back({timeline.GetString(), apply, restore});
        }
    }

    std::string m_folder;
    AnimationOptions m_options;
};

}  // namespace

std::shared_ptr<const AnimationFile> AnimationFile::read(const std::string& path,
                                                         const AnimationOptions& options) {
    const std::optional<std::string> text = Files::instance().readAsset(path);
    if (!text) return nullptr;
    try {
        rapidjson::Document json;
        // The iterative parser doesn't use up the call stack on deep nesting. Text that fails to
        // parse leaves the document null, so the check on the next line throws for it as well.
        json.Parse<rapidjson::kParseIterativeFlag>(text->c_str());
        require(member(json, "root"), "no root node");

        auto file = std::make_shared<AnimationFile>();
        file->autoplay = get<std::string>(json, "autoplay");
        // With a resolution scale of 2, a position of [10, 5] ends up at (20, 10), or at (10, 5)
        // when the file asks for a fixed scale.
        const float scale = get<bool>(json, "fixedScale") ? 1 : options.resolutionScale;
        file->root = Reader(path, {options.rootFolder, scale}).readNode(json["root"]);
        if (const Json* timelines = member(json, "timelines")) {
            for (const Json& entry : list(*timelines)) {
                // The values follow the order of the fields in Timeline. A missing duration is 0,
                // and a missing loop means that it plays once through.
                file->timelines.push_back({get<std::string>(entry, "name"), get<float>(entry, "duration"),
                                           get<bool>(entry, "loop"), get<std::string>(entry, "next")});
            }
        }
        return file;
    } catch (const std::runtime_error& error) {
        // A half-read file is dropped here; the complaint becomes the reason in the report.
        Files::instance().reportMissing(path, error.what());
        return nullptr;
    }
}

// The first of several timelines with the same name is found. The pointer leads into this object's
// own list, so it must not outlive the file.
const Timeline* AnimationFile::find(std::string_view timeline) const {
    const auto found = std::ranges::find(timelines, timeline, &Timeline::name);
    return found == timelines.end() ? nullptr : &*found;
}

}  // namespace engine::detail
