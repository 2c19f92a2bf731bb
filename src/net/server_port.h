// The game server as the layer below sees it.
#pragma once

#include "core/ports.h"

namespace net {

// Belongs in core::ports().
core::Server& serverPort();

}  // namespace net
