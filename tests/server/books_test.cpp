// The books on disk: who may read them, what a full disk or a damaged file does, and the copy kept of them.
#include <sys/stat.h>

#include <fstream>

#include "server/server.h"
#include "tests/support/stage.h"

namespace {

namespace fs = std::filesystem;
using namespace server;
using testing::HasSubstr;

// Runs a server over a temporary folder and checks what it leaves on disk: the books, their backup
// copy, the write-ahead log and the mark of open books. The fixture names the paths; its helpers
// start a server and let its destructor stop it before they return, so a test can then read,
// damage or replace the files. A failed start throws, and refusal() turns that into text which a
// test can match. The last test instead reads the files of a running server and lays them out in
// another folder, as a kill would leave them.
constexpr int kPage = 4096;
constexpr int kPlayers = 40;

fs::perms modeOf(const fs::path& file) { return fs::status(file).permissions() & fs::perms::all; }

// A file that can't be opened reads as an empty string, so a caller for whom the file must exist
// has to check for that.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The stream is a temporary, so the bytes are flushed and the file closed when the statement ends.
// It makes no folders: callers create them first.
void writeFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// What keeps a server from starting on the folder; empty when it starts.
std::string refusal(const fs::path& folder) {
    try {
        // The server is a temporary too: one that starts is stopped again before the empty string
        // is returned.
        Server{{.data = folder}};
        return "";
    } catch (const std::exception& failure) {
        return failure.what();
    }
}

class Disk : public testing::Test {
protected:
    fs::path folder() const { return data.path() + "books"; }
    fs::path books() const { return folder() / "books.sqlite"; }
    fs::path copy() const { return folder() / "books.sqlite.backup"; }

    // Signs up the players, and stops cleanly.
    void fillBooks() {
        Server server({.data = folder()});
        server.with([](Books& books) {
            for (int i = 0; i < kPlayers; ++i) books.signUp({"player " + std::to_string(i)});
        });
    }
    // This is a full start and stop, with all that a start does to the folder, such as renewing
    // the copy and reporting a damaged log.
    int playersIn(const fs::path& at) {
        Server server({.data = at});
        return static_cast<int>(
            server.with([](Books& books) { return *books.db.value("SELECT count(*) FROM accounts"); }));
    }

