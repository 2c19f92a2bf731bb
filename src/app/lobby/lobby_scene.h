// The lobby.
#pragma once

#include "engine/layer.h"

class LobbySceneNew : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene(bool /*vip*/) {
        return engine::Scene::create(engine::make<LobbySceneNew>());
    }
};
