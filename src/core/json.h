// Safe steps into JSON from outside, whose shape cannot be trusted.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// Parsed without recursion, so that deep nesting cannot exhaust the stack. Null when it is not JSON.
inline rapidjson::Document parseJson(const std::string& text) {
    rapidjson::Document document;
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    return document;
}

inline const rapidjson::Value* jsonMember(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    const auto member = object.FindMember(name);
    return member != object.MemberEnd() ? &member->value : nullptr;
}

template <class Number>
std::optional<Number> jsonNumber(const rapidjson::Value& object, const char* name) {
    const rapidjson::Value* value = jsonMember(object, name);
    return value && value->Is<Number>() ? std::optional(value->Get<Number>()) : std::nullopt;
}

}  // namespace core
