/*
 * Keeps picture requests in a waiting list until the fetcher answers, then moves the info of a
 * success to the finished list, where findData() and getData() look it up by notification name. A
 * failed request just leaves the waiting list.
 */
#include "net/web/picture_downloader.h"

#include "core/singleton.h"
#include "engine/files.h"
#include "net/web/downloader.h"

namespace {

std::string nameOf(const net::TextMap& request) { return net::textOf(request, "notification"); }

}  // namespace

PTHTTPDownloader* PTHTTPDownloader::sharedInstance() {
    return core::singleton<PTHTTPDownloader>([] { return PTHTTPDownloader(); });
}

void PTHTTPDownloader::requestData(net::TextMap request) {
    const std::string url = net::textOf(request, "url");
    const auto queued = m_RequestList.insert(m_RequestList.end(), {std::move(request)});
    // The job keeps its defaults: a picture already there is reused, and attempts start at 0.
    queued->ticket =
        m_fetcher.fetch({url, getLocalURL(url)}, [this, queued](const auto& job, bool succeeded) {
            queued->info["localURL"] = job.path;
            if (succeeded) insertDownloadedData(std::move(queued->info));
            // Also drops the ticket that owns this callback; the fetcher's own hold keeps it alive
            // until it returns.
            m_RequestList.erase(queued);
        });
}

bool PTHTTPDownloader::findData(const std::string& notification) const {
    return std::ranges::find(m_FinishedList, notification, nameOf) != m_FinishedList.end();
}

net::TextMap PTHTTPDownloader::getData(const std::string& notification) {
    const auto found = std::ranges::find(m_FinishedList, notification, nameOf);
    if (found == m_FinishedList.end()) return {};
    net::TextMap request = std::move(*found);
    m_FinishedList.erase(found);
    return request;
}

void PTHTTPDownloader::eraseData(const std::string& notification) {
    m_FinishedList.remove_if([&](const net::TextMap& done) { return nameOf(done) == notification; });
    // Erasing a request drops its ticket, so the callback cannot run later with an iterator to an
    // entry that is gone.
    m_RequestList.remove_if([&](const Request& queued) { return nameOf(queued.info) == notification; });
}

std::string PTHTTPDownloader::localURLFromServerURL(const std::string& url) {
    return HTTPDownloader::getLocalURL(url) + ".jpg";
}

std::string PTHTTPDownloader::findFile(const std::string& url) {
    return engine::Files::instance().find(getLocalURL(url)).value_or("");
}
