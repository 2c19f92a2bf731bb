// Fetches files into the writable folder, each named by the digest of its address, and calls back when one is
// there. Main thread.
//
//     HTTPDownloader::sharedInstance()->addRequest({{"url", url}}, this, &Profile::pastePhoto);
//     void Profile::pastePhoto(const net::TextMap& info) { show(info.at("localURL")); }
#pragma once

#include <list>
#include <string>

#include "engine/scheduler.h"
#include "net/text_map.h"
#include "net/web/file_fetcher.h"

class HTTPDownloader : public engine::Schedulable {
public:
    // The member that takes the finished request's info, held with its target.
    using SelectorContainer = engine::Callback<const net::TextMap&>;

    // The "localURL" of a file that could not be fetched.
    static constexpr const char* kFailed = "fail";

    // Also resumes the delivery after stopDownload().
    static HTTPDownloader* sharedInstance();
    // Null until the downloader has been used.
    static HTTPDownloader* getInstance();

    // The handler gets `info` back with "localURL" added. These keys are read, and others carried along:
    //   "url"
    //   "checkFileExistence"    "0" fetches the file even if it is there
    //   "temporaryPath"         "1" puts it into the temporary folder
    //   "numbersOfRetryCount"   attempts made so far, of three; comes back raised
    bool addRequest(net::TextMap info, SelectorContainer handler);
    // The call is dropped if the target is gone by then.
    template <class Target, class Function>
    bool addRequest(net::TextMap info, Target* target, Function function) {
        return addRequest(std::move(info), SelectorContainer(target, std::move(function)));
    }
    // Drops every request that has not been handed over, whoever made it.
    void stopDownload(engine::Object* sender = nullptr);

    static std::string getLocalURL(const std::string& url);
    static std::string getTemporaryURL(const std::string& url);
    // Makes the folder; empty if that fails.
    static std::string getTemporaryPath();
    // Removes the temporary folder if it is empty.
    static bool removeTemporaryFiles();

private:
    struct Request {
        net::TextMap info;
        SelectorContainer handler;
        net::FileFetcher::Ticket ticket;
    };
    using Requests = std::list<Request>;

    HTTPDownloader();

    void finish(Requests::iterator request, const net::FileFetcher::Job& job, bool succeeded);
    void update(float) override;

    Requests m_RequestList;
    Requests m_FinishedList;
    net::FileFetcher m_fetcher{"Mozilla/12.0"};
};
