// Checked access to the JSON that sheets are written in, with comments and trailing commas allowed.
#pragma once

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <vector>

#include "artgen/basics.h"

namespace artgen {

using Json = rapidjson::Value;

// The values live in the returned document's own memory, so it must outlive every Json reference
// taken from it.
inline rapidjson::Document parseJson(const std::string& text) {
    using namespace rapidjson;
    Document document;
    document.Parse<kParseCommentsFlag | kParseTrailingCommasFlag | kParseValidateEncodingFlag>(text.c_str());
    if (document.HasParseError()) {
        const auto line = 1 + std::count(text.begin(), text.begin() + document.GetErrorOffset(), '\n');
        throw Error("line " + std::to_string(line) + ": " + GetParseError_En(document.GetParseError()));
    }
    if (!document.IsObject()) throw Error("expected an object");
    return document;
}

inline std::string textOf(const Json& value) {
    if (!value.IsString()) throw Error("expected a text in double quotes");
    return value.GetString();
}

// Whole numbers pass as well and come back as doubles.
inline double numberOf(const Json& value) {
    if (!value.IsNumber()) throw Error("expected a number");
    return value.GetDouble();
}

// The result only refers to the value, as does that of itemsOf, so the value must stay alive while
// a loop runs over it.
inline auto membersOf(const Json& value) {
    if (!value.IsObject()) throw Error("expected an object");
    return value.GetObject();
}

inline auto itemsOf(const Json& value) {
    if (!value.IsArray()) throw Error("expected a list");
    return value.GetArray();
}

// One text, or a list of them.
inline std::vector<std::string> linesOf(const Json& value) {
    if (!value.IsArray()) return {textOf(value)};
    std::vector<std::string> lines;
    for (const Json& item : value.GetArray()) lines.push_back(textOf(item));
    return lines;
}

// Writes without any spaces or line breaks.
inline std::string toJson(const Json& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// These write JSON from pieces that are JSON already.
inline std::string jsonText(const std::string& text) { return toJson(Json(text.c_str(), text.size())); }

inline std::string jsonNumber(double value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%g", std::round(value * 1000) / 1000 + 0.0);
    return digits;
}

// The items go in as they stand, so texts must have passed through jsonText first. No items give
// [].
inline std::string jsonList(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ",") + item;
    return '[' + text + ']';
}

inline std::string jsonNumbers(std::initializer_list<double> values) {
    std::vector<std::string> items;
    for (double value : values) items.push_back(jsonNumber(value));
    return jsonList(items);
}

using JsonMembers = std::map<std::string, std::string>;

// The map keeps its names sorted, so equal members give equal text whatever order they were added
// in. Names are quoted here, but values must be JSON already.
inline std::string jsonObject(const JsonMembers& members) {
    std::string text;
    for (const auto& [name, value] : members)
        text += (text.empty() ? "" : ",") + jsonText(name) + ':' + value;
    return '{' + text + '}';
}

}  // namespace artgen
