// The web service and the content host, through a real HTTP client.
#include <curl/curl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <set>
#include <string>
#include <thread>

#include "engine/image.h"
#include "server/families/friends.h"
#include "server/server.h"
#include "tests/support/peer/peer.h"
#include "tests/support/pictures/pictures.h"
#include "tests/support/stage.h"

namespace {

using Response = std::pair<long, std::string>;
using namespace std::string_literals;
using namespace std::chrono_literals;

constexpr auto kPackage = "/mobile/download/v_2/farm.zip";

// Stripes of a few colours, so that what is kept of it can be told apart.
engine::Image stripes(int width, int height) {
    engine::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        // Red rises from left to right and green repeats 0, 40, 80, 120 down the rows. At a width
        // of 40 the last column has a red of 39 * 255 / 40 = 248.
        for (int x = 0; x < width; ++x) image.at(x, y) = {x * 255 / width, 40 * (y % 4), 200, 255};
    }
    return image;
}

// A small PNG whose header claims the size given: decoding it in full would take gigabytes.
std::string claimingPng(std::uint32_t width, std::uint32_t height) {
    std::string file = stripes(8, 8).encodePng();
    // After the signature: the header's length, its type, then its width and height; its check covers the
    // type and the 13 bytes of its data.
    constexpr std::size_t kType = 12, kWidth = 16, kCheck = 29;
    const auto put = [&](std::size_t at, std::uint32_t value) {
        // PNG numbers have their highest byte first, so 40,000 is written as 00 00 9C 40.
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(value >> (24 - 8 * i));
    };
    put(kWidth, width);
    put(kWidth + 4, height);
    // The check is made anew after both sizes are in place. With the old one, a decoder could
    // refuse the file for its check and the claimed size would go untested.
    put(kCheck,
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(&file[kType]), kCheck - kType)));
    return file;
}

// A socket from 127.0.0.`address` + 1 to the port that has sent the bytes, or -1.
int sendFrom(int address, int port, std::string_view bytes) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Tests use this to look like several clients, since the server counts connections by address:
    // 2 gives 127.0.0.3. Port 0 lets the system choose a free one.
    const sockaddr_in from{AF_INET, 0, {htonl(INADDR_LOOPBACK + address)}};
    const sockaddr_in to{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    // The steps stop at the first that fails, and a send cut short counts as a failure too.
    // MSG_NOSIGNAL keeps a connection closed by the server from ending the test run with a signal.
    // The caller must close the socket it gets.
    if (bind(socket, reinterpret_cast<const sockaddr*>(&from), sizeof from) != 0 ||
        connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 ||
        send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) != std::ssize(bytes)) {
        close(socket);
        return -1;
    }
    return socket;
}

class Web : public testing::Test {
protected:
    // Each byte of the package is the digit of its own offset, so the answer to a range shows
    // which bytes were sent.
    Web() { root.write("content/mobile/download/v_2/farm.zip", "0123456789"); }

