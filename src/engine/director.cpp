#include "engine/director.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>

#include "engine/renderer.h"
#include "engine/user_defaults.h"
#include "engine/worker.h"

namespace engine {
namespace {

// A frame is not a whole number of microseconds; measuring from the start keeps the error from adding up.
Duration startOfFrame(std::uint64_t frame) {
    return Duration(std::chrono::seconds(frame)) / kFramesPerSecond;
}

}  // namespace

Director& Director::instance() {
    static Director& director = *new Director;
    return director;
}

Director::Director() : m_overlay(Node::create()) { m_overlay->onEnter(); }

void Director::replaceScene(Ref<Scene> scene, float fadeSeconds, Color fadeColor) {
    if (!scene) return;
    const int halfFrames = m_scene ? static_cast<int>(std::lround(fadeSeconds * kFramesPerSecond / 2)) : 0;
    if (m_change && m_change->next && m_change->next != scene) {
        m_change->next->cleanup();
        keepForFrame(m_change->next);
    }
    m_change = SceneChange{.next = std::move(scene), .halfFrames = halfFrames, .color = fadeColor};
}

void Director::pushScene(Ref<Scene> scene) {
    replaceScene(std::move(scene));
    if (m_change) m_change->keepsOld = true;
}

void Director::popScene() {
    if (m_suspended.empty()) return end();
    replaceScene(m_suspended.back());
    m_suspended.pop_back();
}

void Director::setDesignResolution(Size size, ResolutionPolicy policy) {
    m_designSize = size;
    m_policy = policy;
}

Rect Director::visibleRect() const {
    const Size design = winSize();
    if (m_policy == ResolutionPolicy::ExactFit || m_frameSize.isEmpty()) return {{}, design};
    const float zoom = std::max(m_frameSize.width / design.width, m_frameSize.height / design.height);
    const Size shown{m_frameSize.width / zoom, m_frameSize.height / zoom};
    return {design.center() - shown.center(), shown};
}

Vec2 Director::frameToWorld(Vec2 pixel) const {
    const Rect shown = visibleRect();
    return {shown.x + pixel.x * shown.width / m_frameSize.width,
            shown.maxY() - pixel.y * shown.height / m_frameSize.height};
}

Vec2 Director::worldToFrame(Vec2 world) const {
    const Rect shown = visibleRect();
    return {(world.x - shown.x) * m_frameSize.width / shown.width,
            (shown.maxY() - world.y) * m_frameSize.height / shown.height};
}

void Director::step() {
    ++m_frames;
    if (Clock::isStepped()) {
        settleWorkers();
        Clock::advance(startOfFrame(m_frames) - startOfFrame(m_frames - 1));
        settleWorkers();
    }
    if (!m_inBackground) {
        runPostedTasks();
        if (!m_paused) Scheduler::instance().tick();
        if (m_change) advanceSceneChange();
    }
    if (std::exchange(m_ending, false)) tearDown();
    releaseKeptObjects();
    UserDefaults::instance().flush();
}

void Director::advanceSceneChange() {
    if (m_change->next && m_change->frame >= m_change->halfFrames) {
        switchTo(std::exchange(m_change->next, nullptr), m_change->keepsOld);
        if (m_change->next) return;  // the new scene at once asked for another
    }
    if (m_change->frame++ < 2 * m_change->halfFrames) return;
    m_change.reset();
    m_scene->onEnterTransitionDidFinish();
}

void Director::switchTo(Ref<Scene> next, bool keepOld) {
    Input::instance().cancelTouches();
    if (m_scene) {
        m_scene->onExit();
        if (keepOld) {
            m_suspended.push_back(m_scene);
        } else {
            m_scene->cleanup();
            keepForFrame(m_scene);
        }
    }
    m_scene = std::move(next);
    if (m_scene) m_scene->onEnter();
}

void Director::tearDown() {
    switchTo(nullptr, false);
    for (Scene* scene : m_suspended) scene->cleanup();
    m_suspended.clear();
    m_change.reset();
    m_overlay->removeAllChildren();
    m_ended = true;
}

void Director::draw() {
    Renderer& renderer = Renderer::instance();
    renderer.beginFrame(m_frameSize, visibleRect());
    if (m_scene) m_scene->visit(renderer, {});
    if (m_change && m_change->halfFrames > 0) {
        const int half = m_change->halfFrames;
        renderer.setTransform({});
        renderer.fillRect(visibleRect(),
                          {m_change->color, 255 - 255 * std::abs(m_change->frame - half) / half});
    }
    m_overlay->visit(renderer, {});
    renderer.endFrame();
}

bool Director::launch(Application& application) {
#ifdef M_MMAP_THRESHOLD
    // Blocks of this size or more are mapped apart, and go back to the system when freed. The C library
    // would raise that size to each such block freed, a file's bytes say, and from then on keep the room
    // that later ones leave between the small, so that the heap grew with every visit to a machine.
    constexpr int kLeastMappedBytes = 128 << 10;
    mallopt(M_MMAP_THRESHOLD, kLeastMappedBytes);
    // And every thread shares one heap. With a heap of its own, a worker that reads files would keep the
    // room of their bytes, which the main thread frees, and how many such heaps there are depends on how
    // busy the machine is.
    mallopt(M_ARENA_MAX, 1);
#endif
    m_application = &application;
    return application.applicationDidFinishLaunching();
}

void Director::enterBackground() {
    if (std::exchange(m_inBackground, true)) return;
    Input::instance().cancelTouches();
    if (m_application) m_application->applicationDidEnterBackground();
    UserDefaults::instance().flush();
}

void Director::enterForeground() {
    if (std::exchange(m_inBackground, false) && m_application)
        m_application->applicationWillEnterForeground();
}

}  // namespace engine
