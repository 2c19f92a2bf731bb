// A map keyed by strings that can be searched with a string_view, without copying it.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::detail {

struct StringHash : std::hash<std::string_view> {
    using is_transparent = void;
};

template <class Value>
using StringMap = std::unordered_map<std::string, Value, StringHash, std::equal_to<>>;

}  // namespace engine::detail
