/*
 * Runs ResourceManager's package downloads against a real HTTP server on loopback, with files in a
 * temporary folder. The fixture builds a small archive, publishes it as the classic package and
 * records the Range header of each request for it. Tests prepare what lies on storage or change
 * how the host serves, start a download, and wait until a notification reports the outcome. They
 * then compare the notification, the web log, the requested ranges and the files left behind.
 * Other tests work on stored files alone, to check how states, sizes and free space are judged.
 */
#include <httplib.h>
#include <minizip/zip.h>

#include <filesystem>

#include "core/random.h"
#include "core/resource_manager.h"
#include "core/settings.h"
#include "tests/core/fixture.h"
#include "tests/support/catalogue.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Status = core::Package::Status;
using Entries = std::vector<std::pair<std::string, std::string>>;

// Catalogue types with different fates on the host: classic is served, oz is answered with 503,
// and farm has no route, so it is not found.
constexpr int kClassic = 1;
constexpr int kFarm = 20;
constexpr int kOz = 27;
constexpr std::int64_t kPictureSize = 50'000;

// Packs the entries in the given order, which matters to the tests of bad archives. A name ending
// in a slash with no content makes a folder entry.
std::string zipOf(const Entries& entries) {
    const test::TemporaryFolder folder;
    const std::string path = folder.path() + "made.zip";
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, content] : entries) {
        zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1);
        zipWriteInFileInZip(zip, content.data(), content.size());
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    // The bytes must be read before the temporary folder goes out of scope.
    return *engine::readFile(path);
}

// Random bytes hardly compress, so the archive stays near 50,000 bytes and the cuts at 1,000 and
// 20,000 fall inside it. The fixed seed makes the same picture on each run.
std::string noise() {
    core::Random generator(1);
    std::string bytes(kPictureSize, '\0');
    std::ranges::generate(bytes, [&] { return static_cast<char>(generator.next()); });
    return bytes;
}

// A content host on loopback that publishes the classic package.
struct Packages : test::CoreStage {
    Packages() {
        host.Get("/mobile/download/v_2/classic.zip", [this](const auto& request, auto& response) {
            // Held through the whole answer, since the host calls this on its own threads while a
            // test may read the ranges or replace serve.
            const std::lock_guard lock(mutex);
            ranges.push_back(request.get_header_value("Range"));
            // With the parsed ranges gone, the library sends the full content with a normal
            // status, like a host that does not know ranges.
            if (ignoresRanges) const_cast<httplib::Request&>(request).ranges.clear();
            serve(response);
        });
        host.Get("/mobile/download/v_2/oz.zip", [](const auto&, auto& response) { response.status = 503; });
        // Takes whichever port is free, so the tests do not depend on a fixed one.
        core::settings().contentUrl =
            "http://127.0.0.1:" + std::to_string(host.bind_to_any_port("127.0.0.1"));
        // Listening blocks, so it gets a thread, and the constructor waits until the host is up
        // before a test can send a request.
        thread = std::thread([this] { host.listen_after_bind(); });
        while (!host.is_running()) std::this_thread::yield();

        // States the true sizes of the archive made here; whether a stored file counts as partial,
        // whole or too large is judged by them.
        folder.write("packages.json", engine::format(R"({"classic": {"zip": %zu, "unpacked": %zu}})",
                                                     archive.size(), picture.size()));
        packages = ResourceManager::sharedInstance();
        for (const char* event : {core::kDownloadComplete, core::kDownloadFailed, core::kDownloadDelayed}) {
            listenTo(event);
        }
    }
    ~Packages() override {
        // Workers may still be talking to the host, so they finish first. The thread is joined
        // last, because destroying a running std::thread ends the program.
        engine::settleWorkers();
        host.stop();
        thread.join();
    }

