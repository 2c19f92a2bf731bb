// The scene between the lobby and a machine: it opens the room and preloads pictures behind a filling
// picture of the machine and a bar, then builds the machine's scene. Any failure leads back to the lobby.
#pragma once

#include "app/loading/entrance.h"
#include "engine/progress.h"

class LoadingGame : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene(int gameType);
    static engine::Ref<LoadingGame> createWithGameIdx(int gameType);

    // Asks for the room, shows the pictures and starts loading, and gives up after 25 s.
    bool initWithGameIdx(int gameType);

private:
    // A lost connection, come back: the room is asked for again, as it was.
    void OnLoginEvent() { m_entrance->requestRoom(); }
    void addPictures();
    void LoadTexture();
    void LoadingCallBack();
    void CheckMemory();
    void CheckMemoryComplete();
    void loadFailed();
    void OnTimer();
    void backToLobby();
    void leaveFor(engine::Ref<engine::Scene> next);

    int m_gameType = 0;
    engine::Ref<app::Entrance> m_entrance;
    engine::Sprite* m_grayPicture = nullptr;
    engine::ProgressTimer* m_colorPicture = nullptr;
    engine::ProgressTimer* m_bar = nullptr;
    std::size_t m_requested = 0;
    std::size_t m_loaded = 0;
    bool m_isReady = false;  // the memory has been purged
    bool m_hasFailed = false;
};
