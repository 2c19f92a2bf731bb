// What the loading scene shows while it waits: a caption with running dots, or the progress bar.
#pragma once

#include <string_view>

#include "engine/progress.h"

class CVMText;

namespace app {

// Starts hidden.
class WaitCaption : public engine::Sprite {
public:
    explicit WaitCaption(std::string_view picture);

    void show();
    void hide();

private:
    engine::Sprite* m_dots;
};

// Starts hidden. It knows nothing of the login's real progress: it creeps towards the end, and jumps there.
class LoginProgress : public engine::Sprite {
public:
    LoginProgress();

    void start();
    void finish();
    void hide();
    float percentage() const { return m_bar->percentage(); }

private:
    void increaseLoading();
    void showPercentage(float percentage);

    engine::ProgressTimer* m_bar;
    CVMText* m_text;
};

}  // namespace app
