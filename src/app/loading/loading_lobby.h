// The short scene that carries the player from a machine back to the lobby.
#pragma once

#include "engine/layer.h"

class LoadingLobby : public engine::Node {
public:
    static engine::Ref<engine::Scene> scene() { return engine::Scene::create(create()); }
    static engine::Ref<LoadingLobby> create() { return engine::make<LoadingLobby>(); }

    LoadingLobby();

private:
    void changeLobby();
    void ShowLoading();
    void CheckMemory();
    void GoLobby();

    engine::Node* m_spinner = nullptr;
};
