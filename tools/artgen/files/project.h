// Finds the project's sheets and keeps a build folder's assets/ and content/ up to date with them.
#pragma once

#include <filesystem>
#include <vector>

#include "artgen/files/storage.h"
#include "artgen/sheet/sheet.h"

namespace artgen {

// A sheet's text with all else that its files depend on.
struct Source {
    std::string
        origin;  // its path in the project; for a machine's lobby pictures, "art/machines.json#PACKAGE"
    std::string target;  // "common", or the title's folder
    std::string package;
    std::string theme;
    std::string text;

    Sheet read() const { return readSheet(origin, text, package, theme); }
};

std::vector<Source> findSources(const std::filesystem::path& root);
// From the cache when it has them.
Files filesOf(const Source& source, const Cache& cache);

// Brings `out` up to date with the sources of one target, or with all when it is empty. Returns how many
// of them had changed.
int generate(const std::filesystem::path& root, const std::filesystem::path& out, const std::string& target,
             const Cache& cache);

}  // namespace artgen
