/*
 * Opens the one window with its OpenGL ES context and runs the game in it. run() hands SDL's
 * events to Input and the Director, advances the Director in steps of fixed length, and then draws
 * at most once a pass. State owns the SDL handles and converts between window points, surface
 * pixels and the frame inside the black bars. The renderer is attached whenever a context is made
 * and detached before that context goes. Screenshots use the open window, or a short-lived
 * offscreen one.
 */
#include "engine/window.h"

#include <SDL.h>

#include "engine/audio.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/renderer.h"

namespace engine {

namespace {

using RealTime = std::chrono::steady_clock;

// Whole nanoseconds, with the remainder dropped: 60 frames a second would give 16,666,666.
constexpr auto kStep = std::chrono::nanoseconds(std::chrono::seconds(1)) / kFramesPerSecond;
// A machine that falls further behind than this slows the game down rather than drawing ever less often.
constexpr int kMaxStepsPerFrame = 6;
// A display at nearly the step's rate gets exactly one step a frame, despite jitter in when its frames end.
constexpr auto kJitter = kStep / 4;

// Not an owner: the constructor sets it and the destructor clears it. It keeps a second window
// from opening and lets captureScreen() find the first.
Window* openWindow = nullptr;

// The driver stays loaded for the life of the process, so the first window decides whether there is a
// display. Loading it again would slow every screenshot of a windowless run, and drivers leak when unloaded.
// An empty SDL_VIDEODRIVER names no driver, and SDL then tries them all, the windowless ones included.
bool driverIsNamed() {
    // SDL looks in the environment too, so a driver named there counts as well.
    const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return driver && *driver;
}

// On failure the reason is left in SDL's error, where Window::open() picks it up. The GL
// attributes must be set before the window is created, because SDL chooses its pixel format by
// them.
bool startVideo(bool offscreen) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // With no window to close, an interrupt must go on ending the program.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, offscreen ? "1" : "0");
        // The override priority beats a driver named in the environment, which a plain hint would
        // not.
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Looking for a display that nothing names would only make the drivers complain.
        if (!driverIsNamed() && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
            SDL_SetError("there is no display");
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    }
    // SDL falls back on this driver by itself, and the player would wait for a window in vain.
    if (SDL_GetCurrentVideoDriver() == std::string_view("offscreen") && !driverIsNamed()) {
        SDL_SetError("there is no display");
        return false;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (auto bits : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(bits, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    return SDL_GL_LoadLibrary(nullptr) == 0;
}

void pressKey(const SDL_KeyboardEvent& key) {
    Input& input = Input::instance();
    // Comes before the test for repeats, so that holding the key goes on deleting; the other keys
    // act once a press.
    if (key.keysym.sym == SDLK_BACKSPACE) return input.deleteBackward();
    if (key.repeat) return;
    switch (key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return input.backKey();
        case SDLK_APPLICATION:
        case SDLK_MENU: return input.menuKey();
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return input.returnKey();
    }
}

}  // namespace

// The default close handler captures `this`, so a State must stay where it was made. The
// destructor copes with one that create() left half done, and deletes the context before its
// window.
struct Window::State {
    State() = default;
    State(const State&) = delete;
    ~State() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }

    bool create() {
        if (!startVideo(options.offscreen)) return false;
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  static_cast<int>(options.size.width), static_cast<int>(options.size.height),
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        return window && createContext();
    }

    // Serves for the first context and for one that replaces a lost context. SDL makes the new
    // context current, so the renderer attaches to the right one.
    bool createContext() {
        context = SDL_GL_CreateContext(window);
        if (!context) return false;
        SDL_GL_SetSwapInterval(1);
        Renderer::instance().attach();
        fitFrame();
        return true;
    }

    // The frame keeps the shape that the scenes were laid out for, with black bars where the window differs.
    void fitFrame() {
        // For scenes of 480 x 320 on a surface of 1280 x 720 pixels, the scale is the smaller of
        // 2.67 and 2.25. The frame becomes 1080 x 720, with a margin of 100 on the left and right.
        // If the window is 640 points wide, a point is 2 pixels.
        int width = 0, height = 0, pointsWide = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        SDL_GetWindowSize(window, &pointsWide, nullptr);
        const Size surface{width, height};
        if (surface.isEmpty()) return;
        const Size fitted =
            options.size * std::min(surface.width / options.size.width, surface.height / options.size.height);
        // Bars of whole pixels; the frame takes what they leave, so the parts add up. On a surface
        // 1281 wide, a margin of 100.5 becomes 101 and the frame 1079.
        margin = {std::round((surface.width - fitted.width) / 2),
                  std::round((surface.height - fitted.height) / 2)};
        pixelsPerPoint = surface.width / static_cast<float>(pointsWide);
        Director::instance().setFrameSize({surface.width - 2 * margin.x, surface.height - 2 * margin.y});
        Renderer::instance().setMargin(margin);
    }

    // The margin is in pixels, so the point is scaled first: with 2 pixels a point and a margin of
    // 100, x = 320 lands at 540 in the frame. A point on a bar falls outside the frame.
    Vec2 toWorld(Vec2 point) const {
        return Director::instance().frameToWorld(point * pixelsPerPoint - margin);
    }

    void handle(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED: return fitFrame();
            case SDL_WINDOWEVENT_MINIMIZED: return Director::instance().enterBackground();
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_RESTORED:
                // A minimized window can come back either way, but one that is maximized from its
                // normal size never left the foreground.
                if (Director::instance().isInBackground()) Director::instance().enterForeground();
        }
    }

