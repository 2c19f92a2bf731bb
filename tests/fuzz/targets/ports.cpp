// The server's two ports, as a stranger's bytes reach them over real sockets.
#include <chrono>

#include "engine/temporary_folder.h"
#include "server/server.h"
#include "tests/fuzz/targets/targets.h"
#include "tests/support/peer/peer.h"

namespace fuzz {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using Seeds = std::vector<std::string>;

constexpr auto kPackage = "/mobile/download/v_2/farm.zip";
constexpr auto kPackageBytes = "0123456789";
constexpr auto kSecret = "kept out of the content folder";
constexpr auto kAnswerTime = 2s;

enum Flags { CloseMidFrame = 1, Unframed = 2 };
enum WebPart { Lookup, Range, Form };

server::Server& running() {
    static const engine::TemporaryFolder folder;
    static server::Server server = [] {
        folder.write("content/mobile/download/v_2/farm.zip", kPackageBytes);
        folder.write("content/portraits/a.png", "portrait");
        folder.write("secret", kSecret);
        return server::Server(
            {.data = folder.path() + "data", .content = folder.path() + "content", .seed = 1});
    }();
    return server;
}

unsigned takeByte(std::string_view& input) {
    if (input.empty()) return 0;
    const unsigned char first = input.front();
    input.remove_prefix(1);
    return first;
}

void sendInPieces(test::Peer& peer, std::string_view bytes, std::size_t pieceSize) {
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) peer.sendBytes(bytes.substr(at, pieceSize));
}

// False when the server has hung up, as it may on bytes that make no request.
bool logIn(test::Peer& peer) {
    try {
        peer.logIn({"fuzzer"});
        return true;
    } catch (const std::bad_optional_access&) {
        return false;
    }
}

void mustStillServe() {
    test::Peer player(running().port());
    player.resetOnClose();
    if (player.logIn({"player"}).error != server::Error::None) std::abort();
}

// The first byte is the size of the pieces in which frames are sent, the second holds Flags. The rest is sent
// as it is when Unframed; otherwise it is requests, each its command in two bytes, its body's length in one
// and its body, which follows the user index. A command 1 with no body is a whole login, on the same
// connection as any before it. With CloseMidFrame the last request is cut in half, and the connection with
// it.
void sendFrames(std::string_view input) {
    const std::size_t pieceSize = takeByte(input) + 1;
    const unsigned flags = takeByte(input);
    {
        test::Peer stranger(running().port());
        if (flags & Unframed) {
            sendInPieces(stranger, input, pieceSize);
            stranger.endRequests();
            stranger.receiveAll(kAnswerTime);
            input = {};
        }
        while (!input.empty()) {
            const unsigned high = takeByte(input);
            const int command = static_cast<int>(high << 8 | takeByte(input));
            const std::size_t length = takeByte(input);
            const std::string_view body = input.substr(0, length);
            input.remove_prefix(body.size());
            if (command == 1 && body.empty()) {
                if (!logIn(stranger)) break;
                continue;
            }
            server::Writer request = stranger.body();
            for (const unsigned char byte : body) request.tinyInt(byte);
            const std::string frame = stranger.frame(command, request);
            if (input.empty() && (flags & CloseMidFrame)) {
                sendInPieces(stranger, std::string_view(frame).substr(0, frame.size() / 2), pieceSize);
                break;
            }
            sendInPieces(stranger, frame, pieceSize);
            if (!stranger.receive()) break;
        }
    }
    mustStillServe();
}

std::string frames(std::uint8_t pieceSize, std::uint8_t flags,
                   const std::vector<std::pair<int, std::string>>& requests) {
    std::string script{static_cast<char>(pieceSize), static_cast<char>(flags)};
    for (const auto& [command, body] : requests) {
        script += server::Writer().shortInt(command).tinyInt(std::ssize(body)).bytes() + body;
    }
    return script;
}

