/*
 * Converts between JSON values and flat maps of texts, in both directions. Reading keeps the
 * string members of an object and leaves out the rest, and a value of the wrong shape gives an
 * empty result. Writing goes through one template, which picks the overload for a map, a span or a
 * single text.
 */
#include "net/bridges/json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace net {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Needs a string value. The explicit length keeps a text with an embedded zero character whole.
std::string asText(const Json& value) { return {value.GetString(), value.GetStringLength()}; }

void write(Writer& writer, const std::string& text) {
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
}

void write(Writer& writer, const TextMap& object) {
    writer.StartObject();
    for (const auto& [key, value] : object) {
        write(writer, key);
        write(writer, value);
    }
    writer.EndObject();
}

template <class Element>
void write(Writer& writer, std::span<const Element> elements) {
    writer.StartArray();
    for (const Element& element : elements) write(writer, element);
    writer.EndArray();
}

template <class Content>
std::string written(const Content& content) {
    rapidjson::StringBuffer buffer;
    Writer writer(buffer);
    write(writer, content);
    return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

// Copies all text members to look up one, so a caller that needs several does better with
// textMembers().
std::string textMember(const Json& object, const char* key) { return textOf(textMembers(object), key); }

TextMap textMembers(const Json& object) {
    TextMap texts;
    if (!object.IsObject()) return texts;
    for (const auto& member : object.GetObject()) {
        // {"a":"1","b":2} gives just a; a repeated name keeps its last text.
        if (member.value.IsString()) texts[asText(member.name)] = asText(member.value);
    }
    return texts;
}

std::vector<TextMap> objectsOf(const Json& array) {
    std::vector<TextMap> objects;
    if (!array.IsArray()) return objects;
    for (const Json& element : array.GetArray()) {
        // Other elements are skipped, so positions in the result may differ from those in the
        // array.
        if (element.IsObject()) objects.push_back(textMembers(element));
    }
    return objects;
}

std::string toJson(const TextMap& object) { return written(object); }
std::string toJson(std::span<const TextMap> objects) { return written(objects); }
std::string toJson(std::span<const std::string> texts) { return written(texts); }

}  // namespace net
