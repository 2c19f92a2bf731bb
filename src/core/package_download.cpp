// ResourceManager: the worker that fetches and unpacks packages, one at a time.
#include <curl/curl.h>

#include <cstdio>
#include <fstream>

#include "core/folders.h"
#include "core/notification_center.h"
#include "core/ports.h"
#include "core/resource_manager.h"
#include "core/unzip.h"
#include "core/user_info.h"
#include "engine/format.h"
#include "engine/http.h"
#include "engine/log.h"

namespace {

using core::Package;

// The pause falls before each retry turn, whichever package is then at the head. A package queued
// alone is thus asked for again about 50 ms after its failure.
constexpr std::chrono::milliseconds kRetryPause{50};
constexpr int kFailuresPerNotice = 60;

enum HttpStatus { kPartialContent = 206, kRequestTimeout = 408, kBadRange = 416, kTooManyRequests = 429 };

std::string folderOf(const Package& package) { return ResourceManager::applyResourcePath(package.name); }
// The archive lies beside the package's folder, not in it. Clearing the old folder before a
// transfer therefore leaves a partial archive to resume from.
std::string archiveOf(const Package& package) { return folderOf(package) + ".zip"; }

void announce(const char* event, const Package& package) {
    core::postValue(event, std::to_string(package.slottype));
}

void sendLog(const std::string& playerId, const char* category, const std::string& information) {
    if (core::Platform* platform = core::ports().platform) {
        platform->sendActionLog({.playerId = playerId, .category = category, .categoryInfo = information});
    }
}

void reportFailure(const std::string& playerId, const std::string& archive, const std::string& reason) {
    engine::logError("ResourceManager: %s failed: %s", archive.c_str(), reason.c_str());
    sendLog(playerId, "DOWNLOAD_FAILED", reason);
}

bool unpack(const std::string& archive, const std::string& folder, const std::string& playerId) {
    // The result holds the reason when unpacking fails and is empty on success, hence the negation
    // below.
    const auto failure = core::unzip(archive, folder);
    if (failure) reportFailure(playerId, archive, *failure);
    return !failure;
}

// Completes the archive, of which `stored` bytes are there. `onStored` hears it grow, and may abort with
// false.
engine::HttpResponse transfer(const Package& package, std::int64_t stored,
                              const std::function<bool(std::int64_t)>& onStored) {
    // Opened at the first bytes, not here, so a request that brings no data leaves the stored part
    // untouched.
    std::ofstream file;
    engine::HttpRequest request{
        .url = package.url, .headers = {"User-Agent: Mozilla/12.0"}, .resumeFrom = stored};
    // With 300 bytes stored, a 206 reply is appended and counted from 300. A 200 reply truncates
    // the file and counts from 0.
    request.onData = [&](int status, std::string_view bytes) {
        if (!file.is_open()) {
            // A host that cannot resume sends the whole archive.
            if (status != kPartialContent) stored = 0;
            file.open(archiveOf(package), std::ios::binary | (stored > 0 ? std::ios::app : std::ios::trunc));
        }
        stored += std::ssize(bytes);
        // After a failed write `onStored` is not called, so the progress counts no bytes that the
        // file refused.
        return file.write(bytes.data(), std::ssize(bytes)) && onStored(stored);
    };
    // Repeats the unchanged count, so that a stop can be noticed between two pieces of data.
    request.onProgress = [&](std::int64_t, std::int64_t) { return onStored(stored); };

    engine::HttpResponse response = engine::fetch(request);
    // Closing flushes, and a failed flush shows in the stream's state, so the close must precede
    // the test. A stream that was never opened passes it.
    if (file.is_open()) file.close();
    if (!file) response.error = "cannot write the archive";
    if (response.errorCode != CURLE_OK) engine::logInfo("CURL resultCode:%d", response.errorCode);
    return response;
}

// Whether asking again would only bring the same answer.
bool isRefusal(const engine::HttpResponse& response) {
    // 404 is a refusal, while 408, 429 and 503 are worth another try. 416 counts as one too, so
    // the caller must look for a stale partial archive first.
    const int status = response.status;
    return (status / 100 == 4 && status != kRequestTimeout && status != kTooManyRequests) ||
           response.errorCode == CURLE_UNSUPPORTED_PROTOCOL || response.errorCode == CURLE_URL_MALFORMAT;
}

}  // namespace

