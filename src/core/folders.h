// Making, measuring and removing the folders of machine packages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// 0 when the folder is there afterwards, otherwise -1.
int do_mkdir(const std::string& path);
// Removes the folder with all it holds. 0 when it is gone or never was there, otherwise 1.
int RemoveDirectory(const std::string& path);
bool IsDirectory(const std::string& path);

namespace core {

// Nothing for what is not a file.
std::optional<std::int64_t> fileSize(const std::string& path);

}  // namespace core
