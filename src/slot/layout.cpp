/*
 * Reads a slot machine's screen layout from the layout.json in its folder and answers lookups of
 * named boxes and pay columns. Loading tolerates gaps: a number that is absent or of another type
 * becomes 0, and a count is forced into its range. A lookup that finds nothing reports the path
 * with the missing name and returns a default rect, so callers always get a value.
 */
#include "slot/layout.h"

#include <rapidjson/pointer.h>

#include <algorithm>

#include "core/json.h"
#include "engine/director.h"
#include "engine/files.h"

namespace slot {
namespace {

// `path` is a JSON pointer, as "/cell/0".
float number(const rapidjson::Value& json, const char* path, float fallback = 0) {
    const rapidjson::Value* value = rapidjson::Pointer(path).Get(json);
    return value && value->IsNumber() ? value->GetFloat() : fallback;
}

// A missing count reads as 0 and so becomes 1; with `most` 5, 9 becomes 5 and 3.7 becomes 3.
int count(const rapidjson::Value& json, const char* path, int most) {
    return static_cast<int>(std::clamp(number(json, path), 1.0f, static_cast<float>(most)));
}

engine::Rect rectOf(const rapidjson::Value& json) {
    return {number(json, "/0"), number(json, "/1"), number(json, "/2"), number(json, "/3")};
}

std::map<int, std::vector<engine::Rect>> readPayColumns(const rapidjson::Value* pages) {
    std::map<int, std::vector<engine::Rect>> columns;
    if (!pages || !pages->IsArray()) return columns;
    for (const rapidjson::Value& page : pages->GetArray()) {
        // Pages are keyed from 1 in file order: the size is taken before the insertion, so the
        // first gets 0 + 1. An entry that is no array still takes its number, with no rects, which
        // keeps later pages in place.
        std::vector<engine::Rect>& rects = columns[static_cast<int>(columns.size()) + 1];
        if (page.IsArray()) std::ranges::transform(page.GetArray(), std::back_inserter(rects), rectOf);
    }
    return columns;
}

}  // namespace

void fitScreen() {
    engine::Director::instance().setDesignResolution(kScreen, engine::ResolutionPolicy::ExactFit);
}

Layout Layout::load(const std::string& folder) {
    Layout layout;
    layout.m_path = folder + "/layout.json";
    const auto text = engine::Files::instance().readAsset(layout.m_path);
    // Without the file the layout keeps its defaults and has only its path set, which later
    // reports name.
    if (!text) return layout;
    const rapidjson::Document json = core::parseJson(*text);
    const rapidjson::Value* boxes = core::jsonMember(json, "boxes");
    if (!boxes || !boxes->IsObject()) {
        engine::Files::instance().reportMissing(layout.m_path, "not a layout");
        return layout;
    }
    for (const auto& [name, box] : boxes->GetObject()) {
        layout.m_boxes[name.GetString()] = rectOf(box);
    }
    layout.reels = count(json, "/reels", kMaxReels);
    layout.rows = count(json, "/rows", kMaxRows);
    layout.cell = {number(json, "/cell/0"), number(json, "/cell/1")};
    layout.gap = {number(json, "/gap/0"), number(json, "/gap/1")};
    // Looks in m_boxes, so it has to come after the loop that fills them.
    layout.window = layout.box("window");
    for (int reel = 0; reel < layout.reels; ++reel) {
        const std::string at = "/" + std::to_string(reel);
        layout.reelRows[reel] = static_cast<int>(number(json, ("/reelRows" + at).c_str()));
        layout.reelLift[reel] = number(json, ("/reelLift" + at).c_str());
    }
    layout.m_payColumns = readPayColumns(core::jsonMember(json, "payColumns"));
    return layout;
}

engine::Rect Layout::box(std::string_view name) const {
    if (const auto found = m_boxes.find(name); found != m_boxes.end()) return found->second;
    engine::Files::instance().reportMissing(m_path + "#" + std::string(name), "no such box");
    return {};
}

// Pages count from 1, columns from 0. An unknown page and a column past the end are reported
// alike.
engine::Rect Layout::payColumn(int page, int column) const {
    const auto found = m_payColumns.find(page);
    if (found != m_payColumns.end() && column < std::ssize(found->second)) return found->second[column];
    engine::Files::instance().reportMissing(m_path + "#payColumns",
                                            "too few on page " + std::to_string(page));
    return {};
}

}  // namespace slot
