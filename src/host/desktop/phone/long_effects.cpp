/*
 * Plays long sound effects by path. m_loaded remembers the paths that were preloaded or played,
 * and the "All" commands walk it; m_playing maps a path to its one running or paused effect. While
 * there are such effects, reportFinished() polls the audio engine, drops what has ended and tells
 * the game. A stopped effect leaves m_playing at once and so is not reported.
 */
#include "host/desktop/phone/long_effects.h"

#include "core/long_effect.h"
#include "engine/audio.h"

namespace desktop {
namespace {

engine::Audio& audio() { return engine::Audio::instance(); }

}  // namespace

LongEffects::LongEffects(MethodTable& table) {
    const JavaClass player{table, CLongEffectSound::kJavaClass};
    player("preloadLongEffect", [this](Text path) {
        m_loaded.insert(path);
        audio().preloadEffect(path);
    });
    player("playLongEffect", [this](Text path, bool loop) { play(path, loop); });
    player("stopLongEffect", [this](Text path) { stop(path); });
    player("pauseLongEffect", [this](Text path) { setPaused(path, true); });
    player("resumeLongEffect", [this](Text path) { setPaused(path, false); });
    player("isLongEffectPlaying", [this] {
        // An ended effect still counts until reportFinished() removes it.
        return std::ranges::any_of(m_playing, [](const auto& entry) { return !entry.second.paused; });
    });
    player("playAllLongEffect", [this](bool loop) { forEach([&](Text path) { play(path, loop); }); });
    player("stopAllLongEffect", [this] { forEach([&](Text path) { stop(path); }); });
    player("pauseAllLongEffect", [this] { forEach([&](Text path) { setPaused(path, true); }); });
    player("resumeAllLongEffect", [this] { forEach([&](Text path) { setPaused(path, false); }); });
    player("getLongEffectMainVolume", [this] { return m_volume; });
    // Used when an effect starts; this does not touch those already playing.
    player("setLongEffectMainVolume", [this](float volume) { m_volume = volume; });
    player("end", [this] {
        forEach([&](Text path) { stop(path); });
        // Comes after the loop, which walks this very set.
        m_loaded.clear();
    });
}

void LongEffects::play(Text path, bool loop) {
    // Otherwise the old id would be overwritten, and that effect could no longer be stopped.
    stop(path);
    m_loaded.insert(path);
    m_playing[path] = {audio().playEffect(path, loop, m_volume)};
    schedule(&LongEffects::reportFinished);
}

void LongEffects::stop(Text path) {
    if (const auto entry = m_playing.extract(path)) audio().stopEffect(entry.mapped().id);
}

void LongEffects::setPaused(Text path, bool paused) {
    const auto found = m_playing.find(path);
    if (found == m_playing.end()) return;
    // Keeps reportFinished() from taking the silence for the end.
    found->second.paused = paused;
    paused ? audio().pauseEffect(found->second.id) : audio().resumeEffect(found->second.id);
}

void LongEffects::reportFinished() {
    std::erase_if(m_playing, [](const auto& entry) {
        const auto& [path, effect] = entry;
        if (effect.paused || audio().isEffectPlaying(effect.id)) return false;
        CLongEffectSound::LongEffectFinished(path);
        return true;
    });
    // The next play() schedules it again.
    if (m_playing.empty()) unschedule(&LongEffects::reportFinished);
}

// A play() during the walk inserts a path that is already there, so the set does not change
// underneath.
void LongEffects::forEach(const std::function<void(Text)>& action) const {
    std::ranges::for_each(m_loaded, action);
}

}  // namespace desktop
