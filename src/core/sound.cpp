/*
 * Starts and stops music and effects through the engine's audio object, subject to one flag for
 * music and one for effects. The music's path is stored before its flag is checked, so a piece
 * requested in silence can start once music is switched on. The flags and the engine's volumes are
 * separate state: the Set switches change both, the toggles only the flag.
 */
#include "core/sound.h"

#include "core/singleton.h"
#include "engine/audio.h"

namespace {

engine::Audio& audio() { return engine::Audio::instance(); }

}  // namespace

CSoundBase* CSoundBase::sharedInstance() { return core::singleton<CSoundBase>(); }

void CSoundBase::PlayBackGroundMusic(std::string_view path, bool loop) {
    constexpr std::size_t kLongestPath = 255;
    m_MusicPath = path.substr(0, kLongestPath);
    if (!m_MusicOn) return;
    m_MusicLoops = loop;
    startMusic();
}

void CSoundBase::startMusic() {
    // The path is empty after an unload, and then switching music on has nothing to start.
    if (!m_MusicPath.empty()) audio().playMusic(m_MusicPath, m_MusicLoops);
}

void CSoundBase::StopBackGroundMusic() { audio().stopMusic(); }

void CSoundBase::StopAndUnloadBackGroundMusic() {
    // Stopping alone keeps the path, so a later toggle could bring the piece back; unloading
    // forgets it as well.
    StopBackGroundMusic();
    UnloadBackGroundMusic();
}

void CSoundBase::SetBackgGroundVolume(bool on) {
    // Must come before the call below, which returns early while the flag is off.
    m_MusicOn = on;
    on ? PlayBackGroundMusic(GetBGMPath(), true) : StopBackGroundMusic();
    SetBackGroundVolume(on ? 1 : 0);
}

void CSoundBase::ToggleBackGroundMusic() {
    m_MusicOn = !m_MusicOn;
    m_MusicOn ? startMusic() : StopBackGroundMusic();
}

void CSoundBase::SetBackGroundVolume(float volume) { audio().setMusicVolume(volume); }

bool CSoundBase::IsBackOn() const { return IsSoundOn() && audio().isMusicPlaying(); }

int CSoundBase::PlayInstanceSound(std::string_view path, bool loop) {
    if (!m_EffectsOn) return kNoSound;
    // Reached only while effects are on, so the listener hears nothing of effects that are
    // suppressed.
    if (m_Listener) m_Listener(path);
    return audio().playEffect(path, loop);
}

void CSoundBase::ListenToEffects(const void* owner, std::function<void(std::string_view)> listener) {
    m_ListenerOwner = owner;
    m_Listener = std::move(listener);
}

void CSoundBase::StopListening(const void* owner) {
    // An owner who leaves late, after another has registered, must not remove the newcomer's
    // listener.
    if (owner != m_ListenerOwner) return;
    m_ListenerOwner = nullptr;
    m_Listener = nullptr;
}

void CSoundBase::PreloadInstanceSound(std::string_view path) {
    if (m_EffectsOn) audio().preloadEffect(path);
}

void CSoundBase::StopInstanceSound(int id) { audio().stopEffect(id); }

void CSoundBase::StopAllEffect() { audio().stopAllEffects(); }

void CSoundBase::SetInstanceSoundVolume(bool on) {
    m_EffectsOn = on;
    if (!on) StopAllEffect();
    ChangeInstanceSoundVolume(on ? 1 : 0);
}

void CSoundBase::ToggleInstanceSound() {
    m_EffectsOn = !m_EffectsOn;
    if (!m_EffectsOn) StopAllEffect();
}

void CSoundBase::ChangeInstanceSoundVolume(float volume) { audio().setEffectsVolume(volume); }

void CSoundBase::StopAllSound() {
    audio().end();
    UnloadBackGroundMusic();
}

// Asks the engine's volume, not `m_MusicOn`, so a toggle alone doesn't change the answer.
bool CSoundBase::IsSoundOn() const { return audio().musicVolume() > 0; }

bool CSoundBase::IsEffectOn() const { return audio().effectsVolume() > 0; }
