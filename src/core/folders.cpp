/*
 * Wraps std::filesystem calls with error codes, so that a failure comes back as a result value and
 * not as a file system exception.
 */
#include "core/folders.h"

#include <filesystem>

namespace fs = std::filesystem;

int do_mkdir(const std::string& path) {
    std::error_code error;
    fs::create_directory(path, error);
    // Judged by what is there afterwards, so an existing folder counts as success. Only one level
    // is made: a missing parent gives -1.
    return IsDirectory(path) ? 0 : -1;
}

int RemoveDirectory(const std::string& path) {
    std::error_code error;
    if (IsDirectory(path)) fs::remove_all(path, error);
    return error ? 1 : 0;
}

bool IsDirectory(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

std::optional<std::int64_t> core::fileSize(const std::string& path) {
    std::error_code error;
    const auto size = static_cast<std::int64_t>(fs::file_size(path, error));
    return error ? std::nullopt : std::optional(size);
}