    // Status and body of the answer; with a `post` the request becomes a POST. The outcome of the
    // transfer itself is not reported, but without an answer the status stays 0, which none of the
    // tests expects.
    Response fetch(const std::string& path, const std::string& header = {}, const std::string& post = {}) {
        Response response;
        const std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
        const std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers(
            curl_slist_append(nullptr, header.c_str()), curl_slist_free_all);
        // The empty proxy overrides one set in the environment, and the path is sent as it is
        // because libcurl would otherwise fold away the "/../" that a test needs to reach the
        // server. The timeout keeps a stuck server from hanging the run.
        const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(curl.get(), option, value); };
        set(CURLOPT_URL, (server.webUrl() + path).c_str());
        set(CURLOPT_PROXY, "");
        set(CURLOPT_PATH_AS_IS, 1L);
        set(CURLOPT_TIMEOUT, 3L);
        set(CURLOPT_HTTPHEADER, headers.get());
        set(CURLOPT_WRITEDATA, &response.second);
        set(
            CURLOPT_WRITEFUNCTION, +[](char* bytes, size_t, size_t count, std::string* body) {
                // libcurl takes any count other than the one it passed as an error and ends the
                // transfer. The plus before the lambda makes it a plain function pointer, which a
                // variadic call needs.
                body->append(bytes, count);
                return count;
            });
        // The size is given because a photo has zero bytes, at which libcurl would otherwise stop.
        // It does not copy the data, so `post` must live until the transfer is done.
        if (!post.empty()) {
            set(CURLOPT_POSTFIELDSIZE, static_cast<long>(post.size()));
            set(CURLOPT_POSTFIELDS, post.data());
        }
        curl_easy_perform(curl.get());
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.first);
        return response;
    }

    // The uploaded photo, and the status and body of the answer.
    Response upload(const test::Peer& peer, const std::string& key, const std::string& photo) {
        // Begins with the line break that ends the part before it, so the photo's bytes are
        // followed directly by the next boundary.
        const std::string part = "\r\n--BB\r\nContent-Disposition: form-data; name=";
        return fetch("/upload_photo_guest.php", "Content-Type: multipart/form-data; boundary=BB",
                     part +
                         "\"userfile\"; filename=\"1##2\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
                         photo + part + "\"useridx\"\r\n\r\n" + std::to_string(peer.player) + part +
                         "\"useruid\"\r\n\r\n" + key + "\r\n--BB--\r\n");
    }
    static std::string uploadKey(test::Peer& peer) { return peer.ask(2034, peer.body()).fields().string(); }
    // The picture at the address that an upload answered with.
    std::optional<engine::Image> photoAt(const std::string& url) {
        // `fetch` puts the server's address in front again, so it is cut off here; the url must
        // begin with it.
        const auto [status, bytes] = fetch(url.substr(server.webUrl().size()));
        return status == 200 ? engine::Image::decode(bytes) : std::nullopt;
    }

    test::TemporaryFolder root;
    // Atomic because the server may read it on its own threads while a test moves it on. It is
    // declared before the server, whose clock refers to it, and so outlives it.
    std::atomic<server::Seconds> now = 1'700'000'000;
    server::Server server{{.data = root.path() + "data",
                           .content = root.path() + "content",
                           .webHeadSeconds = 10,
                           .clock = [this] { return now.load(); }}};
};

TEST_F(Web, PackagesResume) {
    // The package has 10 bytes. A range past the end is cut to it, so 8-99 gives two bytes; of two
    // ranges the one wholly outside is dropped; and one that starts at 10, just past the last
    // byte, has nothing to send.
    const std::pair<const char*, Response> cases[] = {
        {"", {200, "0123456789"}},
        {"Range: bytes=7-", {206, "789"}},
        {"Range: bytes=-2", {206, "89"}},
        {"Range: bytes=8-99", {206, "89"}},
        {"Range: bytes=1-2,50-60", {206, "12"}},
        {"Range: bytes=10-", {416, ""}},
    };
    for (const auto& [range, expected] : cases) EXPECT_EQ(fetch(kPackage, range), expected) << range;
}

TEST_F(Web, FriendsMadeOneAfterAnotherNeverShareAPortrait) {
    // Each portrait holds only its own number, so different bodies mean different portraits. With
    // six portraits for six friends, a single repeat would leave the set smaller than 6.
    for (int portrait = 0; portrait < 6; ++portrait)
        root.write("content/portraits/0" + std::to_string(portrait) + ".png", std::to_string(portrait));
    std::set<std::string> faces;
    for (int friendId = 1; friendId <= 6; ++friendId) {
        const std::string id = "20000000000000" + std::to_string(friendId);
        const auto [status, face] = fetch("/" + id + "/picture?type=square");
        EXPECT_EQ(status, 200);
        // Asked again, and without the query, the same friend must keep the same face.
        EXPECT_EQ(fetch("/" + id + "/picture").second, face) << id;
        faces.insert(face);
    }
    EXPECT_EQ(faces.size(), 6u);
    EXPECT_EQ(fetch("/a-name/picture").first, 200);
}

TEST_F(Web, AGuestWithoutAPhotoHasTheGamesOwnPortraitNotAnotherPlayersFace) {
    // A house player's portrait is there to be picked wrongly; its text would show in the answer.
    root.write("content/portraits/01.png", "a house player's face");
    root.write("content/portrait_none.png", "nobody's");
    std::string guests, socials;
    server.with([&](server::Books& books) {
        guests = server::pictureOf(books, books.signUp({"a device"}));
        socials = server::pictureOf(books, books.signUp({"a social account", false}));
    });
    // An assertion that stops the test, since the next line cuts off as many characters as the
    // server's address has.
    ASSERT_THAT(guests, testing::StartsWith(server.webUrl()));
    EXPECT_EQ(fetch(guests.substr(server.webUrl().size())).second, "nobody's");
    EXPECT_THAT(socials, testing::EndsWith("/picture")) << "the social network's";
}

