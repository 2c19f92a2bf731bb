// ResourceManager: the package table, the states and the storage estimate.
#include "core/resource_manager.h"

#include <algorithm>
#include <cinttypes>
#include <cstdlib>
#include <filesystem>

#include "core/folders.h"
#include "core/json.h"
#include "core/package_table.h"
#include "core/ports.h"
#include "core/settings.h"
#include "core/singleton.h"
#include "core/unzip.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "engine/format.h"
#include "engine/log.h"

namespace {

using core::Package;
using Status = Package::Status;

// 20 MiB, or 20,971,520 bytes; canDownload asks for more than this, not for just as much.
constexpr std::int64_t kStorageFloor = 20 * 1024 * 1024;

// The sizes of the packages that were built together with the assets.
rapidjson::Document readManifest() {
    const auto path = engine::Files::instance().find("packages.json");
    return core::parseJson(path ? engine::readFile(*path).value_or("") : "");
}

// The address is fixed here, from the content host set at that moment, so the settings must be
// final before the manager's first use. Version 1 of "videopoker" ends in
// /mobile/download/v_1/videopoker.zip.
Package packageOf(const core::PackageRow& row, const rapidjson::Value& manifest) {
    Package package{.slottype = row.gameType,
                    .name = row.name,
                    .url = engine::format("%s/mobile/download/v_%d/%s.zip",
                                          core::settings().contentUrl.c_str(), row.version, row.name),
                    .zipSize = row.zipSize,
                    .unzipSize = row.unzipSize,
                    .olderUnzipSize = row.olderUnzipSize};
    // An entry may be listed with or without the ending. If both are there the second wins
    // outright, since a number it lacks comes from the row, not from the first entry.
    for (const std::string& key : {package.name, package.name + ".zip"}) {
        if (const rapidjson::Value* sizes = core::jsonMember(manifest, key.c_str())) {
            package.zipSize = core::jsonNumber<std::int64_t>(*sizes, "zip").value_or(row.zipSize);
            package.unzipSize = core::jsonNumber<std::int64_t>(*sizes, "unpacked").value_or(row.unzipSize);
        }
    }
    return package;
}

// Judges by size alone, and a folder with content outranks an archive. When neither gives an
// answer, the package keeps the state it came with.
void readStoredState(Package& package) {
    const std::string folder = ResourceManager::applyResourcePath(package.name);
    if (const std::int64_t size = ResourceManager::getSizeOfDirectory(folder); size > 0) {
        // With sizes 100 and 90 for the two editions, a folder of 100 or 90 is Done and one of 95
        // is Update. An older size of 0 matches nothing, as the folder's is above 0 here.
        const bool whole = size == package.unzipSize || size == package.olderUnzipSize;
        package.status = whole ? Status::Done : Status::Update;
    } else if (const auto stored = core::fileSize(folder + ".zip"); stored && *stored <= package.zipSize) {
        package.status = Status::Partial;
        package.progress = package.fraction(*stored);
    }
}

// Without a platform there is no room at all, so downloadSlot starts nothing.
std::int64_t freeSpace() {
    core::Platform* platform = core::ports().platform;
    return platform ? platform->getInternalSpace() : 0;
}

}  // namespace

ResourceManager* ResourceManager::sharedInstance() {
    // The lambda stands inside a member function and may therefore call the private constructor.
    // Its result is built directly in the storage, since a class with a mutex cannot be moved.
    return core::singleton<ResourceManager>([] { return ResourceManager(); });
}

ResourceManager::ResourceManager() {
    const rapidjson::Document manifest = readManifest();
    // Keyed by name, so if two rows shared one, the later would replace the earlier.
    for (const core::PackageRow& row : core::packageTable()) m_SlotInfo[row.name] = packageOf(row, manifest);
    // A transfer must not outlast the libraries that it runs in.
    std::atexit([] { sharedInstance()->m_Worker.stop(); });
}

std::string ResourceManager::getResourcePath() {
    return engine::Files::instance().writableFolder() + "Resources/";
}

