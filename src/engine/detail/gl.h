// OpenGL ES for the engine's own sources, and which context its objects belong to.
#pragma once

#include <GLES2/gl2.h>

namespace engine::detail {

// Changes with every context the renderer attaches to; 0 while there is none.
inline unsigned currentContext = 0;

}  // namespace engine::detail