bool ResourceManager::uncompress(const std::string& folder, const std::string& zipName) {
    return unpack(folder + zipName, folder, CUserInfo::sharedInstance()->m_UserId);
}

// One turn for the head of the queue, which must not be empty. Each way out goes through install,
// giveUp or changeDownloadSlot, and these schedule the next turn; a path without one of them would
// stall the queue.
void ResourceManager::downloadResource() {
    std::unique_lock lock(m_Mutex);
    const Download download = m_DownloadList.front();
    // The reference outlives the lock because a map does not move its entries and none is erased.
    // Its fields are still touched under the lock alone; the copy serves the unlocked work.
    Package& entry = m_SlotInfo[download.name];
    entry.status = Package::Status::Download;
    const Package package = entry;
    lock.unlock();

    engine::logInfo("server url %s", package.url.c_str());
    engine::logInfo("local url %s", archiveOf(package).c_str());
    if (do_mkdir(getResourcePath()) != 0) return changeDownloadSlot();
    // An older edition must not mix with the new files.
    RemoveDirectory(folderOf(package));

    const std::int64_t stored = core::fileSize(archiveOf(package)).value_or(0);
    // An archive of full length is unpacked without a request. If it proves bad, install gives up
    // and deletes it, so the next download starts from nothing.
    if (stored > 0 && stored >= package.zipSize) return install(package, download, "file_exist");

    const engine::HttpResponse response = transfer(package, stored, [&](std::int64_t bytes) {
        const std::lock_guard progressLock(m_Mutex);
        entry.progress = package.fraction(bytes);
        return !m_Worker.isStopping();
    });
    if (response.succeeded()) return install(package, download, "curl_pass");

    // The host has nothing at this offset, so the partial archive goes and the next turn asks from
    // byte 0. With nothing stored, 416 falls through to the refusals.
    if (stored > 0 && response.status == kBadRange) {
        std::remove(archiveOf(package).c_str());
    } else if (isRefusal(response)) {
        return giveUp(package, download, engine::format("refused: %d", response.status));
    }
    // `download` was copied before this failure was counted, hence the + 1: a copy that says 59 is
    // the 60th failure.
    if ((download.failCount + 1) % kFailuresPerNotice == 0) announce(core::kDownloadDelayed, package);
    changeDownloadSlot();
}

void ResourceManager::install(const Package& package, const Download& download, const char* failureReason) {
    if (!unpack(archiveOf(package), getResourcePath(), download.playerId)) {
        return giveUp(package, download, failureReason);
    }
    // downloadSlot took off archive and files together. For a 40 MB archive with 100 MB of files
    // it took 140, and 40 come back here.
    if (std::remove(archiveOf(package).c_str()) == 0) plusAvailableStorage(package.zipSize);
    // The state changes before the notice goes out, so a listener finds the package Done and out
    // of the queue.
    removeDownloadSlot(Package::Status::Done);
    announce(core::kDownloadComplete, package);
    if (package.sendlog) sendLog(download.playerId, "DOWNLOAD_COMPLETE", std::to_string(package.slottype));
}

void ResourceManager::giveUp(const Package& package, const Download& download, const std::string& reason) {
    std::remove(archiveOf(package).c_str());
    RemoveDirectory(folderOf(package));
    removeDownloadSlot(Package::Status::None);
    reportFailure(download.playerId, archiveOf(package), reason);
    announce(core::kDownloadFailed, package);
}

// Finishes the head for good. The name must be used before the pop, and a new task is posted just
// when something still waits; downloadSlot posts for a queue that was empty.
void ResourceManager::removeDownloadSlot(Package::Status status) {
    const std::lock_guard lock(m_Mutex);
    Package& entry = m_SlotInfo[m_DownloadList.front().name];
    entry.status = status;
    entry.progress = status == Package::Status::Done ? 1 : 0;
    m_DownloadList.pop_front();
    if (!m_DownloadList.empty()) m_Worker.post([this] { downloadResource(); });
}

// The head has failed for now, and waits for its next turn behind the others.
void ResourceManager::changeDownloadSlot() {
    const std::lock_guard lock(m_Mutex);
    // Counted before the rotation, which turns A, B, C into B, C, A. A single entry stays in
    // place.
    ++m_DownloadList.front().failCount;
    std::ranges::rotate(m_DownloadList, m_DownloadList.begin() + 1);
    m_Worker.postAfter(kRetryPause, [this] { downloadResource(); });
}
