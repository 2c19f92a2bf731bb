// Small conveniences for titles that keep symbols on reel nodes of their own.
#pragma once

#include <string_view>

#include "core/sound.h"
#include "engine/node.h"

class CSlotUtils {
public:
    CSlotUtils() = delete;

    // Releases the symbols among the node's children to the pool; they stay its children.
    static void ClearReel(engine::Node* reel);
    static void clean_DisplayReel(engine::Node* reel) { ClearReel(reel); }

    static int PlayInstantSound(std::string_view path, bool loop = false) {
        return core::sound().PlayInstanceSound(path, loop);
    }
    // From its beginning, even if it is the one playing.
    static void ChangeBackGroundMusic(std::string_view path, bool loop = true);
    static void StopBackGroundMusic() { core::sound().StopBackGroundMusic(); }
};