Seeds gameSeeds() {
    const std::string room = server::Writer().shortInt(3).integer(5).tinyInt(1).bytes();
    return {
        frames(0, 0, {{1, ""}, {3, ""}, {1, ""}, {3, ""}}),
        frames(2, CloseMidFrame, {{1, ""}, {301, room}, {303, ""}}),
        frames(6, 0, {{1, ""}, {18, server::Writer().bigInt(7).bytes()}, {2, ""}, {3, ""}}),
        frames(14, CloseMidFrame, {{3, ""}}),
        "\x03\x02GET / HTTP/1.1\r\n\r\n\xff\xff\x01\0\0\0\x0f"s,
    };
}

// The first byte picks the part of the request that the rest is: a path to look up, a range of a package, or
// the body of a form. Any other sends the rest as a whole request. Nothing outside the content folder may
// come back, and the package must still come whole afterwards.
void sendWebRequest(std::string_view input) {
    const unsigned part = takeByte(input);
    std::string request(input);
    if (part == Lookup) request = "GET " + request + " HTTP/1.1\r\n\r\n";
    if (part == Range) request = "GET "s + kPackage + " HTTP/1.1\r\nRange: " + request + "\r\n\r\n";
    if (part == Form) {
        request =
            "POST /upload_photo_guest.php HTTP/1.1\r\nContent-Type: multipart/form-data; boundary=BB\r\n"
            "Content-Length: " +
            std::to_string(request.size()) + "\r\n\r\n" + request;
    }
    const auto ask = [](const std::string& bytes) {
        test::Peer client(running().webPort());
        client.resetOnClose();
        client.sendBytes(bytes);
        client.endRequests();
        return client.receiveAll(kAnswerTime);
    };
    if (ask(request).find(kSecret) != std::string::npos) std::abort();
    if (!ask("GET "s + kPackage + " HTTP/1.1\r\n\r\n").ends_with(kPackageBytes)) std::abort();
}

Seeds webSeeds() {
    const std::string field = "\r\n--BB\r\nContent-Disposition: form-data; name=";
    return {
        "\0/mobile/download/v_2/farm.zip"s,
        "\0/../secret"s,
        "\0/%2e%2e/secret?x=1"s,
        "\0/123/picture"s,
        "\1bytes=2-5"s,
        "\1bytes=-3,7-"s,
        "\2"s + field + "\"useridx\"\r\n\r\n1" + field +
            "\"userfile\"; filename=\"a\"\r\nContent-Type: image/png\r\n\r\n\x89PNG" + "\r\n--BB--\r\n",
        "\3GET /facebook/xml/maintenance.xml HTTP/1.1\r\nContent-Length: 2\r\n\r\nab"s,
    };
}

// The first two bytes say how often the rest, one line of a request's head, is repeated, the whole head being
// 4 MiB at most; an even count ends the head, an odd one leaves it open. An answer or a hang-up must come in
// time, and the package must still come whole afterwards.
void sendWebHead(std::string_view input) {
    constexpr std::size_t kMostBytes = 4 << 20;
    const std::size_t count = takeByte(input) << 8 | takeByte(input);
    const std::string line = std::string(input) + "\r\n";
    std::string head = "GET "s + kPackage + " HTTP/1.1\r\n";
    for (std::size_t repeated = 0; repeated < count && head.size() + line.size() <= kMostBytes; ++repeated)
        head += line;
    if (count % 2 == 0) head += "\r\n";
    {
        test::Peer client(running().webPort());
        client.resetOnClose();
        client.sendBytes(head);
        client.endRequests();
        client.receiveAll(kAnswerTime);
    }
    test::Peer client(running().webPort());
    client.sendBytes("GET "s + kPackage + " HTTP/1.1\r\n\r\n");
    if (!client.receiveAll(kAnswerTime).ends_with(kPackageBytes)) std::abort();
}

Seeds headSeeds() {
    return {
        "\0\2User-Agent: fuzzer"s,         "\0\x40X-Many: lines"s, "\1\0X: y"s, "\0\3Content-Length: 3"s,
        "\0\2Transfer-Encoding: chunked"s,
    };
}

}  // namespace

const Target kGameFrames{"game_frames", sendFrames, gameSeeds};
const Target kWebRequests{"web_requests", sendWebRequest, webSeeds};
const Target kWebHeads{"web_heads", sendWebHead, headSeeds};

}  // namespace fuzz
