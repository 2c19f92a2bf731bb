// Spin reports from one connection, each committed to a file and answered before the next is sent. The
// target is 2,000 a second for the server's own work, timed on scratch books; the real books add to each
// report the wait for the disk. Beside another player who uploads one large photo after another, they should
// cost about the same.
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <png.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <thread>

#include "server/server.h"
#include "tests/support/peer/peer.h"

namespace {

// 3.6 MB of noise, which no PNG compresses.
std::string noisyPng() {
    constexpr int kSide = 1100;
    std::vector<std::uint8_t> pixels(kSide * kSide * 3);
    std::mt19937 dice(1);
    for (auto& byte : pixels) byte = static_cast<std::uint8_t>(dice());
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = image.height = kSide;
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr);
    std::string file(size, '\0');
    png_image_write_to_memory(&image, file.data(), &size, 0, pixels.data(), 0, nullptr);
    file.resize(size);
    return file;
}

// Sends an HTTP request and waits for the server to hang up.
void post(int port, const std::string& request) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{AF_INET, htons(static_cast<std::uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        for (std::size_t sent = 0; sent < request.size();) {
            const ssize_t count = send(socket, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) break;
            sent += static_cast<std::size_t>(count);
        }
        std::array<char, 4096> answer;
        while (recv(socket, answer.data(), answer.size(), 0) > 0) {
        }
    }
    close(socket);
}

// Signs up one guest after another, each of whom uploads the photo.
class Uploader {
public:
    // Returns once the first photo is in.
    explicit Uploader(const server::Server& server)
        : m_thread([this, &server] {
              const std::string photo = noisyPng();
              for (int guest = 0; !m_stop; ++guest) {
                  upload(server, "uploader " + std::to_string(guest), photo);
                  ++m_uploads;
              }
          }) {
        while (m_uploads == 0) std::this_thread::yield();
    }
    ~Uploader() {
        m_stop = true;
        m_thread.join();
    }

    int uploads() const { return m_uploads; }

private:
    static void upload(const server::Server& server, const std::string& guest, const std::string& photo) {
        test::Peer uploader(server.port());
        uploader.logIn({guest});
        const std::string key = uploader.ask(2034, uploader.body()).fields().string();
        const std::string part = "\r\n--BB\r\nContent-Disposition: form-data; name=";
        const std::string form = part + "\"userfile\"; filename=\"1##2\"\r\n\r\n" + photo + part +
                                 "\"useridx\"\r\n\r\n" + std::to_string(uploader.player) + part +
                                 "\"useruid\"\r\n\r\n" + key + "\r\n--BB--\r\n";
        post(server.webPort(),
             "POST /upload_photo_guest.php HTTP/1.1\r\nHost: bench\r\n"
             "Content-Type: multipart/form-data; boundary=BB\r\nContent-Length: " +
                 std::to_string(form.size()) + "\r\n\r\n" + form);
    }

    std::atomic<bool> m_stop = false;
    std::atomic<int> m_uploads = 0;
    std::thread m_thread;
};

void reportSpins(benchmark::State& state, const server::Server& server, int gameType) {
    test::Peer peer(server.port());
    peer.logIn({"bench"});
    server::Writer report = peer.body().shortInt(3).tinyInt(2);
    test::writeReport(report, gameType, 1, 5000, 0);
    for ([[maybe_unused]] auto turn : state) {
        if (peer.ask(337, report).error != server::Error::None) return state.SkipWithError("report refused");
    }
    state.SetItemsProcessed(state.iterations());
}

void SpinReports(benchmark::State& state, int gameType, bool scratch, bool uploads = false) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
    {
        // Uploads as fast as they come, unpaced, from guests made as fast, which the server's own limits
        // would soon refuse: a benchmark of the server's own work.
        const server::Server server({.data = folder,
                                     .scratch = scratch,
                                     .photos = {.uploadsAnHour = 1 << 30},
                                     .newAccountsPerMinute = 1 << 30,
                                     .requestsPerSecond = 0});
        std::optional<Uploader> uploader;
        if (uploads) uploader.emplace(server);
        const int before = uploader ? uploader->uploads() : 0;
        reportSpins(state, server, gameType);
        if (uploader) state.counters["photos"] = uploader->uploads() - before;
    }
    std::filesystem::remove_all(folder);
}

BENCHMARK_CAPTURE(SpinReports, one_jackpot, 1, true)->UseRealTime();
BENCHMARK_CAPTURE(SpinReports, five_jackpot_tiers, 69, true)->UseRealTime();
BENCHMARK_CAPTURE(SpinReports, one_jackpot_on_the_disk, 1, false)->UseRealTime();
BENCHMARK_CAPTURE(SpinReports, one_jackpot_beside_photo_uploads, 1, true, true)->UseRealTime()->MinTime(2);

}  // namespace
