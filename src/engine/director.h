// Runs the game one fixed step at a time: which scene is shown, and how the design space maps onto the frame.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/clock.h"
#include "engine/layer.h"

namespace engine {

enum class ResolutionPolicy {
    ExactFit,  // all of the design space, stretched to the frame
    NoBorder,  // undistorted and filling the frame, so two edges may be cut
};

// What the host tells the game of its life as an app.
class Application {
public:
    virtual ~Application() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

class Director {
public:
    static Director& instance();

    // The change happens at the end of the step. With a fade, the old scene darkens for half the time and
    // leaves, the new one enters and lightens, and input is ignored throughout.
    void replaceScene(Ref<Scene> scene, float fadeSeconds = 0, Color fadeColor = kBlack);
    void pushScene(Ref<Scene> scene);
    void popScene();
    Scene* runningScene() const { return m_scene; }
    bool isChangingScene() const { return m_change.has_value(); }
    // Always running, and drawn over every scene.
    Node& overlay() { return *m_overlay; }

    // The surface, in pixels.
    void setFrameSize(Size pixels) { m_frameSize = pixels; }
    Size frameSize() const { return m_frameSize; }
    void setDotsPerInch(float density) { m_dotsPerInch = density; }
    float dotsPerInch() const { return m_dotsPerInch; }
    void setDesignResolution(Size size, ResolutionPolicy policy);
    ResolutionPolicy resolutionPolicy() const { return m_policy; }
    // The design space; the frame's size until one is set.
    Size winSize() const { return m_designSize.value_or(m_frameSize); }
    // The part of it that the frame shows.
    Rect visibleRect() const;
    Size visibleSize() const { return visibleRect().size(); }
    Vec2 visibleOrigin() const { return visibleRect().origin(); }
    // From pixels counted from the frame's top left corner, and back.
    Vec2 frameToWorld(Vec2 pixel) const;
    Vec2 worldToFrame(Vec2 world) const;

    // One sixtieth of a second. In stepped mode it first lets the workers finish, and moves the clock.
    void step();
    // Needs an attached renderer.
    void draw();
    std::uint64_t frameCount() const { return m_frames; }

    // Holds all actions and schedules; drawing, input and posted tasks go on.
    void pause() { m_paused = true; }
    void resume() { m_paused = false; }
    bool isPaused() const { return m_paused; }

    // For the host. In the background a step moves only the clock.
    bool launch(Application& application);
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return m_inBackground; }

    // Ends the game: the scenes leave at the end of the step, and the host's loop stops. Further steps
    // still serve what is no node, so the host can see the last requests off.
    void end() { m_ending = true; }
    bool hasEnded() const { return m_ended; }

private:
    struct SceneChange {
        Ref<Scene> next;  // null once it has entered
        bool keepsOld = false;
        int halfFrames = 0;
        int frame = 0;
        Color color;
    };

    Director();

    void advanceSceneChange();
    void switchTo(Ref<Scene> next, bool keepOld);
    void tearDown();

    Ref<Scene> m_scene;
    std::vector<Ref<Scene>> m_suspended;
    std::optional<SceneChange> m_change;
    Ref<Node> m_overlay;
    Application* m_application = nullptr;
    Size m_frameSize{960, 640};
    float m_dotsPerInch = 160;
    std::optional<Size> m_designSize;
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
    std::uint64_t m_frames = 0;
    bool m_paused = false;
    bool m_inBackground = false;
    bool m_ending = false;
    bool m_ended = false;
};

inline Size winSize() { return Director::instance().winSize(); }
inline Rect visibleRect() { return Director::instance().visibleRect(); }

}  // namespace engine