TEST_F(Web, AHeadMustComeWholeInTimeButABodyMayTakeLonger) {
    test::Peer trickling(server.webPort()), posting(server.webPort());
    // This head is complete before the clock moves, and only its three bytes of body are held back
    // until the other client has been dropped.
    posting.sendBytes("POST /facebook/xml/maintenance.xml HTTP/1.1\r\nContent-Length: 3\r\n\r\n");
    // A second a byte, each read in time; the deadline runs from when a thread takes the connection up.
    const std::string head = "GET "s + kPackage + " HTTP/1.1\r\nUser-Agent: " + std::string(40, 'x');
    std::size_t sent = 0;
    // The unfinished head is 96 bytes, so sending all of it would take 96 seconds on the test's
    // clock, far beyond the 10 that the fixture allows. Leaving the loop early therefore means
    // that the server hung up.
    for (; sent < head.size() && !trickling.hangsUpWithin(50ms); ++sent, now += 1) {
        trickling.sendBytes(head.substr(sent, 1));
    }
    EXPECT_LT(sent, head.size());
    posting.sendBytes("a=1");
    EXPECT_THAT(posting.receiveAll(2s), testing::HasSubstr("<mobile_maintenance>0<"));
}

// Waits up to 40 rounds of 50 ms, about two seconds, for `what` to arrive. The pieces are joined,
// so a text split between two reads is still found; what was read is gone for the caller
// afterwards.
bool hears(test::Peer& client, std::string_view what) {
    std::string heard;
    for (int round = 0; round < 40 && heard.find(what) == std::string::npos; ++round)
        heard += client.receiveAll(50ms);
    return heard.find(what) != std::string::npos;
}

// Downloads that are being sent hold their place; requests that are still coming make way.
TEST_F(Web, OneAddressGetsAShareOfTheConnections) {
    // Larger than what the sockets on both sides buffer, so that a client that reads nothing holds it.
    root.write("content/big.zip", std::string(48 << 20, 'z'));
    std::vector<std::unique_ptr<test::Peer>> downloading;
    // Fills the address's share exactly. Hearing the status line before opening the next shows
    // that this download is already being sent and not merely connected.
    while (downloading.size() < static_cast<std::size_t>(server::Options{}.webConnectionsPerAddress)) {
        downloading.push_back(std::make_unique<test::Peer>(server.webPort()));
        downloading.back()->sendBytes("GET /big.zip HTTP/1.1\r\n\r\n");
        ASSERT_TRUE(hears(*downloading.back(), "200 OK"));
    }
    EXPECT_EQ(fetch(kPackage).first, 503);
    downloading.pop_back();
    // Gives the server time to notice the closed connection and free its place.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(fetch(kPackage), Response(200, "0123456789"));
}

TEST_F(Web, SlowBodiesMakeWayAndMustKeepUp) {
    std::vector<std::unique_ptr<test::Peer>> posting;
    // Each client sends a whole head and waits for "100 Continue", so the server is known to be
    // waiting for the body, of which only six bytes then come.
    while (posting.size() < static_cast<std::size_t>(server::Options{}.webConnectionsPerAddress)) {
        posting.push_back(std::make_unique<test::Peer>(server.webPort()));
        posting.back()->sendBytes(
            "POST /facebook/xml/maintenance.xml HTTP/1.1\r\nContent-Length: 100000\r\nExpect: "
            "100-continue\r\n\r\n");
        ASSERT_TRUE(hears(*posting.back(), "100 Continue"));
        posting.back()->sendBytes("a=1&b=");
    }
    EXPECT_EQ(fetch(kPackage), Response(200, "0123456789"));
    // The newcomer was served at the cost of the first of the waiting posts.
    EXPECT_TRUE(posting.front()->hangsUpWithin(1s));
    // Within the body's grace, and then too slow for the least rate.
    const server::Options defaults;
    now += defaults.webBodySeconds;
    // The clock now stands at the end of the grace, and the newest post must still be connected;
    // otherwise the hang-up below would prove nothing about the rate.
    EXPECT_FALSE(posting.back()->hangsUpWithin(300ms));
    // Half of what one second requires, after which one second passes.
    posting.back()->sendBytes(std::string(defaults.webBodyBytesPerSecond / 2, 'x'));
    now += 1;
    EXPECT_TRUE(posting.back()->hangsUpWithin(1s));
}

