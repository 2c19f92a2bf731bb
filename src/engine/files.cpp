/*
 * Resolves asset paths to files, reads them and replaces files as a whole. An asset is sought in
 * the search folders and then in the asset folder; readAsset builds on that search and records
 * what failed. One mutex guards the folders and the record. It isn't recursive and the methods
 * lock it themselves, so none may call another while holding it. The free functions share no state
 * with the class and work on full paths.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The slash lets callers simply append a name, and the normal form makes two spellings of a folder
// equal as text: "/game/bin/../assets" becomes "/game/assets/". A relative path is resolved
// against the working directory of the moment.
std::string asFolder(std::string_view path) {
    std::error_code error;
    std::string folder = fs::absolute(path, error).lexically_normal();
    if (!folder.ends_with('/')) folder += '/';
    return folder;
}

// With an error code a failed query doesn't throw; it counts as no file. A folder is no file
// either.
bool isFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// write may take only a part, so the rest is offered again, also after a signal has interrupted
// it. The content must be on the disk before the caller renames the file, or a power cut could
// leave the new name on incomplete content.
bool writeAll(int file, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = write(file, content.data(), content.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) content.remove_prefix(written);
    }
    // A stepped run lives an hour in seconds; waiting for the disk would be most of its time.
    return Clock::isStepped() || fsync(file) == 0;
}

// The new name reaches the disk with its folder: without this, a power cut could leave the old file, or none.
void syncFolderOf(const std::string& path) {
    // Failures are ignored from here on, as the file already has its new name.
    if (Clock::isStepped()) return;
    const int folder = open(fs::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    close(folder);
}

}  // namespace

Files& Files::instance() {
    // Never destroyed, so it can still be used by other threads and static destructors while the
    // program exits.
    static Files& files = *new Files;
    return files;
}

Files::Files() : m_assetFolder(asFolder(programFolder() + "../assets")), m_writableFolder(asFolder(".")) {}

void Files::setAssetFolder(std::string_view folder) {
    const std::lock_guard lock(m_mutex);
    m_assetFolder = asFolder(folder);
}

std::string Files::assetFolder() const {
    const std::lock_guard lock(m_mutex);
    return m_assetFolder;
}

void Files::setWritableFolder(std::string_view folder) {
    std::error_code error;
    // Done before locking, so that other threads don't wait for the disk.
    fs::create_directories(folder, error);
    const std::lock_guard lock(m_mutex);
    m_writableFolder = asFolder(folder);
}

std::string Files::writableFolder() const {
    const std::lock_guard lock(m_mutex);
    return m_writableFolder;
}

void Files::addSearchFolder(std::string_view folder) {
    const std::lock_guard lock(m_mutex);
    // A folder added again moves to the front instead of being listed twice: adding A to B, A
    // gives A, B.
    std::erase(m_searchFolders, asFolder(folder));
    m_searchFolders.insert(m_searchFolders.begin(), asFolder(folder));
}

std::optional<std::string> Files::find(std::string_view path) const {
    const std::string name(path);
    // An absolute path skips the folders, and so needs no lock.
    if (name.starts_with('/')) return isFile(name) ? std::optional(name) : std::nullopt;

    // Held through the whole search, since another thread may change the list.
    const std::lock_guard lock(m_mutex);
    for (const std::string& folder : m_searchFolders) {
        if (isFile(folder + name)) return folder + name;
    }
    if (isFile(m_assetFolder + name)) return m_assetFolder + name;
    return std::nullopt;
}

std::optional<std::string> Files::readAsset(std::string_view path) {
    // The lock taken by find is free again when it returns, so reportMissing can take it below.
    const std::optional<std::string> fullPath = find(path);
    std::optional<std::string> content = fullPath ? readFile(*fullPath) : std::nullopt;
    if (!content) reportMissing(path, fullPath ? "can't be read" : "not found");
    return content;
}

void Files::reportMissing(std::string_view path, std::string_view reason) {
    std::unique_lock lock(m_mutex);
    // The set tells whether the path is new; a repeated one ends here, whatever its reason.
    if (!m_missing.emplace(path).second) return;
    // Logging can be slow, so it happens without the lock.
    lock.unlock();
    logError("asset %s: %s", std::string(path).c_str(), std::string(reason).c_str());
}

std::vector<std::string> Files::missingAssets() const {
    const std::lock_guard lock(m_mutex);
    return {m_missing.begin(), m_missing.end()};
}

void Files::forgetMissingAssets() {
    const std::lock_guard lock(m_mutex);
    // A path that fails again after this is logged again.
    m_missing.clear();
}

std::string programFolder() {
    std::error_code error;
    // On Linux this link leads to the running program, whatever the working directory.
    // "/opt/game/bin/game" gives "/opt/game/bin/".
    return asFolder((fs::read_symlink("/proc/self/exe", error).parent_path() / ".").string());
}

std::optional<std::string> readFile(const std::string& fullPath) {
    std::error_code error;
    // The size is fixed before reading: a file that shrinks in between fails as a whole. An empty
    // file gives an empty string, not nullopt.
    const std::uintmax_t size = fs::file_size(fullPath, error);
    if (error) return std::nullopt;
    std::string content(size, '\0');
    std::ifstream file(fullPath, std::ios::binary);
    if (!file.read(content.data(), std::ssize(content))) return std::nullopt;
    return content;
}

// Writes a draft beside the target and renames it over the target. Both lie in one folder because
// a rename replaces a file in one step only within a file system.
bool writeFileAtomically(const std::string& fullPath, std::string_view content, FileAccess access) {
    std::error_code error;
    fs::create_directories(fs::path(fullPath).parent_path(), error);

    const std::string draft = fullPath + ".new";
    unlink(draft.c_str());  // a draft left by a crash would keep its old access rights
    // O_EXCL insists on a newly made file, and the access rights given here apply only to such a
    // one.
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          access == FileAccess::OwnerOnly ? 0600 : 0644);
    const bool written = file >= 0 && writeAll(file, content);
    // Closed even after a failed write, so the descriptor doesn't leak. A failing close counts as
    // a failed write.
    const bool closed = file >= 0 && close(file) == 0;
    if (written && closed && rename(draft.c_str(), fullPath.c_str()) == 0) {
        syncFolderOf(fullPath);
        return true;
    }

    logError("can't write %s: %s", fullPath.c_str(), std::generic_category().message(errno).c_str());
    // Comes after the log line, because unlink may overwrite errno.
    unlink(draft.c_str());
    return false;
}

}  // namespace engine
