// The way into one machine: what differs between a slot title and a video-poker game while it loads.
#pragma once

#include <string>
#include <vector>

#include "engine/layer.h"

namespace app {

class Entrance : public engine::Object {
public:
    // Asks the server for the room that the player has selected.
    virtual void requestRoom() = 0;
    virtual bool isAdmitted() const = 0;
    // Once admitted. Null if it can't be built.
    virtual engine::Ref<engine::Scene> makeScene() const = 0;

    std::string grayPicture;
    std::string colorPicture;
    float pictureScale = 1;
    std::vector<std::string> preload;  // full paths
    int storyId = 0;                   // of the play story that a Facebook player publishes
    std::string storyName;
};

// For any slot type; one without a title preloads nothing and builds no scene.
engine::Ref<Entrance> slotEntrance(int gameType);
// For one of the three video-poker types.
engine::Ref<Entrance> videoPokerEntrance(int gameType);

}  // namespace app
