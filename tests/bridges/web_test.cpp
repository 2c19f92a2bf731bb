/*
 * Runs the game's HTTP code against a real server on the local machine and checks both ends: what
 * the server was asked and what the game received. The server answers on threads of its own and
 * notes each request, while the test thread runs frames until the transfers and their retries are
 * done. requests() does that waiting, so a test calls it before it looks at delivered, the files
 * or the log. Covered are plain form requests, a photo upload, the file downloader and the picture
 * downloader built for named collections.
 */
#include <httplib.h>

#include "core/user_info.h"
#include "engine/files.h"
#include "net/web/downloader.h"
#include "net/web/http_request.h"
#include "net/web/md5.h"
#include "net/web/picture_downloader.h"
#include "tests/support/stage.h"

namespace {

using net::TextMap;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// "/file/X" holds X, "/moved" leads there, "/cut" breaks off, "/flaky" fails once, and all else is an error
// page.
class Web : public test::Stage {
protected:
    // A request as the server got it; target still has the query, which request.path lacks.
    struct Seen {
        std::string target;
        std::string agent;
        std::string body;
        httplib::MultipartFormDataMap parts;
    };

    Web() {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            serve(request, response);
        };
        m_server.Get(".*", handler).Post(".*", handler);
        // The port is bound before the thread starts, so url() has the right number and
        // connections can already queue.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::jthread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::yield();
    }
    // stop() makes listen_after_bind() return; without it the join in m_thread's destructor would
    // wait for ever.
    ~Web() override { m_server.stop(); }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }

    // The requests since the last call, once all retries are over.
    std::vector<Seen> requests() {
        // The frames have to run before the lock is taken, since serve() needs the same mutex to
        // answer.
        wait(2);
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_seen, {});
    }

    void download(TextMap info) {
        HTTPDownloader::sharedInstance()->addRequest(
            std::move(info), [this](const TextMap& done) { delivered.push_back(done); });
    }

    // What the downloader handed back, in order of delivery, which need not be the order of the
    // calls.
    std::vector<TextMap> delivered;

private:
    void serve(const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        m_seen.push_back(
            {request.target, request.get_header_value("User-Agent"), request.body, request.files});
        if (request.path.starts_with("/file/")) {
            // Six characters are "/file/", so "/file/one" is answered with "one".
            response.body = request.path.substr(6);
        } else if (request.path == "/moved") {
            response.set_redirect("/file/here");
        } else if (request.path == "/cut") {
            // Promises 100 bytes, sends four and gives up, so the client sees a broken transfer
            // and not a short file.
            response.set_content_provider(100, "image/png",
                                          [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                              sink.write("half", 4);
                                              return false;
                                          });
        } else if (request.path != "/flaky" || !std::exchange(m_flakyHasFailed, true)) {
            // The first "/flaky" sets the flag and lands here; later ones match no branch and get
            // the default answer with an empty body.
            response.status = 500;
            response.body = "<h1>Sorry</h1>";
        }
    }

    // Guards m_seen and m_flakyHasFailed, which the server's threads write and the test thread
    // reads.
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
    bool m_flakyHasFailed = false;
    httplib::Server m_server;
    int m_port = 0;
    // Declared last so that it is destroyed, and thereby joined, first, while the server, the
    // mutex and the record still exist.
    std::jthread m_thread;
};

