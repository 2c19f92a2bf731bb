/*
 * Takes a download through two lists: addRequest() queues it and starts the fetcher, finish()
 * records the outcome and shifts it to the finished list, and the scheduled update() hands it to
 * its handler. A request owns the fetcher's ticket, so clearing it from the waiting list cancels
 * its job. stopDownload() empties both lists and pauses update(), which sharedInstance() resumes.
 */
#include "net/web/downloader.h"

#include "core/folders.h"
#include "core/singleton.h"
#include "core/user_info.h"
#include "engine/files.h"
#include "net/web/md5.h"

namespace {

constexpr const char* kAttemptsKey = "numbersOfRetryCount";

HTTPDownloader* instance = nullptr;

// Empty text, 0 and false count as no; other text is yes, even False with a capital.
bool isTrue(const std::string& text) { return !text.empty() && text != "0" && text != "false"; }

}  // namespace

HTTPDownloader::HTTPDownloader() { scheduleUpdate(); }

HTTPDownloader* HTTPDownloader::sharedInstance() {
    instance = core::singleton<HTTPDownloader>([] { return HTTPDownloader(); });
    instance->resume();
    return instance;
}

HTTPDownloader* HTTPDownloader::getInstance() { return instance; }

bool HTTPDownloader::addRequest(net::TextMap info, SelectorContainer handler) {
    CUserInfo::sharedInstance()->m_DownloadsAbandoned = false;
    const bool reuseFile = isTrue(info.try_emplace("checkFileExistence", "1").first->second);
    const bool temporary = isTrue(info.try_emplace("temporaryPath", "0").first->second);
    const std::string url = net::textOf(info, "url");
    // atoi() makes 0 of a missing count; a count of 2 leaves one attempt of the three.
    const net::FileFetcher::Job job{.url = url,
                                    .path = temporary ? getTemporaryURL(url) : getLocalURL(url),
                                    .reuseFile = reuseFile,
                                    .attempts = std::atoi(net::textOf(info, kAttemptsKey).c_str())};

    // Listed before the fetch because finish() is bound to the iterator, which stays valid while
    // other entries come and go.
    const auto request = m_RequestList.insert(m_RequestList.end(), {std::move(info), std::move(handler)});
    request->ticket = m_fetcher.fetch(job, std::bind_front(&HTTPDownloader::finish, this, request));
    return true;
}

void HTTPDownloader::stopDownload(engine::Object*) {
    pause();
    m_FinishedList.clear();
    m_RequestList.clear();
}

void HTTPDownloader::finish(Requests::iterator request, const net::FileFetcher::Job& job, bool succeeded) {
    request->info["localURL"] = succeeded ? job.path : kFailed;
    if (request->info.contains(kAttemptsKey)) request->info[kAttemptsKey] = std::to_string(job.attempts);
    m_FinishedList.splice(m_FinishedList.end(), m_RequestList, request);
}

void HTTPDownloader::update(float) {
    // A handler may add requests or stop them all.
    while (!m_FinishedList.empty() && !CUserInfo::sharedInstance()->m_DownloadsAbandoned) {
        // Taken off the list before the call, so a handler that clears the lists does not destroy
        // the request it is using.
        const Request request = std::move(m_FinishedList.front());
        m_FinishedList.pop_front();
        request.handler(request.info);
    }
}

std::string HTTPDownloader::getLocalURL(const std::string& url) {
    return engine::Files::instance().writableFolder() + md5(url);
}

std::string HTTPDownloader::getTemporaryURL(const std::string& url) {
    const std::string folder = getTemporaryPath();
    return folder.empty() ? folder : folder + md5(url);
}

std::string HTTPDownloader::getTemporaryPath() {
    const std::string folder = engine::Files::instance().writableFolder() + "temporary";
    return do_mkdir(folder) == 0 ? folder + "/" : std::string();
}

bool HTTPDownloader::removeTemporaryFiles() {
    std::error_code ignored;
    // remove() refuses a folder that still holds files, and the error code keeps that from
    // throwing.
    return std::filesystem::remove(getTemporaryPath(), ignored);
}
