// The machine packages: which are installed, and the queue of those being downloaded. Called on the main
// thread; a worker of its own fetches and unpacks.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/worker.h"

namespace core {

// Posted with the package's game type, as a std::string.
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
    std::int64_t olderUnzipSize = 0;  // an earlier edition that still counts as installed
    bool sendlog = false;

    // The progress with this much of the archive stored.
    double fraction(std::int64_t bytes) const {
        return bytes < zipSize ? static_cast<double>(bytes) / static_cast<double>(zipSize) : 1;
    }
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
    // A package waiting for the worker, with what the worker may not read for itself.
    struct Download {
        std::string name;
        std::string playerId;
        int failCount = 0;  // of transfers
    };

    ResourceManager();

    std::optional<Package> find(const std::string& name) const;
    std::int64_t availableStorage();
    // Gives the estimate as it was before.
    std::int64_t adjustStorage(std::int64_t change);

    // On the worker's thread
    void downloadResource();
    void install(const Package& package, const Download& download, const char* failureReason);
    void giveUp(const Package& package, const Download& download, const std::string& reason);
    void removeDownloadSlot(Package::Status status);
    void changeDownloadSlot();

    mutable std::mutex m_Mutex;  // guards the three below; never held during a transfer or file work
    std::map<std::string, Package> m_SlotInfo;
    std::deque<Download> m_DownloadList;  // while it is not empty, the worker has a task for its head
    std::optional<std::int64_t> m_AvailableStorage;  // an estimate, first asked of the platform
    engine::Worker m_Worker;
};
