// velmora-framebench [TYPE...]: what a frame of the lobby and of each machine costs, drawn offscreen at
// 960x640. Prints a JSON line per scene, with medians over a few seconds of game time:
//   cpu_ms      the update and the batching           target 0.2
//   frame_ms    the whole frame                       target 1.5 x floor_ms
//   floor_ms    three blended full-screen quads
//   draw_calls                                        target 45
//   fill        pixels drawn, in full frames (the floor's is 3)
//   blended     those of them that were blended
// The frames are stepped, so a list of scenes gives the same frames however busy the computer is. A
// machine's are those of the rounds it is dealt, and its draws follow the game's clock as it opens: after
// other machines it may be dealt a win, whose show draws more than a loss.
#include <GLES2/gl2.h>

#include <CLI/CLI.hpp>
#include <cstdio>

#include "engine/renderer.h"
#include "engine/texture.h"
#include "engine/window.h"
#include "tools/autoplay/gambler.h"
#include "tools/autoplay/json_line.h"
#include "tools/autoplay/run.h"

namespace {

using namespace engine;
using Stopwatch = std::chrono::steady_clock;

constexpr std::size_t kFrames = 6 * kFramesPerSecond;
constexpr Size kFrameSize{960, 640};

double millisecondsSince(Stopwatch::time_point start) {
    return std::chrono::duration<double, std::milli>(Stopwatch::now() - start).count();
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Draws and times every frame that the session steps, for as long as it lives.
class Meter {
public:
    explicit Meter(autoplay::Session& session) : m_session(session) {
        m_session.afterStep = [this] { measure(); };
    }
    ~Meter() { m_session.afterStep = nullptr; }

    bool hasEnough() const { return m_frame.size() >= kFrames; }

    void report(const std::string& scene) const {
        autoplay::JsonLine line;
        line.add("scene", scene).add("cpu_ms", median(m_cpu)).add("frame_ms", median(m_frame));
        line.add("floor_ms", median(m_floor)).add("draw_calls", median(m_drawCalls));
        std::puts(line.add("fill", median(m_fill)).add("blended", median(m_blended)).text().c_str());
        std::fflush(stdout);
    }

private:
    void measure() {
        const double update = millisecondsSince(m_lastEnd);
        const Director& director = Director::instance();
        double batching = 0;
        const double drawing = timeFrame([&] {
            const auto start = Stopwatch::now();
            director.runningScene()->visit(m_renderer, {});
            batching = millisecondsSince(start);
        });
        m_cpu.push_back(update + batching);
        m_frame.push_back(update + drawing);
        const FrameStats& stats = m_renderer.stats();
        m_drawCalls.push_back(stats.drawCalls);
        const double framePixels = kFrameSize.width * kFrameSize.height;
        m_fill.push_back(stats.pixels / framePixels);
        m_blended.push_back(stats.blendedPixels / framePixels);

        // Its tint changes from frame to frame, so that the renderer never keeps it as still: it stays three
        // quads blended in full.
        const Color4 tint = m_floor.size() % 2 ? kWhite : Color4{254, 254, 254, 255};
        m_floor.push_back(timeFrame([&] {
            for (int quad = 0; quad < 3; ++quad)
                m_renderer.drawQuad(*m_veil, m_veil->bounds(), director.visibleRect(), tint);
        }));
        m_lastEnd = Stopwatch::now();
    }

    double timeFrame(const std::function<void()>& draw) {
        const auto start = Stopwatch::now();
        m_renderer.beginFrame(kFrameSize, visibleRect());
        draw();
        m_renderer.endFrame();
        glFinish();
        return millisecondsSince(start);
    }

    autoplay::Session& m_session;
    Renderer& m_renderer = Renderer::instance();
    Ref<Texture> m_veil = Texture::fromImage(Image(960, 640, {200, 120, 40, 128}));
    Stopwatch::time_point m_lastEnd = Stopwatch::now();
    std::vector<double> m_cpu, m_frame, m_floor, m_drawCalls, m_fill, m_blended;
};

void measureScene(autoplay::Session& session, const std::string& name, const std::function<void()>& play) {
    Meter meter(session);
    while (!meter.hasEnough()) play();
    meter.report(name);
}

}  // namespace

int main(int argc, char** argv) try {
    std::vector<int> types;
    CLI::App commandLine(
        "Times a frame of the lobby and of each machine, drawn offscreen, and prints a JSON line a scene.");
    commandLine.add_option("TYPE", types, "Game types; every machine by default");
    CLI11_PARSE(commandLine, argc, argv);
    std::ranges::for_each(types, autoplay::requirePlayable);
    if (types.empty()) types = autoplay::playableGameTypes();

    autoplay::Session session(1);
    std::string error;
    const auto window = Window::open({.size = kFrameSize, .offscreen = true}, error);
    if (!window) throw std::runtime_error(error);

    session.startInLobby(1'000'000'000);
    measureScene(session, "lobby", [&] { session.step(); });
    for (const int type : types) {
        session.enterMachine(type);
        {
            const auto gambler = autoplay::gamblerFor(type, session, nullptr);
            measureScene(session, "machine " + std::to_string(type), [&] { gambler->playRound(); });
        }
        session.closePopups();
        session.returnToLobby();
        session.closePopups();
    }
} catch (const std::exception& failure) {
    std::fprintf(stderr, "velmora-framebench: %s\n", failure.what());
    return EXIT_FAILURE;
}