const char* ResourceManager::getMachineName(int gameType) {
    const std::span<const core::PackageRow> table = core::packageTable();
    // The last row's type serves as the upper bound, so the table must end with its highest type.
    // A gap inside the range gives the empty name instead of null.
    if (gameType < 0 || gameType > table.back().gameType) return nullptr;
    const auto row = std::ranges::find(table, gameType, &core::PackageRow::gameType);
    return row != table.end() ? row->name : "";
}

std::map<std::string, Package> ResourceManager::allSlotInfo() const {
    const std::lock_guard lock(m_Mutex);
    return m_SlotInfo;
}

// Gives a copy taken under the lock, so the caller can read it while the worker goes on changing
// the entry.
std::optional<Package> ResourceManager::find(const std::string& name) const {
    const std::lock_guard lock(m_Mutex);
    const auto found = m_SlotInfo.find(name);
    return found != m_SlotInfo.end() ? std::optional(found->second) : std::nullopt;
}

std::optional<Package> ResourceManager::getSlotInfo(int gameType) const {
    const char* name = getMachineName(gameType);
    return name ? find(name) : std::nullopt;
}

std::int64_t ResourceManager::getResourceZipSize(int gameType) const {
    // A type without a package reads as a default Package: sizes 0 and status None. The getters
    // below rely on the same fallback.
    return getSlotInfo(gameType).value_or(Package()).zipSize;
}

std::int64_t ResourceManager::getResourceUnZipSize(int gameType) const {
    return getSlotInfo(gameType).value_or(Package()).unzipSize;
}

// Archive and unpacked files lie side by side until install removes the archive, so a download
// needs room for both.
std::int64_t ResourceManager::getResourceFullSize(int gameType) const {
    return getResourceZipSize(gameType) + getResourceUnZipSize(gameType);
}

bool ResourceManager::canPlayGame(int gameType) const {
    // A package in state Update has files on disk but does not count as playable.
    return getSlotInfo(gameType).value_or(Package()).status == Status::Done;
}

bool ResourceManager::canPlayGame(const std::string& name) const {
    return find(name).value_or(Package()).status == Status::Done;
}

double ResourceManager::progressOfSlot(const std::string& name) const {
    return find(name).value_or(Package()).progress;
}

bool ResourceManager::isDownloadingSlot(const std::string& name) const {
    const std::lock_guard lock(m_Mutex);
    // Includes the package being fetched, which stays at the head until its turn ends it.
    return std::ranges::count(m_DownloadList, name, &Download::name) > 0;
}

int ResourceManager::countDownloadingList() const {
    const std::lock_guard lock(m_Mutex);
    return static_cast<int>(m_DownloadList.size());
}

void ResourceManager::checkResource() {
    // Walks a copy, so the lock is not held while the folders are measured.
    for (const auto& entry : allSlotInfo()) {
        // The files of a queued package are the worker's, and half of them would read as an old edition.
        if (isDownloadingSlot(entry.first)) continue;
        // Read again because the worker may have finished this package since the copy was made.
        // Entries are never erased, so the lookup finds one.
        Package package = *find(entry.first);
        readStoredState(package);
        // Locked for the write alone. Packages are queued on the main thread, which is busy here,
        // so this one cannot have entered the queue while its files were read.
        const std::lock_guard lock(m_Mutex);
        m_SlotInfo[package.name] = package;
    }
}

void ResourceManager::checkResource(const std::vector<Package>& packages) {
    for (Package package : packages) {
        // The name becomes part of a path that is later written and removed, so it is checked
        // before it enters the table.
        if (!core::staysInside(package.name)) {
            engine::logError("ResourceManager: refused the package name %s", package.name.c_str());
        } else if (!isDownloadingSlot(package.name)) {
            const std::lock_guard lock(m_Mutex);
            // The server's entries name no game type.
            Package& known = m_SlotInfo.try_emplace(package.name, package).first->second;
            package.slottype = known.slottype;
            package.olderUnzipSize = known.olderUnzipSize;
            // Replaces the status and progress as well; the call after the loop derives them from
            // the files again.
            known = package;
        }
    }
    // Takes the mutex itself, so it must run after the loop's lock is released.
    checkResource();
}

