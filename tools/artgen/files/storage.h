// Files on disk: plain ones, zip archives, and the cache of finished sheets.
#pragma once

#include <filesystem>
#include <optional>

#include "artgen/basics.h"

namespace artgen {

std::string readFile(const std::filesystem::path& path);
// Makes the folders, and replaces the file in one step, so that nobody reads half of it.
void writeFile(const std::filesystem::path& path, const std::string& bytes);
// SHA-256 in hexadecimal.
std::string digest(const std::string& bytes);
// The same files give the same archive. Each folder is listed before its files, as the game's unpacker needs.
void writeZip(const std::filesystem::path& path, const Files& files);

// What a sheet came to, kept under a key made from everything that went into it.
class Cache {
public:
    // Keeps nothing when the folder is empty or cannot be written.
    explicit Cache(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    static std::filesystem::path usualFolder();

    std::optional<Files> find(const std::string& key) const;
    void store(const std::string& key, const Files& files) const;
    // Drops what has gone unused the longest, down to a fixed size.
    void prune() const;

private:
    std::filesystem::path m_folder;
};

}  // namespace artgen