    // Forgets earlier notifications, then waits for the first new one, so afterwards heard belongs
    // to this download.
    void download(int gameType) {
        heard.clear();
        packages->downloadSlot(gameType, true);
        ASSERT_TRUE(waitUntil([this] { return !heard.empty(); }));
    }
    // The host answers on threads of its own, which may still be serving an earlier request.
    using Serve = std::function<void(httplib::Response&)>;
    // The wrapper receives the present way of serving and returns the new one, so several changes
    // can be stacked.
    void serveWith(const std::function<Serve(Serve)>& wrap) {
        const std::lock_guard lock(mutex);
        serve = wrap(serve);
    }
    void breakFirstTransfer() {
        serveWith([this](Serve whole) -> Serve {
            return [this, whole](httplib::Response& response) {
                // The current request is already in the list, so a size of 1 means the first
                // transfer and later ones are served whole.
                if (ranges.size() > 1) return whole(response);
                // Announces the full size, sends 20,000 bytes and then gives up, which breaks the
                // connection in the middle of the body.
                response.set_content_provider(archive.size(), "application/zip",
                                              [this](auto, auto, auto& sink) {
                                                  sink.write(archive.data(), 20'000);
                                                  return false;
                                              });
            };
        });
    }
    void expectInstalled() {
        EXPECT_THAT(heard, ElementsAre("USER_DOWNLOAD_SLOT_COMPLETE:1"));
        EXPECT_TRUE(packages->canPlayGame(kClassic));
        // Compared inside EXPECT_TRUE, so a failure does not print 50,000 raw bytes.
        EXPECT_TRUE(stored("classic/art/bg.png") == picture);
        EXPECT_FALSE(stored("classic.zip"));
    }
    // The check works the state out again from what is on storage, so the result does not rest on
    // what a download left in memory.
    Status statusAfterCheck(int gameType) {
        packages->checkResource();
        return packages->getSlotInfo(gameType)->status;
    }
    std::vector<std::string> askedRanges() {
        const std::lock_guard lock(mutex);
        return ranges;
    }
    static std::optional<std::string> stored(const char* path) {
        return engine::readFile(ResourceManager::applyResourcePath(path));
    }

    // Has to stay above archive: members are initialised in the order they are declared, and the
    // archive is packed from this picture.
    const std::string picture = noise();
    const std::string archive =
        zipOf({{"classic/", ""}, {"classic/art/", ""}, {"classic/art/bg.png", picture}});
    Serve serve = [this](auto& response) { response.set_content(archive, "application/zip"); };
    bool ignoresRanges = false;
    ResourceManager* packages = nullptr;
    std::mutex mutex;
    std::vector<std::string> ranges;
    httplib::Server host;
    std::thread thread;
};

TEST_F(Packages, ADownloadReplacesTheOldEditionAndCanBeDeleted) {
    // A folder whose content does not have the listed size counts as an old edition, hence Update.
    folder.write("Resources/classic/v1.0/LICENSE", "old");
    EXPECT_EQ(statusAfterCheck(kClassic), Status::Update);
    download(kClassic);
    expectInstalled();
    EXPECT_THAT(webLog, ElementsAre("DOWNLOAD_COMPLETE 1"));
    // The remaining space is logged with the unpacked size taken off: 1,000,000,000 less 50,000.
    EXPECT_THAT(log(), HasSubstr("= " + std::to_string(freeBytes - kPictureSize)));
    EXPECT_EQ(statusAfterCheck(kClassic), Status::Done);

    // An installed package is not queued again.
    packages->downloadSlot(kClassic, true);
    EXPECT_EQ(packages->countDownloadingList(), 0);
    EXPECT_EQ(packages->deleteSlotResource(kClassic), 0);
    EXPECT_EQ(statusAfterCheck(kClassic), Status::None);
}

TEST_F(Packages, AnArchiveLeftByAnEarlierRunIsResumed) {
    folder.write("Resources/classic.zip", archive.substr(0, 1000));
    EXPECT_EQ(statusAfterCheck(kClassic), Status::Partial);
    // Progress is the stored part of the archive's full size.
    EXPECT_DOUBLE_EQ(packages->progressOfSlot("classic"), 1000.0 / archive.size());
    download(kClassic);
    expectInstalled();
    EXPECT_THAT(askedRanges(), ElementsAre("bytes=1000-"));
}

TEST_F(Packages, ABrokenTransferGoesOnWhereItStopped) {
    breakFirstTransfer();
    download(kClassic);
    expectInstalled();
    // The first request has no Range header; the second starts at the byte after the 20,000
    // received.
    EXPECT_THAT(askedRanges(), ElementsAre("", "bytes=20000-"));
}

TEST_F(Packages, ARefusedResumeStartsAfresh) {
    serveWith([this](Serve whole) -> Serve {
        return [this, whole](httplib::Response& response) {
            // The lock is held while serving, so the last entry is the current request. Requests
            // with a range get 416, and the download must drop the stored bytes and ask again
            // without one.
            if (ranges.back().empty()) return whole(response);
            response.status = 416;
        };
    });
    folder.write("Resources/classic.zip", "another edition");
    download(kClassic);
    expectInstalled();
}

TEST_F(Packages, AWholeAnswerToAResumeIsNotAppended) {
    serveWith([this](Serve whole) {
        // Set here because serveWith holds the lock that the host's handler also takes.
        ignoresRanges = true;
        return whole;
    });
    folder.write("Resources/classic.zip", "another edition");
    breakFirstTransfer();
    download(kClassic);
    expectInstalled();
    // The stored text has 15 bytes. Going on from 20,000 and not 20,015 shows that the full answer
    // replaced it.
    EXPECT_THAT(askedRanges(), ElementsAre("bytes=15-", "bytes=20000-"));
}

TEST_F(Packages, AWholeArchiveOnStorageNeedsNoTransfer) {
    folder.write("Resources/classic.zip", archive);
    download(kClassic);
    expectInstalled();
    EXPECT_THAT(askedRanges(), ElementsAre());
}

TEST_F(Packages, ABadArchiveOnStorageFailsWithoutATransferAndAQuietDownloadLogsNothing) {
    // Longer than the listed size, so there is nothing left to fetch and unpacking fails at once.
    folder.write("Resources/classic.zip", std::string(archive.size() + 10, 'x'));
    packages->downloadSlot(kClassic, false);
    ASSERT_TRUE(waitUntil([this] { return !heard.empty(); }));
    EXPECT_THAT(heard, ElementsAre("USER_DOWNLOAD_SLOT_FAILED:1"));
    // Failures are logged even though the download was started with false; a success then leaves
    // no entry, as the second attempt shows.
    EXPECT_THAT(webLog, ElementsAre("DOWNLOAD_FAILED zip_open_fail", "DOWNLOAD_FAILED file_exist"));
    EXPECT_THAT(askedRanges(), ElementsAre());
    EXPECT_FALSE(stored("classic.zip"));
    EXPECT_EQ(statusAfterCheck(kClassic), Status::None);

    heard.clear();
    webLog.clear();
    // The bad file is gone by now, so the same call fetches the archive afresh.
    packages->downloadSlot(kClassic, false);
    ASSERT_TRUE(waitUntil([this] { return !heard.empty(); }));
    expectInstalled();
    EXPECT_THAT(webLog, ElementsAre());
}

TEST_F(Packages, AnUnavailablePackageWaitsItsTurnAndAMissingOneFails) {
    packages->downloadSlot(kOz, false);
    // Asking again does not queue it twice: the count below is 1 even after a third request.
    packages->downloadSlot(kOz, false);
    download(kClassic);
    // The 503 for oz must not hold up classic, nor announce itself for a quiet request.
    expectInstalled();
    download(kFarm);
    EXPECT_THAT(heard, ElementsAre("USER_DOWNLOAD_SLOT_FAILED:20"));
    EXPECT_EQ(statusAfterCheck(kFarm), Status::None);

    download(kOz);
    EXPECT_THAT(heard, ElementsAre("USER_DOWNLOAD_SLOT_DELAYED:27"));
    EXPECT_EQ(packages->countDownloadingList(), 1);
    // A delayed package stays queued, and the body of the 503 is not kept as an archive.
    EXPECT_EQ(statusAfterCheck(kOz), Status::Download);
    EXPECT_FALSE(stored("oz.zip"));
}

TEST_F(Packages, ACorruptArchiveIsLoggedAndLeavesNothing) {
    std::string damaged = archive;
    // One flipped bit in the middle lands in the picture's data. The archive still opens, but the
    // checksum fails, which minizip reports as -105.
    damaged[damaged.size() / 2] ^= 1;
    serveWith([&](Serve) -> Serve {
        return [damaged](auto& response) { response.set_content(damaged, "application/zip"); };
    });
    download(kClassic);
    EXPECT_THAT(heard, ElementsAre("USER_DOWNLOAD_SLOT_FAILED:1"));
    EXPECT_THAT(webLog, ElementsAre("DOWNLOAD_FAILED classic/art/bg.png: -105", "DOWNLOAD_FAILED curl_pass"));
    EXPECT_THAT(log(), HasSubstr("classic.zip failed"));
    EXPECT_EQ(statusAfterCheck(kClassic), Status::None);
}

TEST_F(Packages, UnpackingRefusesBadArchives) {
    // Cutting 30 bytes removes the directory's end record, so the archive does not open. Names
    // that climb out of the folder or are absolute are refused, and one of 600 characters is too
    // long to read. Order counts too: "b/file" comes before its folder exists, and "c/" cannot be
    // made where a file "c" already lies.
    const std::pair<std::string, const char*> cases[] = {
        {"<html>Not found</html>", "zip_open_fail"},
        {archive.substr(0, archive.size() - 30), "zip_open_fail"},
        {zipOf({{"../escaped", "x"}}), "unsafe_name"},
        {zipOf({{"a/", ""}, {"a/../../escaped", "x"}}), "unsafe_name"},
        {zipOf({{folder.path() + "escaped", "x"}}), "unsafe_name"},
        {zipOf({{std::string(600, 'n'), "x"}}), "file_read_fail"},
        {zipOf({{"b/file", "x"}, {"b/", ""}}), "open_destination"},
        {zipOf({{"c", "x"}, {"c/", ""}}), "make_directory"},
    };
    // Clearing the log ties the one reason found to this archive.
    for (const auto& [content, reason] : cases) {
        webLog.clear();
        folder.write("Resources/bad.zip", content);
        EXPECT_FALSE(ResourceManager::uncompress(ResourceManager::getResourcePath(), "bad.zip"));
        EXPECT_THAT(webLog, ElementsAre(std::string("DOWNLOAD_FAILED ") + reason));
    }
    EXPECT_FALSE(stored("../escaped"));
}

TEST_F(Packages, StoredFilesDecideEachState) {
    constexpr int kHalloween = 32;
    const std::int64_t farmZip = packages->getResourceZipSize(kFarm);
    // Two different sizes of the halloween folder are accepted as complete. A farm archive of
    // exactly the listed size is still Partial with progress 1, as it has yet to be unpacked,
    // while one byte more makes it worthless.
    const struct {
        const char* path;
        std::int64_t size;
        int gameType;
        Status status;
        double progress;
    } cases[] = {
        {"Resources/halloween/a.png", 8'097'771, kHalloween, Status::Done, 0},
        {"Resources/halloween/a.png", 3'895'373, kHalloween, Status::Done, 0},
        {"Resources/halloween/a.png", 100, kHalloween, Status::Update, 0},
        {"Resources/farm.zip", farmZip / 2, kFarm, Status::Partial, 0.5},
        {"Resources/farm.zip", farmZip, kFarm, Status::Partial, 1},
        {"Resources/farm.zip", farmZip + 1, kFarm, Status::None, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.size);
        // Clears what the previous row left, since several rows share a machine.
        packages->deleteSlotResource(row.gameType);
        folder.write(row.path, std::string(static_cast<std::size_t>(row.size), 'x'));
        EXPECT_EQ(statusAfterCheck(row.gameType), row.status);
        EXPECT_NEAR(packages->progressOfSlot(ResourceManager::getMachineName(row.gameType)), row.progress,
                    1e-6);
        std::remove(ResourceManager::applyResourcePath("farm.zip").c_str());
    }

    // Folders and files are told apart by what they are, not by their names.
    folder.write("Resources/halloween/v1.0/README", "x");
    EXPECT_EQ(packages->deleteSlotResource(kHalloween), 0);
    EXPECT_FALSE(std::filesystem::exists(ResourceManager::applyResourcePath("halloween")));
    // Deleting a folder that is already gone counts as success.
    EXPECT_EQ(packages->deleteSlotResource(kHalloween), 0);
    EXPECT_EQ(statusAfterCheck(kHalloween), Status::None);
    EXPECT_STREQ(ResourceManager::getMachineName(69), "rizuvivudere");
    // An unknown type has an empty name, but one without a title yields a null pointer, so callers
    // have to expect both.
    EXPECT_STREQ(ResourceManager::getMachineName(2), "");
    EXPECT_EQ(ResourceManager::getMachineName(test::kNoTitleType), nullptr);
}

TEST_F(Packages, TheServersListGivesNewSizesButNoPaths) {
    folder.write("Resources/farm/a.png", "12345");
    // The new unpacked size of 5 matches the five stored bytes, which makes farm playable. The
    // entry whose name is a path is not taken into the list.
    packages->checkResource({{.name = "farm", .zipSize = 3, .unzipSize = 5}, {.name = "../farm"}});
    EXPECT_TRUE(packages->canPlayGame(kFarm));
    EXPECT_EQ(packages->getSlotInfo(kFarm)->slottype, kFarm);
    EXPECT_FALSE(packages->allSlotInfo().contains("../farm"));
}

TEST_F(Packages, DownloadsNeedRoomAndAPackage) {
    // With exactly 20 MiB free the download is refused without being queued; the single byte added
    // below is enough to let it start.
    freeBytes = 20 * 1024 * 1024;
    packages->downloadSlot(kOz, false);
    EXPECT_TRUE(packages->canDownload(kOz));
    packages->plusAvailableStorage(1);
    // None of these types has a package to fetch, so the calls leave the queue empty.
    for (const int unknown : {-1, 2, test::kNoTitleType}) packages->downloadSlot(unknown, false);
    EXPECT_EQ(packages->countDownloadingList(), 0);

    packages->downloadSlot(kOz, false);
    EXPECT_TRUE(packages->isDownloadingSlot("oz"));
    // A package already on its way cannot be requested anew.
    EXPECT_FALSE(packages->canDownload(kOz));
}

}  // namespace
