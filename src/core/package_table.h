// The machine packages published on the content host.
#pragma once

#include <cstdint>
#include <span>

namespace core {

struct PackageRow {
    int gameType;  // 0 is the package that the video-poker games share
    const char* name;
    int version;
    // Used for a package that the asset "packages.json" does not list.
    std::int64_t zipSize;
    std::int64_t unzipSize;
    std::int64_t olderUnzipSize = 0;  // an earlier edition that still counts as installed
};

// The video-poker games' package, then each machine's, as the catalogue's rows give them
// (catalogue/machines.h).
std::span<const PackageRow> packageTable();

}  // namespace core
