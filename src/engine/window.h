// The desktop window: it owns the GL context, turns mouse and keys into the Director's input, and runs the
// real-time loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/image.h"

namespace engine {

struct WindowOptions {
    std::string title;
    Size size{1136, 640};
    bool offscreen = false;  // draws with no display and no sound, for tests and screenshots
    bool sound = true;
};

class Window {
    struct State;

public:
    // Attaches the renderer and gives the Director its frame size. Null on failure, with one line for the
    // user in `error`. There is one window at a time.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    explicit Window(std::unique_ptr<State> state);
    ~Window();

    // Steps the Director at 60 Hz and draws, until the game ends or the window is closed. `afterStep`
    // runs after every step.
    void run(const std::function<void()>& afterStep = {});
    // Makes run() return.
    void close();
    // Called in place of close() when the user closes the window.
    void setCloseHandler(std::function<void()> handler);

    // The parts of run(), for a caller that steps the Director itself.
    void pollEvents();
    void present();

    // Draws the current scene and reads it back.
    Image capture();
    bool saveScreenshot(const std::string& path);

private:
    std::unique_ptr<State> m_state;
};

// The current scene as the open window shows it. A windowless run borrows an offscreen one for the moment.
Image captureScreen();
bool saveScreenshot(const std::string& path);

}  // namespace engine
