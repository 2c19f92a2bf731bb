// What the popups of this layer need from the application above it, and the one way to log out.
#pragma once

#include "engine/layer.h"

namespace ui {

// Carried by the loading scene and the tutorial's scenes, which log in by themselves.
inline constexpr int kLoadingSceneTag = 10000;

class Shell {
public:
    virtual engine::Ref<engine::Scene> makeLoadingScene() = 0;
    virtual engine::Ref<engine::Scene> makeLobbyScene(bool vip) = 0;
    // Hands the purchase kept in the keystore to the web service for verification.
    virtual void sendPurchaseData() = 0;
    // Asks the server for the lobby's information again.
    virtual void updateUserData() {}
    virtual ~Shell() = default;
};

// Once, at start-up and before connecting: from here on the server's replies and the state of the connection
// show their popups and notices. The shell is not owned.
void install(Shell& shell);
Shell& shell();

// Forgets the player and the connection, and returns to the loading scene.
void logOut(float fadeSeconds);

}  // namespace ui
