// Gives each lower layer the implementations of the interfaces through which it reaches upward.
#pragma once

namespace app {

// Once, before anything else of the game is used.
void connectLayers();

}  // namespace app
