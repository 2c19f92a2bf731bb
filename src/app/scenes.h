// How the app goes from one scene to the next.
#pragma once

#include "ui/popup_manager.h"

namespace app {

inline constexpr float kSceneFadeSeconds = 0.5f;

inline void fadeToScene(engine::Ref<engine::Scene> scene) {
    ui::popupManager().changeScene(std::move(scene), kSceneFadeSeconds);
}

}  // namespace app
