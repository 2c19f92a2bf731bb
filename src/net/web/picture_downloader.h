// Fetches the pictures of the inbox and news lists. It calls nobody back: a screen polls for its finished
// requests by their "notification" name. A picture that cannot be fetched never turns up. Main thread.
#pragma once

#include <list>
#include <string>

#include "net/text_map.h"
#include "net/web/file_fetcher.h"

class PTHTTPDownloader {
public:
    static PTHTTPDownloader* sharedInstance();

    // Reads "url" and adds "localURL"; other keys are carried along.
    void requestData(net::TextMap request);
    bool findData(const std::string& notification) const;
    // Takes out the oldest finished request of that name; empty if there is none.
    net::TextMap getData(const std::string& notification);
    // Drops the requests of that name, finished or not.
    void eraseData(const std::string& notification);

    static std::string localURLFromServerURL(const std::string& url);
    static std::string getLocalURL(const std::string& url) { return localURLFromServerURL(url); }
    // The local path if the picture is there, or else the empty text.
    static std::string findFile(const std::string& url);

    int countRequest() const { return static_cast<int>(m_RequestList.size()); }
    void insertDownloadedData(net::TextMap request) { m_FinishedList.push_back(std::move(request)); }

private:
    struct Request {
        net::TextMap info;
        net::FileFetcher::Ticket ticket;
    };

    PTHTTPDownloader() = default;

    std::list<Request> m_RequestList;
    std::list<net::TextMap> m_FinishedList;
    net::FileFetcher m_fetcher{"Mozilla/5.0"};
};
