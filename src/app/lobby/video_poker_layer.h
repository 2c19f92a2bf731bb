// The lobby's page of the three video-poker games, which share one package.
#pragma once

#include <vector>

#include "engine/layer.h"
#include "popups/game_enter.h"

class VideoPokerLayer;
namespace app {
class MachineFace;
}

class VideoPokerDelegate {
public:
    // The game is the player record's selected one.
    virtual void onClickVideoPorkerMenu(VideoPokerLayer* list) = 0;

protected:
    ~VideoPokerDelegate() = default;
};

class VideoPokerLayer : public engine::Layer, public COnGameEnterDelegate {
public:
    // Null when the package table lacks the package.
    static engine::Ref<VideoPokerLayer> create();

    VideoPokerLayer();

    void callBackEnterGame(int game) override;
    // The room-select popup asks nothing else of this page.
    void callMachinCheck(int) override {}
    void callBackBuyChipPopup() override {}
    void callBackEnterVipEntry() override {}

    engine::Delegate<VideoPokerDelegate> m_lobbyDelegate;

private:
    void InitMenu();
    void OnClickMenuItem(engine::Node* item);
    void updateDownloadStatus();
    void OnPrepareToExit() { removeFromParent(); }

    std::vector<app::MachineFace*> m_faces;
};
