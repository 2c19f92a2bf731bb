// Where the game's files are, and the record of those that it asked for in vain. For any thread.
#pragma once

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    static Files& instance();

    // Folders are returned with a trailing slash. The assets lie in ../assets from the program by default.
    void setAssetFolder(std::string_view folder);
    std::string assetFolder() const;
    // Creates it.
    void setWritableFolder(std::string_view folder);
    std::string writableFolder() const;
    // Tried before the asset folder, the latest first.
    void addSearchFolder(std::string_view folder);

    // The full path of a file given by an absolute or an asset path. These two only ask: nothing is counted.
    std::optional<std::string> find(std::string_view path) const;
    bool exists(std::string_view path) const { return find(path).has_value(); }
    // The content of an asset; one that can't be read is reported.
    std::optional<std::string> readAsset(std::string_view path);

    // Logs a missing or corrupt asset, once for each path, and counts it.
    void reportMissing(std::string_view path, std::string_view reason = "not found");
    std::vector<std::string> missingAssets() const;
    void forgetMissingAssets();

private:
    Files();

    mutable std::mutex m_mutex;
    std::string m_assetFolder;
    std::string m_writableFolder;
    std::vector<std::string> m_searchFolders;
    std::set<std::string, std::less<>> m_missing;
};

// The folder of the running program, with a trailing slash.
std::string programFolder();

std::optional<std::string> readFile(const std::string& fullPath);

enum class FileAccess { Everyone, OwnerOnly };
// Leaves the old content or the new, never a part of either. Creates the folder; logs a failure.
bool writeFileAtomically(const std::string& fullPath, std::string_view content,
                         FileAccess access = FileAccess::Everyone);

}  // namespace engine