TEST_F(Web, FormsAreSentInKeyOrderWithTheirOwnEncoding) {
    CVMHttpRequest& http = *CVMHttpRequest::sharedInstance();
    http.Request(url("/file/a"), CVMHttpRequest::kPost,
                 {{"signature", "x+y=~\xC3"}, {"orderNo", "1.2-/:@\\_"}, {"receipt", "a b"}});
    http.Request(url("/file/b"), CVMHttpRequest::kGet, {{"k", "x+y"}});
    // A method that is neither GET nor POST sends nothing, so three requests arrive and not four.
    http.Request(url("/file/never"), 2);
    http.Request(url("/gone"), CVMHttpRequest::kPost);

    const std::vector<Seen> seen = requests();
    ASSERT_THAT(seen, SizeIs(3));
    EXPECT_EQ(seen[0].body, "orderNo=1.2-/:@\\_&receipt=a%20b&signature=x%2By%3D%7E%C3&");
    // A GET puts its values into the query unescaped, and each pair ends with & here too, even the
    // last.
    EXPECT_EQ(seen[1].target, "/file/b?k=x+y&");
    EXPECT_EQ(seen[2].body, "");
    EXPECT_THAT(log(), HasSubstr("failed / message : HTTP 500"));
    EXPECT_THAT(log(), HasSubstr("CVMHttpRequest::OnResponse() / Request(GET) completed"));

    // Without a tag only a failure is logged.
    const std::size_t before = log().size();
    CVMHttpRequest::OnResponse("", {.status = 200});
    CVMHttpRequest::OnResponse("", {.error = "refused"});
    EXPECT_THAT(log().substr(before),
                AllOf(HasSubstr("CVMHttpRequest::OnResponse() / failed / message : refused"),
                      Not(HasSubstr("completed"))));
}

