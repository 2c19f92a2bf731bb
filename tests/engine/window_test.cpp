/*
 * Feeds SDL events to an open window and checks what the scene makes of them: where touches land,
 * how often the back key fires, and that pictures and text are drawn again once the renderer's
 * textures are lost. Events are queued first and handled only when the window runs or polls.
 */
#include <SDL.h>

#include "tests/engine/canvas.h"

namespace {

using namespace engine;

struct Listener : Layer {
    Listener() {
        setTouchEnabled(true);
        setKeypadEnabled(true);
    }
    bool onTouchBegan(const Touch&) override { return true; }
    void onTouchEnded(const Touch& touch) override { touches.push_back(touch); }
    void onBackKey() override { ++backs; }

    std::vector<Touch> touches;
    int backs = 0;
};

using Desktop = test::Canvas;

TEST_F(Desktop, EventsReachTheSceneInDesignCoordinatesUntilTheWindowCloses) {
    openWindow();
    Director::instance().setDesignResolution({480, 320}, ResolutionPolicy::ExactFit);
    auto* listener = show(make<Listener>());
    // The order matters: the release needs its press, and the quit comes last because it is what
    // lets run() return.
    for (SDL_Event event : std::initializer_list<SDL_Event>{
             {.button = {.type = SDL_MOUSEBUTTONDOWN,
                        .button = SDL_BUTTON_LEFT,
                        .state = SDL_PRESSED,
                        .x = 100,
                        .y = 40}},
             {.button = {.type = SDL_MOUSEBUTTONUP, .button = SDL_BUTTON_LEFT, .x = 200, .y = 600}},
             {.key = {.type = SDL_KEYDOWN, .keysym = {.sym = SDLK_ESCAPE}}},
             {.key = {.type = SDL_KEYDOWN, .repeat = 1, .keysym = {.sym = SDLK_ESCAPE}}},
             {.type = SDL_QUIT}}) {
        SDL_PushEvent(&event);
    }
    window->run();
    ASSERT_EQ(listener->touches.size(), 1u);
    // The window is twice the design size and SDL counts y downwards, so (100, 40) becomes (100 /
    // 2, 320 - 40 / 2) = (50, 300).
    EXPECT_EQ(listener->touches[0].startLocation, Vec2(50, 300));
    EXPECT_EQ(listener->touches[0].location, Vec2(100, 20));
    // The second Escape is a key repeat and must not count.
    EXPECT_EQ(listener->backs, 1);
}

TEST_F(Desktop, PicturesAndTextComeBackAfterALostContext) {
    installFont();
    openWindow();
    scene().addAt(Sprite::create("quarters.png"), {100, 100});
    scene().addAt(Label::create("Spin", "Arial", 40), {300, 100});
    look();
    const Image before = frame;
    SDL_Event reset{.type = SDL_RENDER_DEVICE_RESET};
    SDL_PushEvent(&reset);
    window->pollEvents();
    look();
    // The red quarter is 10 by 10 pixels; without this, two frames that both lack the picture
    // would pass as equal.
    EXPECT_EQ(count(kRed), 100);
    EXPECT_TRUE(std::ranges::equal(frame.pixels(), before.pixels()));
}

}  // namespace
