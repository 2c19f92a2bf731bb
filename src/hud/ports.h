// What the top bars need from the application above them.
#pragma once

#include <functional>

namespace hud {

struct Ports {
    // Replaces the running scene. Until it is installed, a machine cannot be left.
    std::function<void()> returnToLobby;
};

inline Ports& ports() {
    static Ports installed;
    return installed;
}

}  // namespace hud