TEST_F(Web, ALargePhotoIsUploadedWhole) {
    CUserInfo::sharedInstance()->m_UserIdx = 5'000'000'000;
    std::string photo(200'000, '\0');
    // Counts through all 256 byte values again and again, so a zero byte or a change of encoding
    // on the way would show.
    std::iota(photo.begin(), photo.end(), '\0');
    std::string answer;
    CVMHttpRequest::sharedInstance()->PostRequest(
        url("/file/address"), "KEY", photo,
        [&](const engine::HttpResponse& response) { answer = response.body; });

    const auto parts = requests().at(0).parts;
    ASSERT_THAT(parts,
                ElementsAre(testing::Key("userfile"), testing::Key("useridx"), testing::Key("useruid")));
    EXPECT_EQ(parts.find("userfile")->second.filename, "5000000000##KEY");
    // Compared as a truth value to keep 200,000 bytes out of a failure message.
    EXPECT_TRUE(parts.find("userfile")->second.content == photo);
    EXPECT_EQ(parts.find("useridx")->second.content, "5000000000");
    EXPECT_EQ(parts.find("useruid")->second.content, "KEY");
    EXPECT_EQ(answer, "address");
}

TEST_F(Web, FilesAreNamedByDigestAndFetchedOnceUnlessAskedAfresh) {
    EXPECT_EQ(md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string address = url("/file/one");
    download({{"url", address}, {"mine", "kept"}});
    download({{"url", address}});
    EXPECT_EQ(requests().at(0).agent, "Mozilla/12.0");
    ASSERT_THAT(delivered, SizeIs(2));
    const std::string path = folder.path() + md5(address);
    // The caller's own entries come back beside the local path and the defaults that were filled
    // in.
    EXPECT_EQ(delivered[0], (TextMap{{"url", address},
                                     {"mine", "kept"},
                                     {"localURL", path},
                                     {"checkFileExistence", "1"},
                                     {"temporaryPath", "0"}}));

    // The file now differs from the server's, so its content tells whether it was fetched again: a
    // plain request leaves it alone, one with checkFileExistence "false" brings back "one".
    folder.write(md5(address), "stale");
    download({{"url", address}});
    EXPECT_THAT(requests(), IsEmpty());
    EXPECT_THAT(log(), HasSubstr("test testurl 1: " + address));
    download({{"url", address}, {"checkFileExistence", "false"}});
    download({{"url", url("/moved")}, {"temporaryPath", "1"}});
    requests();
    EXPECT_EQ(engine::readFile(path), "one");
    // The name comes from the address that was asked for, not from the one it redirects to.
    EXPECT_EQ(engine::readFile(folder.path() + "temporary/" + md5(url("/moved"))), "here");
}

TEST_F(Web, ABadAddressFailsAfterThreeAttemptsLeavesNoFileAndHoldsNobodyUp) {
    const std::string localFile = "file://" + folder.write("secret", "text");
    for (const std::string& address : {url("/error"), url("/cut"), localFile}) {
        delivered.clear();
        download({{"url", address}});
        // Each round asks for this same address, so the check for an existing file is off to make
        // sure it reaches the server.
        download({{"url", url("/file/next")}, {"checkFileExistence", "0"}});
        EXPECT_THAT(requests(), SizeIs(address == localFile ? 1 : 4)) << address;
        ASSERT_THAT(delivered, SizeIs(2));
        // The good file overtakes the bad one, which is still being retried.
        EXPECT_EQ(delivered[0]["url"], url("/file/next"));
        EXPECT_EQ(delivered[1]["localURL"], "fail");
        EXPECT_FALSE(std::filesystem::exists(HTTPDownloader::getLocalURL(address)));
    }

    delivered.clear();
    // The count given is where the attempts start: from 2 one is left and it comes back as 3,
    // while from 0 "/flaky" succeeds on its second. That makes three requests.
    download({{"url", url("/error")}, {"numbersOfRetryCount", "2"}});
    download({{"url", url("/flaky")}, {"numbersOfRetryCount", "0"}});
    EXPECT_THAT(requests(), SizeIs(3));
    ASSERT_THAT(delivered, SizeIs(2));
    EXPECT_EQ(delivered[0]["numbersOfRetryCount"], "3");
    EXPECT_EQ(delivered[1]["localURL"], HTTPDownloader::getLocalURL(url("/flaky")));
}

TEST_F(Web, NothingIsDeliveredAfterAStopOrToATargetThatIsGone) {
    auto target = engine::make<engine::Object>();
    HTTPDownloader* downloader = HTTPDownloader::sharedInstance();
    downloader->addRequest({{"url", url("/file/a")}}, target.get(), [] { ADD_FAILURE(); });
    // The stop comes from inside a delivery, when the two downloads queued after it are still to
    // be handed over.
    downloader->addRequest({{"url", url("/file/b")}}, [&] { downloader->stopDownload(); });
    download({{"url", url("/file/finished")}});
    download({{"url", url("/error")}});
    target.reset();
    // Each address was asked for once: after the stop the failing one is not tried again.
    EXPECT_THAT(requests(), SizeIs(4));
    EXPECT_THAT(delivered, IsEmpty());

    download({{"url", url("/file/held")}});
    // While this is set a finished download is kept back. The next request lets it through, so
    // both are delivered in the end.
    CUserInfo::sharedInstance()->m_DownloadsAbandoned = true;
    requests();
    EXPECT_THAT(delivered, IsEmpty());
    download({{"url", url("/file/releases")}});
    requests();
    EXPECT_THAT(delivered, SizeIs(2));
}

TEST_F(Web, PicturesAreCollectedByNameInOrder) {
    PTHTTPDownloader& pictures = *PTHTTPDownloader::sharedInstance();
    const auto request = [&](const char* path, const char* name) {
        pictures.requestData({{"url", url(path)}, {"notification", name}});
    };
    // The failed picture is the first of its name, yet it leaves no entry and does not hold up
    // those behind it.
    request("/error", "inbox");
    request("/file/1", "inbox");
    request("/file/2", "news");
    request("/file/3", "inbox");
    EXPECT_EQ(requests().at(0).agent, "Mozilla/5.0");
    // Failed requests are counted off as well, otherwise the count would stay at one.
    EXPECT_EQ(pictures.countRequest(), 0);

    request("/file/4", "news");
    // Erasing a name drops the picture that had already arrived and also the one still on its way.
    pictures.eraseData("news");
    requests();
    EXPECT_FALSE(pictures.findData("news"));
    // getData() takes the oldest entry out as it returns it, so the calls here depend on their
    // order: "1", then "3", then an empty map. findData() only looks.
    EXPECT_EQ(pictures.getData("inbox")["localURL"], folder.path() + md5(url("/file/1")) + ".jpg");
    EXPECT_TRUE(pictures.findData("inbox"));
    EXPECT_EQ(engine::readFile(pictures.getData("inbox")["localURL"]), "3");
    EXPECT_THAT(pictures.getData("inbox"), IsEmpty());
    EXPECT_EQ(pictures.findFile(url("/error")), "");
}

}  // namespace
