/*
 * Turns sprite sheets and loose picture files into frames that share textures, and lets the
 * sheets' frames be found by name. readSheet() parses a sheet, loads its texture and makes one
 * frame for each key; addSheet() then stores the list and points the names at it. Loose files go
 * another way: SpriteFrame::create() asks frameOfFile(), which looks in the sheet of the file's
 * folder, and loads the file itself when that gives nothing. The name table holds plain pointers
 * into the stored sheets, so a sheet's names have to go before the sheet does.
 */
#include "engine/sprite_frame.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <span>
#include <string_view>

#include "engine/detail/assets.h"
#include "engine/detail/string_map.h"

namespace engine {

namespace {

// A property list's dictionary is a run of keys, each followed by its value.
pugi::xml_node valueOf(pugi::xml_node dictionary, std::string_view key) {
    // Gives an empty node when the key is absent. pugixml lets an empty node be asked for
    // children, name and text, so lookups can be chained unchecked.
    for (pugi::xml_node candidate : dictionary.children("key")) {
        if (candidate.child_value() == key) return candidate.next_sibling();
    }
    return {};
}

// Reads `text` as sscanf would with `pattern` for a format, each 'f' a %f and white space allowed before
// each part, where its numbers are plain decimals ("-12", "3.5"); false, for sscanf to read it, where they
// are not or the text does not follow the pattern. Sheets hold thousands of these, and sscanf is dear.
bool readPlainly(const char* text, std::string_view pattern, std::span<float* const> numbers) {
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    const char* at = text;
    std::size_t next = 0;
    // With the pattern "{f,f", the text "{ 12, -3.5}" matches the brace, gives 12, matches the
    // comma and gives -3.5; the rest is left unread.
    for (const char part : pattern) {
        while (isSpace(*at)) ++at;
        if (part != 'f') {
            if (*at++ != part) return false;
            continue;
        }
        const char* start = at;
        if (*at == '-') ++at;
        if (!isDigit(*at)) return false;
        while (isDigit(*at)) ++at;
        if (*at == '.') {
            ++at;
            if (!isDigit(*at)) return false;
            while (isDigit(*at)) ++at;
        }
        // The number has to end here, or strtof() could read further than this scan did: "1e3"
        // stops at the e and is left to sscanf().
        if (!isSpace(*at) && *at != ',' && *at != '}') return false;
        *numbers[next++] = std::strtof(start, nullptr);
    }
    return true;
}

// Reads "{x,y}".
Vec2 pairOf(pugi::xml_node value, Vec2 otherwise) {
    Vec2 pair;
    if (readPlainly(value.child_value(), "{f,f", std::array{&pair.x, &pair.y})) return pair;
    // sscanf() starts again from the beginning, and a pair read only by half is dropped for
    // `otherwise`.
    return std::sscanf(value.child_value(), " { %f , %f", &pair.x, &pair.y) == 2 ? pair : otherwise;
}

// Reads "{{x,y},{width,height}}"; the numbers read, as sscanf counts them.
int readRect(const char* text, Rect& rect) {
    if (readPlainly(text, "{{f,f},{f,f", std::array{&rect.x, &rect.y, &rect.width, &rect.height})) return 4;
    return std::sscanf(text, " { { %f , %f } , { %f , %f", &rect.x, &rect.y, &rect.width, &rect.height);
}

Ref<SpriteFrame> readFrame(pugi::xml_node key, const Ref<Texture>& texture) {
    const pugi::xml_node entry = key.next_sibling();
    Rect rect;
    const int read = readRect(valueOf(entry, "frame").child_value(), rect);
    // A property list writes a boolean as an element called true or false, so the name is
    // compared, not the text. A missing key has an empty name and counts as not rotated.
    const bool rotated = valueOf(entry, "rotated").name() == std::string_view("true");
    if (read != 4 || rotated) return nullptr;
    // Without these keys the frame counts as untrimmed, with the size of its rectangle and no
    // offset.
    const Vec2 size = pairOf(valueOf(entry, "sourceSize"), {rect.width, rect.height});
    return make<SpriteFrame>(texture, rect, pairOf(valueOf(entry, "offset"), {}), Size{size.x, size.y},
                             key.child_value());
}

// The texture is sought beside the sheet: "ui/a.plist" naming "b.png" gives "ui/b.png", and naming
// nothing gives "ui/a.png".
std::string picturePathOf(pugi::xml_node sheet, std::filesystem::path plist) {
    const std::string_view named = valueOf(valueOf(sheet, "metadata"), "textureFileName").child_value();
    return named.empty() ? plist.replace_extension(".png") : plist.replace_filename(named);
}

// The places of a sheet's frames, by name, and the path of its texture; no places for a sheet that is
// missing, and none on any fault, which has then been counted.
std::pair<detail::StringMap<Rect>, std::string> readPlaces(const std::string& plist) {
    // Parsed in place: the nodes point into this buffer, so it has to outlive the document.
    std::string text = detail::assetBytes(plist);
    pugi::xml_document document;
    const bool parsed = document.load_buffer_inplace(text.data(), text.size());
    const pugi::xml_node sheet = document.child("plist").child("dict");
    detail::StringMap<Rect> places;
    for (pugi::xml_node key : valueOf(sheet, "frames").children("key")) {
        Rect& place = places[key.child_value()];
        // One unreadable rectangle empties the map. `place` then refers to nothing, so the loop
        // has to end at once.
        if (readRect(valueOf(key.next_sibling(), "frame").child_value(), place) != 4) places.clear();
        if (places.empty()) break;
    }
    if (!parsed || places.empty()) detail::reportUnusable(plist);
    return {std::move(places), picturePathOf(sheet, plist)};
}

// Empty on any fault, which has then been counted.
SpriteFrames readSheet(std::string_view plist) {
    std::string text = detail::assetBytes(plist);
    pugi::xml_document document;
    const bool parsed = document.load_buffer_inplace(text.data(), text.size());
    const pugi::xml_node sheet = document.child("plist").child("dict");
    const auto keys = valueOf(sheet, "frames").children("key");
    if (!parsed || keys.empty()) {
        detail::reportUnusable(plist);
        return {};
    }
    const Ref<Texture> texture = TextureCache::instance().load(picturePathOf(sheet, plist));
    // load() has already reported the texture, so the sheet is not reported as well.
    if (!texture) return {};

    SpriteFrames frames;
    for (pugi::xml_node key : keys) {
        // A single null frame makes the whole sheet unusable.
        if (frames.emplace_back(readFrame(key, texture))) continue;
        detail::reportUnusable(plist);
        return {};
    }
    // A folder's sheet is searched picture by picture, however it is first read.
    if (std::filesystem::path(plist).filename() == SpriteFrameCache::kFolderSheet &&
        !texture->hasPictures()) {
        std::vector<Rect> places;
        for (const auto& frame : frames) places.push_back(frame->rect());
        texture->setPictures(places);
    }
    // Names compare character by character, so "run10" comes before "run2".
    std::ranges::sort(frames, {}, [](const auto& frame) -> const std::string& { return frame->name(); });
    return frames;
}

}  // namespace

// When neither the folder's sheet nor the file gives a texture, the frame has none and its size is
// zero.
Ref<SpriteFrame> SpriteFrame::create(std::string_view path) {
    if (Ref<SpriteFrame> shared = SpriteFrameCache::instance().frameOfFile(path)) return shared;
    const Ref<Texture> texture = TextureCache::instance().load(path);
    const Rect all = texture ? texture->bounds() : Rect{};
    return make<SpriteFrame>(texture, all, Vec2{}, all.size(), std::string(path));
}

// Loads the file without asking frameOfFile(), so `rect` counts from the file's own corner.
Ref<SpriteFrame> SpriteFrame::create(std::string_view path, const Rect& rect) {
    return make<SpriteFrame>(TextureCache::instance().load(path), rect, Vec2{}, rect.size(),
                             std::string(path));
}

SpriteFrame::SpriteFrame(Ref<Texture> texture, const Rect& rect, Vec2 offset, Size size, std::string name)
    : m_texture(std::move(texture)), m_rect(rect), m_offset(offset), m_size(size), m_name(std::move(name)) {}

// Passes the name and the corner on, so that further parts of the same file can be cut from the
// result.
Ref<SpriteFrame> SpriteFrame::partOfFile(const Rect& rect) const {
    auto part = make<SpriteFrame>(m_texture, rect, Vec2{}, rect.size(), m_name);
    part->m_fileCorner = m_fileCorner;
    return part;
}

struct SpriteFrameCache::State {
    struct Sheet {
        SpriteFrames frames;
        bool ownsNames = false;  // every one of its names still leads to its own frame
    };
    // Owns neither: both pointers lead into `sheets`, whose entries must stay where they are while
    // others are added.
    struct Named {
        SpriteFrame* frame;
        Sheet* sheet;
    };

