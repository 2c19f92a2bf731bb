// A clock counted in frames, so that its ticks fall on the same frames however busy the frame it starts in.
#pragma once

#include "engine/ref.h"
#include "engine/scheduler.h"

namespace popups {

// Calls `tick` every `frames` frames, counted from the frame after this one, also when it is started before
// the frame's schedules (from a reply or a notice) or from within them. Until `owner` unschedules `name`, or
// starts it again.
void startFrameClock(engine::Schedulable& owner, const char* name, int frames, engine::Callback<> tick);

}  // namespace popups
