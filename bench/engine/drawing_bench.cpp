// What a frame of sprites costs, and what sprites and labels cost a run without a window.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/window.h"

namespace {

using namespace engine;

constexpr int kSprites = 1000;
constexpr int kFrameSide = 32;
constexpr int kSheetFrames = 8;

SpriteFrames makeSheet() {
    const auto texture = Texture::fromImage(Image(kFrameSide * kSheetFrames, kFrameSide, {255, 200, 0, 200}));
    SpriteFrames frames;
    for (int i = 0; i < kSheetFrames; ++i) {
        const Rect rect{i * kFrameSide, 0, kFrameSide, kFrameSide};
        frames.push_back(make<SpriteFrame>(texture, rect, Vec2{}, rect.size(), std::to_string(i)));
    }
    return frames;
}

// Target: at most 3 draw calls, and under 1 ms to update and batch. The driver's share is not timed.
void movingSprites(benchmark::State& state) {
    std::string error;
    const auto window = Window::open({.size = {960, 640}, .offscreen = true}, error);
    if (!window) return state.SkipWithError(error.c_str());

    const SpriteFrames frames = makeSheet();
    const auto scene = Scene::create();
    for (int i = 0; i < kSprites; ++i) {
        auto* sprite = scene->addAt(Sprite::createWithFrame(frames[i % kSheetFrames]),
                                    {20 + i % 40 * 22, 20 + i / 40 * 22});
        sprite->runAction(repeatForever(sequence(moveBy(1, {40, 40}), moveBy(1, {-40, -40}))));
        sprite->runAction(repeatForever(rotateBy(1, 360)));
    }
    Director& director = Director::instance();
    director.replaceScene(scene);
    director.step();

    Renderer& renderer = Renderer::instance();
    for (auto _ : state) {
        renderer.beginFrame(director.frameSize(), director.visibleRect());
        const auto start = std::chrono::steady_clock::now();
        director.step();
        scene->visit(renderer, {});
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.readFrame());
    }
    state.counters["draw calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
}
BENCHMARK(movingSprites)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

void createSprite(benchmark::State& state) {
    const std::string path =
        std::filesystem::temp_directory_path() / format("velmora-bench-%d.png", getpid());
    Image(kFrameSide, kFrameSide).savePng(path);
    for (auto _ : state) benchmark::DoNotOptimize(Sprite::create(path));
    std::filesystem::remove(path);
}
BENCHMARK(createSprite);

void createLabel(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(Label::create("WIN 12,345,678", "Arial", 24));
}
BENCHMARK(createLabel);

}  // namespace
