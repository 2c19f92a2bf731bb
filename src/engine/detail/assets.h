// Lets a loader treat a missing file and a corrupt one alike, and tell them apart only for the log.
#pragma once

#include "engine/files.h"

namespace engine::detail {

// Empty for a file that is missing.
inline std::string assetBytes(std::string_view path) {
    const auto fullPath = Files::instance().find(path);
    return fullPath ? readFile(*fullPath).value_or("") : "";
}

inline void reportUnusable(std::string_view path) {
    Files& files = Files::instance();
    files.reportMissing(path, files.exists(path) ? "corrupt" : "not found");
}

}  // namespace engine::detail