    test::TemporaryFolder data;
};

TEST_F(Disk, TheBooksAreTheOwnersAloneAndEachCommitReachesTheDisk) {
    Server server({.data = folder()});
    // The commit gives the log something to hold. The modes are read while the server runs,
    // because SQLite deletes the log when the last connection closes cleanly.
    server.with([](Books& books) { books.signUp({"alice"}); });
    for (const fs::path& file : {books(), fs::path(books().string() + "-wal"), copy()})
        EXPECT_EQ(modeOf(file), fs::perms::owner_read | fs::perms::owner_write) << file;
    // SQLite's number for FULL. With a write-ahead log, FULL syncs the log at every commit, which
    // NORMAL (1) does not.
    constexpr int kFull = 2;
    EXPECT_EQ(server.with([](Books& books) { return *books.db.value("PRAGMA synchronous"); }), kFull);
}

TEST_F(Disk, AFullDiskIsWhatTheFailureSaysAndTheBooksCarryOn) {
    Server server({.data = folder()});
    // It cannot be set below the pages in use.
    server.with([](Books& books) { books.db.script("PRAGMA max_page_count = 1"); });
    // The name takes 8 * 4096 = 32,768 bytes, far more than one page, so storing it needs new
    // pages, and the limit above grants none.
    const auto fill = [&] {
        server.with([](Books& books) {
            Player& player = books.signUp({"alice"});
            player.nickname = std::string(8 * kPage, 'a');
        });
    };
    try {
        fill();
        ADD_FAILURE() << "a full disk took the transaction";
    } catch (const std::runtime_error& failure) {
        EXPECT_THAT(failure.what(), HasSubstr("full"));
    }
    // The same server must now take the same sign-up, so the failed transaction may leave nothing
    // behind that stands in its way.
    server.with([](Books& books) { books.db.run("PRAGMA max_page_count = 1000000"); });
    EXPECT_NO_THROW(fill());
}

TEST_F(Disk, DamagedBooksAreRefusedWithTheirNameAndTheCopyStaysSound) {
    fillBooks();
    EXPECT_EQ(playersIn(folder()), kPlayers);  // and takes the copy
    const std::string sound = contentsOf(books());
    ASSERT_GE(std::ssize(sound), 4 * kPage);
    const auto flipEachPage = [](std::string bytes) {
        // Starts at the second page, at offsets 4196, 8292 and so on. The first page, with
        // SQLite's file header, stays whole, so the file still looks like a database.
        for (std::size_t page = kPage; page < bytes.size(); page += kPage) bytes[page + 100] ^= 0x20;
        return bytes;
    };
    const auto garbleLastPage = [](std::string bytes) {
        for (std::size_t at = bytes.size() - kPage; at < bytes.size(); ++at)
            bytes[at] = static_cast<char>(at * 37);
        return bytes;
    };
    const std::pair<const char*, std::string> damages[] = {
        {"a byte flipped on each page", flipEachPage(sound)},
        {"a garbled last page", garbleLastPage(sound)},
        {"a lost last page", sound.substr(0, sound.size() - kPage)},
        {"no bytes at all", ""},
    };
    // The copy dates from the start above and must outlive all four refused starts. The books must
    // also stay as they were damaged: a refusal changes nothing.
    for (const auto& [damage, bytes] : damages) {
        writeFile(books(), bytes);
        const std::string message = refusal(folder());
        EXPECT_THAT(message, HasSubstr(books().string() + " is damaged")) << damage;
        EXPECT_THAT(message, HasSubstr("is " + copy().string())) << damage;
        EXPECT_EQ(contentsOf(books()), bytes) << damage;
    }

    // With a copy at hand, missing books are a loss and not a first start.
    fs::remove(books());
    EXPECT_THAT(refusal(folder()), HasSubstr(books().string() + " is missing"));

    const fs::path restored = data.path() + "restored";
    fs::create_directories(restored);
    fs::copy_file(copy(), restored / "books.sqlite");
    EXPECT_EQ(playersIn(restored), kPlayers);
}

TEST_F(Disk, AnEmptyFileWithoutACopyIsRefusedAndASecondServerToo) {
    fs::create_directories(folder());
    writeFile(books(), "");
    EXPECT_THAT(refusal(folder()), HasSubstr("No copy of it was kept"));

    // With neither books nor copy the folder counts as new, and the server starts. It has to stay
    // alive while the second one tries.
    fs::remove(books());
    const Server first({.data = folder()});
    EXPECT_THAT(refusal(folder()), HasSubstr("locked"));
}

// A server killed at once leaves its books, their write-ahead log and the mark of books that are open.
TEST_F(Disk, AStartSaysWhenTheLogOfTheLastOneWasDamagedOrLost) {
    Server server({.data = folder()});
    // One call for each player makes one commit for each, so the last commit is a small one at the
    // end of the log.
    for (int i = 0; i < 20; ++i)
        server.with([&](Books& books) { books.signUp({"player " + std::to_string(i)}); });
    const fs::path log = books().string() + "-wal";
    // Read while the server still runs, since a clean stop would fold the log into the books.
    const std::string books = contentsOf(this->books()), whole = contentsOf(log),
                      mark = contentsOf(this->books().string() + ".open");
    ASSERT_FALSE(mark.empty());
    std::vector<std::pair<const char*, std::optional<std::string>>> logs = {
        {"", whole},
        {"its write-ahead log is missing", std::nullopt},
    };
    // Any byte of the last commit's frame: its header, the salts among it, and its page.
    const std::size_t lastFrame = whole.size() - 24 - kPage;
    // A frame is a header of 24 bytes and a page. Offsets 0 to 20 touch each of the header's six
    // words, and 24 + 2048 = 2072 the middle of the page.
    for (const std::size_t at : {0, 4, 8, 12, 16, 20, 24 + kPage / 2}) {
        std::string flipped = whole;
        flipped[lastFrame + at] ^= 0x10;
        logs.emplace_back("its frame", flipped);
    }
    for (const auto& [said, bytes] : logs) {
        const fs::path killed = data.path() + "killed";
        fs::remove_all(killed);
        fs::create_directories(killed);
        writeFile(killed / "books.sqlite", books);
        writeFile(killed / "books.sqlite.open", mark);
        if (bytes) writeFile(killed / "books.sqlite-wal", *bytes);
        testing::internal::CaptureStderr();
        const int players = playersIn(killed);
        const std::string heard = testing::internal::GetCapturedStderr();
        if (*said == '\0') {
            EXPECT_EQ(heard, "");
            EXPECT_EQ(players, 20);
            // The start above recovered the log and stopped cleanly, so the next one has nothing
            // to report.
            testing::internal::CaptureStderr();
            EXPECT_EQ(playersIn(killed), 20);
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "after a clean stop";
        } else {
            EXPECT_THAT(heard,
                        HasSubstr((killed / "books.sqlite").string() + " was not closed, and " + said));
        }
    }
}

}  // namespace
