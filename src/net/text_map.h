// Named texts: the fields of a form, a download request or a log record.
#pragma once

#include <map>
#include <string>

namespace net {

using TextMap = std::map<std::string, std::string>;

inline std::string textOf(const TextMap& map, const std::string& key) {
    const auto found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}

}  // namespace net
