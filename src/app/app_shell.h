// The application: what happens at start-up, on going to the background and on coming back.
#pragma once

#include "engine/director.h"

class AppShell final : public engine::Application, public engine::Object {
public:
    // Once, after the host has set the frame size, the folders and the settings.
    static void launch();

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    void OnDeviceID();
};