    void claimNames(Sheet& sheet) {
        for (const auto& frame : sheet.frames) {
            Named& named = names[frame->name()];
            // A namesake's former sheet loses its claim, so its next addSheet() takes the name
            // back.
            if (named.sheet) named.sheet->ownsNames = false;
            named = {frame.get(), &sheet};
        }
        // Set after the loop, which clears it on this very sheet when some names still lead here.
        sheet.ownsNames = true;
    }

    // Names since taken by another sheet stay. If A and then B bring "coin", removing A leaves it
    // with B; removing B drops it until A is added again.
    void releaseNames(const Sheet& sheet) {
        std::erase_if(names, [&](const auto& entry) { return entry.second.sheet == &sheet; });
    }

    // What a folder's sheet of its loose pictures holds; nothing for a folder without one.
    struct FolderSheet {
        detail::StringMap<Rect> places;  // by path
        std::string texture;
        // The same places in a row, as setPictures() needs them, kept for whenever the texture is
        // loaded anew.
        std::vector<Rect> allPlaces;
    };

    detail::StringMap<Sheet> sheets;
    detail::StringMap<Named> names;
    detail::StringMap<FolderSheet> folders;
};

SpriteFrameCache::SpriteFrameCache() : m_state(std::make_unique<State>()) {}
// Defined here, where State is complete, as unique_ptr needs it to be.
SpriteFrameCache::~SpriteFrameCache() = default;

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

const SpriteFrames& SpriteFrameCache::addSheet(std::string_view plist) {
    auto known = m_state->sheets.find(plist);
    if (known == m_state->sheets.end()) {
        static const SpriteFrames kNone;
        SpriteFrames frames = readSheet(plist);
        // A failure is not remembered, so the next call reads and reports the sheet again.
        if (frames.empty()) return kNone;
        known = m_state->sheets.emplace(plist, State::Sheet{std::move(frames)}).first;
    }
    State::Sheet& sheet = known->second;
    if (!sheet.ownsNames) m_state->claimNames(sheet);
    return sheet.frames;
}

void SpriteFrameCache::removeSheet(std::string_view plist) {
    const auto known = m_state->sheets.find(plist);
    if (known == m_state->sheets.end()) return;
    m_state->releaseNames(known->second);
    m_state->sheets.erase(known);
}

bool SpriteFrameCache::hasSheet(std::string_view plist) const { return m_state->sheets.contains(plist); }

SpriteFrame* SpriteFrameCache::find(std::string_view name) const {
    const auto known = m_state->names.find(name);
    return known == m_state->names.end() ? nullptr : known->second.frame;
}

SpriteFrame* SpriteFrameCache::frame(std::string_view name) const {
    SpriteFrame* found = find(name);
    if (!found) Files::instance().reportMissing(name, "no such frame");
    return found;
}

// Searches all known names, not just this sheet's, but after addSheet() the sheet's own names lead
// to its frames.
SpriteFrame* SpriteFrameCache::frame(std::string_view plist, std::string_view name) {
    return addSheet(plist).empty() ? nullptr : frame(name);
}

// "ui/icons/a.png" gives the folder "ui/icons/". Without a slash rfind() gives npos, which plus 1
// wraps to 0, so the folder is empty.
Ref<SpriteFrame> SpriteFrameCache::frameOfFile(std::string_view path) {
    const std::string_view folder = path.substr(0, path.rfind('/') + 1);
    auto known = m_state->folders.find(folder);
    if (known == m_state->folders.end()) {
        State::FolderSheet sheet;
        const std::string plist = std::string(folder) + std::string(kFolderSheet);
        if (Files::instance().exists(plist)) {
            std::tie(sheet.places, sheet.texture) = readPlaces(plist);
            for (const auto& [name, place] : sheet.places) sheet.allPlaces.push_back(place);
        }
        // Stored even when the folder has no sheet, so the disk is asked only once.
        known = m_state->folders.emplace(folder, std::move(sheet)).first;
    }
    const State::FolderSheet& sheet = known->second;
    const auto place = sheet.places.find(path);
    if (place == sheet.places.end()) return nullptr;
    const Ref<Texture> texture = TextureCache::instance().load(sheet.texture);
    if (!texture) return nullptr;
    if (!texture->hasPictures()) texture->setPictures(sheet.allPlaces);
    // A new frame on each call, which the name table does not know, so find() will not return it.
    auto frame = make<SpriteFrame>(texture, place->second, Vec2{}, place->second.size(), std::string(path));
    frame->m_fileCorner = place->second.origin();
    return frame;
}

void SpriteFrameCache::removeFrame(std::string_view name) {
    const auto known = m_state->names.find(name);
    if (known == m_state->names.end()) return;
    // The sheet still lists the frame; clearing this lets the next addSheet() restore the name.
    known->second.sheet->ownsNames = false;
    m_state->names.erase(known);
}

void SpriteFrameCache::removeUnused() {
    std::erase_if(m_state->sheets, [this](const auto& entry) {
        const State::Sheet& sheet = entry.second;
        // A count of 1 is the sheet's own reference. One frame held elsewhere keeps the whole
        // sheet.
        const bool unused =
            std::ranges::all_of(sheet.frames, [](const auto& f) { return f->referenceCount() == 1; });
        if (unused) m_state->releaseNames(sheet);
        return unused;
    });
}

// Forgets the folders too, so their sheets are looked for again.
void SpriteFrameCache::removeAll() { *m_state = {}; }

}  // namespace engine
