// The peak resident memory of the server under uploads meant to exhaust it: JPEGs whose headers claim
// 40,000 x 40,000 pixels, sent in several scans so that a decoder would hold all of them at once, two at a
// time; and 200 fresh guests who each upload a 3.6 MB photo of noise. "unbounded" lifts the limits, as the
// server once had none of them. The peak should stay well below 512 MiB with the limits in place.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <fstream>
#include <random>
#include <thread>

#include "engine/image.h"
#include "server/photo.h"
#include "server/server.h"
#include "tests/support/peer/peer.h"
#include "tests/support/pictures/pictures.h"

namespace {

constexpr server::PhotoLimits kUnbounded{.pixels = std::numeric_limits<std::int64_t>::max(),
                                         .decodingBytes = std::numeric_limits<std::int64_t>::max(),
                                         .uploadsAnHour = std::numeric_limits<int>::max(),
                                         .keptBytes = std::numeric_limits<std::int64_t>::max()};

// Starts the peak over from what the process holds now.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double peakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

void PictureBombs(benchmark::State& state, test::Scans scans, bool bounded) {
    const std::string bomb = test::claimingJpeg(40'000, 40'000, scans);
    const server::PhotoLimits limits = bounded ? server::PhotoLimits{} : kUnbounded;
    resetPeak();
    for ([[maybe_unused]] auto turn : state) {
        std::thread other([&] { benchmark::DoNotOptimize(server::shrunkPhoto(bomb, limits)); });
        benchmark::DoNotOptimize(server::shrunkPhoto(bomb, limits));
        other.join();
    }
    state.counters["peak_MiB"] = peakMiB();
}

std::string noisyPhoto() {
    constexpr int kSide = 950;  // 3.6 MB, within what the web port takes
    engine::Image image(kSide, kSide);
    std::mt19937 dice(1);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            image.at(x, y) = {int(dice() & 255), int(dice() & 255), int(dice() & 255), 255};
    }
    return image.encodePng();
}

void GuestUploads(benchmark::State& state, bool bounded) {
    constexpr int kGuests = 200;
    const std::string photo = noisyPhoto();
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(getpid()));
    {
        // The guests are made at once: the account rate, a limit of its own, is lifted.
        server::Server server({.data = folder, .scratch = true, .newAccountsPerMinute = kGuests});
        if (!bounded) server.with([](server::Books& books) { books.photos = kUnbounded; });
        resetPeak();
        int kept = 0;
        for ([[maybe_unused]] auto turn : state) {
            httplib::Client web("127.0.0.1", server.webPort());
            for (int guest = 0; guest < kGuests; ++guest) {
                test::Peer uploader(server.port());
                uploader.logIn({"guest " + std::to_string(guest)});
                const std::string key = uploader.ask(2034, uploader.body()).fields().string();
                const httplib::MultipartFormDataItems form{
                    {"userfile", photo, "1##2", "application/octet-stream"},
                    {"useridx", std::to_string(uploader.player), "", ""},
                    {"useruid", key, "", ""}};
                const auto answer = web.Post("/upload_photo_guest.php", form);
                kept += answer && answer->status == 200;
            }
        }
        state.counters["peak_MiB"] = peakMiB();
        state.counters["kept"] = kept;
        state.counters["kept_MB"] = server.with([](server::Books& books) {
            return *books.db.value("SELECT coalesce(sum(length(bytes)), 0) FROM photos") / 1e6;
        });
    }
    std::filesystem::remove_all(folder);
}

using test::Scans;
BENCHMARK_CAPTURE(PictureBombs, progressive, Scans::Progressive, true)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(PictureBombs, a_scan_per_component, Scans::OnePerComponent, true)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(PictureBombs, progressive_unbounded, Scans::Progressive, false)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(PictureBombs, a_scan_per_component_unbounded, Scans::OnePerComponent, false)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(GuestUploads, bounded, true)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(GuestUploads, unbounded, false)->Iterations(1)->UseRealTime();

}  // namespace