    void handle(const SDL_MouseButtonEvent& event) {
        if (event.button != SDL_BUTTON_LEFT) return;
        const Vec2 location = toWorld({event.x, event.y});
        if (event.state == SDL_PRESSED) return Input::instance().touchBegan(location);
        Input::instance().touchEnded(location);
    }

    void handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return closeHandler();
            case SDL_WINDOWEVENT: return handle(event.window);
            case SDL_KEYDOWN: return pressKey(event.key);
            case SDL_TEXTINPUT: return Input::instance().insertText(event.text.text);
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: return handle(event.button);
            case SDL_MOUSEMOTION:
                // Moving without the left button held is no touch.
                if (event.motion.state & SDL_BUTTON_LMASK)
                    Input::instance().touchMoved(toWorld({event.motion.x, event.motion.y}));
                return;
            case SDL_RENDER_DEVICE_RESET:
                // The renderer lets go while the old context still exists. createContext() then
                // overwrites the stale handle, with null if it fails, so the destructor can't
                // delete it twice.
                Renderer::instance().detach();
                SDL_GL_DeleteContext(context);
                if (createContext()) return;
                logError("The graphics context was lost for good: %s", SDL_GetError());
                closed = true;
        }
    }

    // The size in here stays the one asked for, and gives the frame its shape however the window
    // is resized.
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Vec2 margin;
    float pixelsPerPoint = 1;
    std::function<void()> closeHandler = [this] { closed = true; };
    bool playsSound = false;
    bool closed = false;
};

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (openWindow) {
        error = "A window is open already";
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->options = options;
    if (!state->create()) {
        // Read before `state` is destroyed, as closing its window could change SDL's error.
        error = std::string("Can't open a window with OpenGL ES 2.0: ") + SDL_GetError();
        return nullptr;
    }
    if (options.sound && !options.offscreen) {
        state->playsSound = Audio::instance().openDevice();
        if (!state->playsSound) logWarning("Playing without sound: %s", SDL_GetError());
    }
    return std::make_unique<Window>(std::move(state));
}

Window::Window(std::unique_ptr<State> state) : m_state(std::move(state)) { openWindow = this; }

// The body runs before m_state is destroyed, so the renderer detaches while the context is still
// there.
Window::~Window() {
    if (m_state->playsSound) Audio::instance().closeDevice();
    Renderer::instance().detach();
    openWindow = nullptr;
}

// `due` is when the next step should happen. It grows by whole steps rather than restarting from
// the clock, so small delays are made up for later. A close while polling still gets one step, but
// no drawing.
void Window::run(const std::function<void()>& afterStep) {
    Director& director = Director::instance();
    const auto isOver = [&] { return m_state->closed || director.hasEnded(); };
    for (RealTime::time_point due = RealTime::now(); !isOver();) {
        pollEvents();
        const RealTime::time_point now = RealTime::now();
        // Debt older than five steps is forgotten: after a stall of 20 steps, the loop below runs
        // five and goes on from the present.
        due = std::max(due, now - (kMaxStepsPerFrame - 1) * kStep);
        // One step is taken even when slightly early, and another only if the next is at least a
        // quarter step late. With steps of 16 ms, a pass that starts 18 ms late takes one step,
        // and one that starts 20 ms late takes two.
        do {
            director.step();
            if (afterStep) afterStep();
            due += kStep;
        } while (due + kJitter <= now && !isOver());
        if (!director.isInBackground() && !isOver()) present();
        // Wakes a quarter step early, and returns at once if that time has passed. In the
        // background, where nothing waits for the display, this alone paces the loop.
        std::this_thread::sleep_until(due - kJitter);
    }
}

void Window::close() { m_state->closed = true; }

// Replaces the default, so a request to quit then closes the window only if the handler calls
// close(). It must not be empty, as it is called without a check.
void Window::setCloseHandler(std::function<void()> handler) { m_state->closeHandler = std::move(handler); }

void Window::pollEvents() {
    // Looked at before each polling, so a focus gained or lost during a step takes effect in the
    // next pass. SDL is told only when the state differs.
    const bool wantsText = Input::instance().textFocus() != nullptr;
    if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE))
        wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
    for (SDL_Event event; SDL_PollEvent(&event);) m_state->handle(event);
}

void Window::present() {
    Director::instance().draw();
    SDL_GL_SwapWindow(m_state->window);
}

// Draws afresh without swapping, because after a swap the contents of the back buffer are
// undefined.
Image Window::capture() {
    Director::instance().draw();
    return Renderer::instance().readFrame();
}

bool Window::saveScreenshot(const std::string& path) { return capture().savePng(path); }

Image captureScreen() {
    if (openWindow) return openWindow->capture();
    std::string error;
    // Takes the Director's present frame size, since opening a window sets that size anew. The
    // window lasts until the picture has been read.
    const auto window = Window::open({.size = Director::instance().frameSize(), .offscreen = true}, error);
    if (window) return window->capture();
    logError("%s", error.c_str());
    return {};
}

bool saveScreenshot(const std::string& path) { return captureScreen().savePng(path); }

}  // namespace engine
