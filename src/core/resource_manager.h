// The machine packages: which are installed, and the queue of those being downloaded. Called on the main
// thread; a worker of its own fetches and unpacks.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Posted with the package's game type, as text.
inline constexpr const char* kDownloadComplete = "USER_DOWNLOAD_SLOT_COMPLETE";
inline constexpr const char* kDownloadFailed = "USER_DOWNLOAD_SLOT_FAILED";
inline constexpr const char* kDownloadDelayed = "USER_DOWNLOAD_SLOT_DELAYED";

struct Package {
    enum class Status { None, Download, Done, Update, Partial };

    int slottype = 0;
    std::string name;
    Status status = Status::None;
    double progress = 0;  // 0 to 1
    std::string url;
    std::int64_t zipSize = 0;
    std::int64_t unzipSize = 0;
    bool sendlog = false;
};

}  // namespace core

class ResourceManager {
public:
    using Package = core::Package;

    static ResourceManager* sharedInstance();

    // The folder that packages unpack into, with a trailing slash.
    static std::string getResourcePath();
    static std::string resourcePath() { return getResourcePath(); }
    static std::string applyResourcePath(std::string_view path) { return getResourcePath().append(path); }
    // Empty for a game type without a package, null outside 0 to 88.
    static const char* getMachineName(int gameType);

    // Copies, since the worker changes the originals.
    std::map<std::string, Package> allSlotInfo() const;
    std::optional<Package> getSlotInfo(int gameType) const;

    std::int64_t getResourceZipSize(int gameType) const;
    std::int64_t getResourceUnZipSize(int gameType) const;
    std::int64_t getResourceFullSize(int gameType) const;
    bool isAvailableMachine(int gameType) const { return getSlotInfo(gameType).has_value(); }
    bool canPlayGame(int gameType) const;
    bool canPlayGame(const std::string& name) const;
    double progressOfSlot(const std::string& name) const;
    bool isDownloadingSlot(const std::string& name) const;
    int countDownloadingList() const;

    // Derives the packages' states from the stored files. The second form first takes in the given entries.
    void checkResource();
    void checkResource(const std::vector<Package>& packages);

    // Whether there is room to start any download, or for the whole of this one.
    bool canDownload();
    bool canDownload(int gameType);
    void downloadSlot(int gameType, bool sendLog);
    // 0 on success. The package's status is None either way.
    int deleteSlotResource(int gameType);

    void setAvailableStorage(std::int64_t bytes);
    void plusAvailableStorage(std::int64_t bytes);
    void minusAvailableStorage(std::int64_t bytes);

    // Unpacks `folder + zipName` into `folder`, which ends with a slash. A failure goes to the web log.
    static bool uncompress(const std::string& folder, const std::string& zipName);
    // The sum of the files' sizes; 0 for a missing folder.
    static std::int64_t getSizeOfDirectory(const std::string& path);

private:
    ResourceManager();
};
