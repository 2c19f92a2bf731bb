/*
 * Passes effects and music to the engine's audio and long effects to the inherited Java calls, so
 * that one call can stop, pause or resume all three. Its own state is the set of effect names
 * played since the last unload.
 */
#include "core/multimedia.h"

#include "core/singleton.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/node.h"

using engine::Audio;

CMultiMedia* CMultiMedia::sharedInstance() { return core::singleton<CMultiMedia>(); }

int CMultiMedia::playEffect(const std::string& name, bool loop) {
    // Unloading goes by name, not by the id returned here, so each name is noted once however
    // often it plays.
    m_PlayedEffects.insert(name);
    return Audio::instance().playEffect(name, loop);
}

void CMultiMedia::pauseEffect(int id) { Audio::instance().pauseEffect(id); }
void CMultiMedia::resumeEffect(int id) { Audio::instance().resumeEffect(id); }
void CMultiMedia::stopEffect(int id) { Audio::instance().stopEffect(id); }
void CMultiMedia::stopAllEffect() { Audio::instance().stopAllEffects(); }

void CMultiMedia::unloadAllEffects() {
    for (const std::string& name : m_PlayedEffects) Audio::instance().unloadEffect(name);
    m_PlayedEffects.clear();
}

void CMultiMedia::playBGM(const std::string& name, bool loop) { Audio::instance().playMusic(name, loop); }
void CMultiMedia::stopBGM() { Audio::instance().stopMusic(); }
void CMultiMedia::pauseBGM() { Audio::instance().pauseMusic(); }
void CMultiMedia::resumeBGM() { Audio::instance().resumeMusic(); }
bool CMultiMedia::isplayBGM() const { return Audio::instance().isMusicPlaying(); }

void CMultiMedia::playLongEffectWithDelay(engine::Node* node, const std::string& name, float delay) {
    // No action is queued in this case, so a caller who wants the sound at once must use
    // playLongEffect().
    if (delay == 0) return;
    // The name is copied because the caller's string may be gone when the wait ends. The call then
    // stops the other long effects.
    node->runAction(engine::sequence(engine::delay(delay), engine::call([name] { playLongEffect(name); })));
}

void CMultiMedia::stopAllSound() {
    stopAllEffect();
    stopBGM();
    stopAllLongEffect();
}

void CMultiMedia::pauseAllSound() {
    Audio::instance().pauseAllEffects();
    pauseBGM();
    pauseAllLongEffect();
}

void CMultiMedia::resumeAllSound() {
    Audio::instance().resumeAllEffects();
    resumeBGM();
    resumeAllLongEffect();
}

void CMultiMedia::unloadAllSounds() {
    // Music is left alone here; stopBGM() ends it.
    unloadAllEffects();
    unloadAllLongEffect();
}