bool ResourceManager::canDownload() {
    const std::int64_t available = availableStorage();
    engine::logInfo("canDownload => now storage :  %" PRId64, available);
    return available > kStorageFloor;
}

bool ResourceManager::canDownload(int gameType) {
    // Packages already queued have been taken off the estimate, so this asks about the room left
    // beside them.
    return availableStorage() >= getResourceFullSize(gameType);
}

void ResourceManager::downloadSlot(int gameType, bool sendLog) {
    if (!canDownload() || !isAvailableMachine(gameType)) return;
    const std::string name = getMachineName(gameType);
    if (isDownloadingSlot(name) || canPlayGame(name)) return;

    // Must come before the lock below, as it takes the same mutex, which cannot be locked twice by
    // one thread.
    minusAvailableStorage(getResourceFullSize(gameType));
    const std::lock_guard lock(m_Mutex);
    m_SlotInfo[name].status = Status::Download;
    m_SlotInfo[name].sendlog = sendLog;
    // The player's id is noted now, so the worker's logs name whoever asked for the download, even
    // if the user changes meanwhile.
    m_DownloadList.push_back({name, CUserInfo::sharedInstance()->m_UserId});
    // Size 1 means that the queue was empty and no task is pending. Otherwise the current head's
    // turn posts the next one, and a second task here would run turns twice.
    if (m_DownloadList.size() == 1) m_Worker.post([this] { downloadResource(); });
}

int ResourceManager::deleteSlotResource(int gameType) {
    if (!isAvailableMachine(gameType)) return 0;
    const std::string name = getMachineName(gameType);
    const int result = RemoveDirectory(applyResourcePath(name));
    // The platform is asked afresh, which also covers a removal that succeeded in part.
    setAvailableStorage(freeSpace());

    const std::lock_guard lock(m_Mutex);
    m_SlotInfo[name].status = Status::None;
    m_SlotInfo[name].progress = 0;
    return result;
}

// Asks the platform once and then keeps the figure. The inner block ends the lock before
// setAvailableStorage takes it again.
std::int64_t ResourceManager::availableStorage() {
    {
        const std::lock_guard lock(m_Mutex);
        if (m_AvailableStorage) return *m_AvailableStorage;
    }
    const std::int64_t bytes = freeSpace();
    setAvailableStorage(bytes);
    return bytes;
}

void ResourceManager::setAvailableStorage(std::int64_t bytes) {
    engine::logInfo("setAvailableStorage => %" PRId64, bytes);
    const std::lock_guard lock(m_Mutex);
    m_AvailableStorage = bytes;
}

void ResourceManager::plusAvailableStorage(std::int64_t bytes) {
    const std::int64_t before = adjustStorage(bytes);
    engine::logInfo("plusAvailableStorage => %" PRId64 " + %" PRId64 " = %" PRId64, before, bytes,
                    before + bytes);
}

void ResourceManager::minusAvailableStorage(std::int64_t bytes) {
    const std::int64_t before = adjustStorage(-bytes);
    engine::logInfo("minusAvailableStorage => %" PRId64 " - %" PRId64 " = %" PRId64, before, bytes,
                    before - bytes);
}

// From 500, a change of -140 gives back 500 and leaves 360. The -1 for a missing estimate reaches
// just the log lines.
std::int64_t ResourceManager::adjustStorage(std::int64_t change) {
    const std::lock_guard lock(m_Mutex);
    // Until the platform has been asked there is nothing to adjust: its figure will hold the change.
    return m_AvailableStorage ? std::exchange(*m_AvailableStorage, *m_AvailableStorage + change) : -1;
}

std::int64_t ResourceManager::getSizeOfDirectory(const std::string& path) {
    std::int64_t sum = 0;
    std::error_code error;
    // The error_code forms do not throw on a file system error: a folder that cannot be opened, or
    // a failed step, ends the loop with the sum so far.
    for (std::filesystem::recursive_directory_iterator entry(path, error), end; entry != end;
         entry.increment(error)) {
        sum += core::fileSize(entry->path()).value_or(0);
    }
    return sum;
}
