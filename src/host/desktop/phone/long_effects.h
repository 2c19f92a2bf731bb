// The stand-in for the phone's player of long sound effects, on the engine's own audio. Main thread.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/scheduler.h"
#include "host/desktop/phone/service.h"

namespace desktop {

class LongEffects : public engine::Schedulable {
public:
    explicit LongEffects(MethodTable& table);

private:
    struct Playing {
        int id = 0;
        bool paused = false;
    };

    void play(Text path, bool loop);
    void stop(Text path);
    void setPaused(Text path, bool paused);
    void reportFinished();
    // For every effect that was loaded or played.
    void forEach(const std::function<void(Text)>& action) const;

    std::set<std::string> m_loaded;
    std::map<std::string, Playing> m_playing;
    float m_volume = 1;
};

}  // namespace desktop
