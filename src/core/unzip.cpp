/*
 * Walks through a zip archive entry by entry and writes each one below the target folder. Every
 * name is checked before a path is built from it; a name with a trailing slash makes a folder, any
 * other a file. The first failure ends the walk and is passed up as text, while an empty optional
 * means success.
 */
#include "core/unzip.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/folders.h"

namespace core {
namespace {

using Failure = std::optional<std::string>;

constexpr std::size_t kLongestName = 512;
constexpr std::size_t kChunkSize = 8192;

Failure extractFile(unzFile archive, const std::string& name, const std::string& target) {
    if (unzOpenCurrentFile(archive) != UNZ_OK) return name;
    std::ofstream file(target, std::ios::binary);
    if (!file) return "open_destination";

    std::array<char, kChunkSize> chunk;
    int result = 0;
    // Ends on 0 at the end of the entry, on a negative error code, or when a write fails.
    while (file && (result = unzReadCurrentFile(archive, chunk.data(), chunk.size())) > 0) {
        file.write(chunk.data(), result);
    }
    // Closing flushes the buffer, so a full disk may show only now; hence the test comes after it.
    file.close();
    if (!file) return "write_destination";

    // Only closing the entry checks its checksum.
    if (result == UNZ_OK) result = unzCloseCurrentFile(archive);
    // A wrong checksum in a.png gives "a.png: -105".
    return result == UNZ_OK ? Failure() : name + ": " + std::to_string(result);
}

Failure extractEntry(unzFile archive, const std::string& folder) {
    unz_file_info info{};
    std::array<char, kLongestName> buffer;
    if (unzGetCurrentFileInfo(archive, &info, buffer.data(), buffer.size(), nullptr, 0, nullptr, 0) !=
            UNZ_OK ||
        info.size_filename > buffer.size()) {
        return "file_read_fail";
    }

    // Built from the length because a name that fills all 512 bytes has no terminator; a longer
    // one was refused above.
    const std::string name(buffer.data(), info.size_filename);
    if (!staysInside(name)) return "unsafe_name";
    if (!name.ends_with('/')) return extractFile(archive, name, folder + name);
    return do_mkdir(folder + name) == 0 ? Failure() : "make_directory";
}

}  // namespace

bool staysInside(std::string_view relativePath) {
    const std::filesystem::path path(relativePath);
    // Compares whole components: "a..b/c" passes, while "a/../b" is refused even though it would
    // end up inside. A zero byte is refused because C file functions would end the name there.
    return !path.empty() && path.is_relative() && relativePath.find('\0') == relativePath.npos &&
           std::find(path.begin(), path.end(), "..") == path.end();
}

Failure unzip(const std::string& archivePath, const std::string& folder) {
    const std::unique_ptr<void, decltype(&unzClose)> archive(unzOpen(archivePath.c_str()), unzClose);
    unz_global_info info{};
    if (!archive || unzGetGlobalInfo(archive.get(), &info) != UNZ_OK) return "zip_open_fail";

    for (uLong entry = 0; entry < info.number_entry; ++entry) {
        // Opening the archive already selects its first entry, so only later rounds move on.
        if (entry > 0 && unzGoToNextFile(archive.get()) != UNZ_OK) return "read_next_fail";
        if (Failure failure = extractEntry(archive.get(), folder)) return failure;
    }
    return std::nullopt;
}

}  // namespace core