TEST_F(Web, AHeadOfTooManyLinesOrBytesIsRefused) {
    const server::Options defaults;
    // A request line, `lines` headers with values of `length` bytes, and the blank line that ends
    // the head.
    const auto head = [](int lines, std::size_t length) {
        std::string head = "GET "s + kPackage + " HTTP/1.1\r\n";
        for (int line = 0; line < lines; ++line)
            head += "X-" + std::to_string(line) + ": " + std::string(length, 'v') + "\r\n";
        return head + "\r\n";
    };
    // Counting the request line, the first head has exactly `webHeadLines` lines and passes, and
    // the second has one more. The last stays well within the number of lines and is refused for
    // its bytes.
    const std::pair<std::string, const char*> cases[] = {
        {head(defaults.webHeadLines - 1, 10), "200 OK"},
        {head(defaults.webHeadLines, 10), "431 "},
        {head(500'000, 0), "431 "},
        {head(defaults.webHeadLines / 2, 4000), "431 "},
    };
    for (const auto& [bytes, answer] : cases) {
        test::Peer client(server.webPort());
        client.resetOnClose();
        client.sendBytes(bytes);
        EXPECT_THAT(client.receiveAll(1s), testing::StartsWith("HTTP/1.1 "s + answer)) << bytes.size();
    }
    EXPECT_EQ(fetch(kPackage), Response(200, "0123456789"));
}

TEST(WebPort, TurnsAwayConnectionsBeyondItsCap) {
    test::TemporaryFolder root;
    root.write("content/a.txt", "a");
    // A cap of three for all clients together, small enough to fill with connections that never
    // send anything.
    server::Server server{
        {.data = root.path() + "data", .content = root.path() + "content", .webConnections = 3}};
    std::vector<std::unique_ptr<test::Peer>> idle;
    for (int client = 0; client < 3; ++client) idle.push_back(std::make_unique<test::Peer>(server.webPort()));
    // The three must be counted before the next one arrives, or it could be let in.
    std::this_thread::sleep_for(100ms);
    test::Peer turnedAway(server.webPort());
    turnedAway.sendBytes("GET /a.txt HTTP/1.1\r\n\r\n");
    EXPECT_THAT(turnedAway.receiveAll(1s), testing::StartsWith("HTTP/1.1 503"));
    idle.pop_back();
    std::this_thread::sleep_for(200ms);
    test::Peer served(server.webPort());
    served.sendBytes("GET /a.txt HTTP/1.1\r\n\r\n");
    EXPECT_THAT(served.receiveAll(1s), testing::StartsWith("HTTP/1.1 200"));
}

// Each serving thread may hold an upload's body, so their number does not grow with the cores.
TEST(WebPort, ServesTwiceAnAddresssShareAtOnce) {
    test::TemporaryFolder root;
    // Larger than what the sockets on both sides buffer, so that a client that reads nothing holds it.
    root.write("content/big.zip", std::string(48 << 20, 'z'));
    root.write("content/a.txt", "a");
    // A share of two makes four serving threads, which the four downloads below keep busy.
    server::Server server{
        {.data = root.path() + "data", .content = root.path() + "content", .webConnectionsPerAddress = 2}};
    const auto ask = [&](int address, const std::string& path) {
        const int socket = sendFrom(address, server.webPort(), "GET /" + path + " HTTP/1.1\r\n\r\n");
        EXPECT_GE(socket, 0);
        return socket;
    };
    const auto answered = [](int socket, std::chrono::milliseconds within) {
        // Only looks whether something has come and reads nothing, so a download stays blocked and
        // keeps its thread.
        pollfd ready{.fd = socket, .events = POLLIN};
        return poll(&ready, 1, static_cast<int>(within.count())) == 1;
    };
    std::vector<int> downloading;
    for (int address = 1; address <= 2; ++address) {
        for (int client = 0; client < 2; ++client) {
            downloading.push_back(ask(address, "big.zip"));
            ASSERT_TRUE(answered(downloading.back(), 1s));
        }
    }
    // Comes from an address with no other connection, so only the lack of a free thread can keep
    // it waiting.
    const int waiting = ask(3, "a.txt");
    EXPECT_FALSE(answered(waiting, 500ms));
    close(downloading.back());
    // A download that has ended frees its thread, and the request that was already sent is
    // answered without being repeated.
    EXPECT_TRUE(answered(waiting, 1s));
    for (const int socket : downloading) close(socket);
    close(waiting);
}

TEST_F(Web, ClientsThatAreSlowToAskLeaveTheOthersServed) {
    std::vector<std::unique_ptr<test::Peer>> slow;
    // More than there are threads to serve them.
    while (slow.size() < std::max(std::thread::hardware_concurrency(), 16U) + 1) {
        slow.push_back(std::make_unique<test::Peer>(server.webPort()));
        slow.back()->sendBytes("GET "s + kPackage + " HTTP/1.1\r\n");
    }
    EXPECT_EQ(fetch(kPackage), Response(200, "0123456789"));
}

// Each of several addresses within its share, and together more than there are threads to serve them.
TEST_F(Web, SlowClientsFromManyAddressesLeaveTheOthersServed) {
    std::vector<int> slow;
    for (int address = 2; address < 8; ++address) {
        for (int client = 0; client < server::Options{}.webConnectionsPerAddress; ++client) {
            const int socket = sendFrom(address, server.webPort(), "GET "s + kPackage + " HTTP/1.1\r\n");
            ASSERT_GE(socket, 0);
            slow.push_back(socket);
        }
    }
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(fetch(kPackage), Response(200, "0123456789"));
    for (const int socket : slow) close(socket);
}

TEST_F(Web, NoAddressLeavesTheContentFolder) {
    // The file lies beside the content folder and its name begins with the folder's, so comparing
    // only the start of the path would let it through.
    const std::string secret = root.write("content-secret", "secret");
    std::filesystem::create_symlink(secret, root.path() + "content/link");
    // Climbing out is tried plainly, with encoded dots and with encoded slashes; then come an
    // absolute path, a link that leads outside, a folder, and a zero byte that would cut the name
    // short in a C call.
    for (const std::string& path :
         {"/../content-secret"s, "/%2e%2e/content-secret"s, "/mobile/..%2f..%2fdata/books.sqlite"s,
          "/" + secret, "/link"s, "/mobile"s, "/mobile/download/v_2/farm.zip%00.png"s}) {
        EXPECT_EQ(fetch(path), Response(404, "")) << path;
    }
}

TEST_F(Web, GarbageLeavesItServing) {
    // The `s` suffix matters: it keeps the zero bytes that would end a plain C string.
    for (
        const std::string& garbage :
        {"\xff\xff\x01\0\0\r\n\r\n"s, "GET /" + std::string(20'000, 'a') + " HTTP/1.1\r\n\r\n",
         "GET /photo HTTP/1.1\r\nRange: bytes=900-999,99999999999999999999-\r\n\r\n"s,
         "GET /mobile/support/ HTTP/1.1\r\nRange: bytes=1-2,90000-90001\r\n\r\n"s,
         "POST /upload_photo_guest.php HTTP/1.1\r\nContent-Type: multipart/form-data\r\nContent-Length: 4\r\n\r\n----"s}) {
        test::Peer stranger(server.webPort());
        stranger.sendBytes(garbage);
    }
    EXPECT_THAT(fetch("/?adflag=share_jackpot").second, testing::HasSubstr("Velmora Casino"));
    // Asks afresh at each call, so that the change made through the books below is seen by the
    // running server.
    const auto status = [&] { return fetch("/facebook/xml/maintenance.xml").second; };
    EXPECT_THAT(status(), testing::HasSubstr("<mobile_maintenance>0<"));
    server.with([](server::Books& books) { books.maintenance = true; });
    EXPECT_THAT(status(), testing::HasSubstr("<mobile_maintenance>1<"));
}

TEST_F(Web, APhotoIsTakenOnceForItsKey) {
    test::Peer peer(server.port());
    peer.logIn({"alice"});
    const engine::Image photo = stripes(40, 30);
    const std::string key = uploadKey(peer);
    // A wrong key is refused and does not use up the right one, which is taken next.
    EXPECT_EQ(upload(peer, "guess", photo.encodePng()).first, 400);
    const std::string url = upload(peer, key, photo.encodePng()).second;
    ASSERT_THAT(url, testing::StartsWith(server.webUrl()));
    EXPECT_EQ(server.player(peer.player).photoUrl, url);
    const auto kept = photoAt(url);
    ASSERT_TRUE(kept.has_value());
    // PNG loses nothing and 40 by 30 is small enough to be kept at its size, so the pixels must
    // come back exactly.
    EXPECT_TRUE(std::ranges::equal(kept->pixels(), photo.pixels()));
    EXPECT_EQ(upload(peer, key, photo.encodePng()).first, 400);
}

TEST_F(Web, OnlyAPictureIsTakenAndWhatIsKeptIsSmall) {
    test::Peer peer(server.port());
    peer.logIn({"alice"});
    struct Case {
        const char* upload;
        std::string bytes;
        engine::Size kept;  // nothing: refused
    };
    // The longer side is brought down to 256: 1600 by 800 becomes 256 by 128, and 300 by 900
    // becomes 85 by 256, as 300 * 256 / 900 is 85.3. The first case has "--B" inside it, which
    // must not be taken for the form's boundary "BB".
    const Case cases[] = {
        {"not a picture", "\xff\xd8\xff\0\r\n--B\r\n\r\n\xff\xd9"s, {}},
        {"a cut-off PNG", stripes(300, 200).encodePng().substr(0, 200), {}},
        {"a PNG that claims a huge size", claimingPng(40'000, 40'000), {}},
        {"a wide JPEG", test::jpeg(1600, 800), {256, 128}},
        {"a tall PNG", stripes(300, 900).encodePng(), {85, 256}},
    };
    for (const auto& [name, bytes, kept] : cases) {
        now += server::kHour;  // uploads are few an hour
        const auto [status, url] = upload(peer, uploadKey(peer), bytes);
        EXPECT_EQ(status, kept.width > 0 ? 200 : 400) << name;
        // Only a 200 has the photo's address as its body.
        if (status != 200) continue;
        const auto photo = photoAt(url);
        ASSERT_TRUE(photo.has_value()) << name;
        EXPECT_EQ(photo->size(), kept) << name;
    }
}

TEST_F(Web, APlayerUploadsOnlyAFewPhotosAnHour) {
    test::Peer peer(server.port());
    peer.logIn({"alice"});
    const std::string photo = stripes(16, 16).encodePng();
    for (int upload = 0; upload < 5; ++upload)
        EXPECT_EQ(this->upload(peer, uploadKey(peer), photo).first, 200);
    // The sixth key is tried twice: being refused for the hourly limit does not use it up, so the
    // same key works an hour later.
    const std::string key = uploadKey(peer);
    EXPECT_EQ(upload(peer, key, photo).first, 400);
    now += server::kHour;
    EXPECT_EQ(upload(peer, key, photo).first, 200);
}

// Fresh guests are free, so all of them together have only a few uploads an hour and a share of the disk.
TEST_F(Web, AllPlayersTogetherUploadOnlySoMuch) {
    server.with([](server::Books& books) { books.photos.uploadsAnHour = 3; });
    const std::string photo = stripes(16, 16).encodePng();
    // Logs in by name on a new connection; a name used before brings back the same player.
    const auto guestUploads = [&](const std::string& name) {
        test::Peer guest(server.port());
        guest.logIn({name});
        return upload(guest, uploadKey(guest), photo).first;
    };
    for (const char* name : {"a", "b", "c"}) EXPECT_EQ(guestUploads(name), 200) << name;
    // This guest has uploaded nothing yet, so it is the limit for all players that refuses it.
    EXPECT_EQ(guestUploads("d"), 400);
    now += server::kHour;
    EXPECT_EQ(guestUploads("d"), 200);

    server.with([](server::Books& books) {
        // Four photos alike are kept: room for a part of one more.
        const std::int64_t kept = *books.db.value("SELECT sum(length(bytes)) FROM photos");
        // With 100 bytes a photo, 400 are kept and the limit becomes 499, one byte short of a
        // fifth.
        books.photos.keptBytes = kept + kept / 4 - 1;
    });
    // Only one upload has been taken in this hour, so it is the room that is lacking and not the
    // hourly limit.
    EXPECT_EQ(guestUploads("e"), 400);
    EXPECT_EQ(guestUploads("a"), 200);  // in place of its own
}

}  // namespace
