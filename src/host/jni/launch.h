// Where the shared library starts the game.
#pragma once

namespace jni {

// Called once, by the renderer's first nativeInit, on the thread that is the main thread from then on.
void launchApplication();

}  // namespace jni
