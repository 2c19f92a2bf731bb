// What nearly every screen needs of the engine. Rarer nodes (clipping, particles, edit boxes) have their own
// headers.
#pragma once

#include "engine/actions.h"
#include "engine/animation.h"
#include "engine/color_layer.h"
#include "engine/control_button.h"
#include "engine/director.h"
#include "engine/format.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/nine_slice.h"
#include "engine/notifications.h"
#include "engine/sprite.h"
