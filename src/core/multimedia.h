// Effects, music and long effects under one roof. Unlike CSoundBase it knows nothing of the player's
// switches.
#pragma once

#include <set>
#include <string>

#include "core/long_effect.h"

namespace engine {
class Node;
}

class CMultiMedia : public CLongEffectSound {
public:
    static CMultiMedia* sharedInstance();
    // Unloads all sounds, which leaves the instance as new.
    static void releaseMultimedia() { sharedInstance()->unloadAllSounds(); }

    int playEffect(const std::string& name, bool loop = false);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopEffect(int id);
    void stopAllEffect();
    void unloadAllEffects();

    void playBGM(const std::string& name, bool loop);
    void stopBGM();
    void pauseBGM();
    void resumeBGM();
    bool isplayBGM() const;

    // Stops the other long effects first.
    static void playLongEffect(const std::string& name, bool loop = false) {
        CLongEffectSound::playLongEffect(name, loop);
    }
    // The wait runs as an action of `node`. A delay of 0 plays nothing.
    static void playLongEffectWithDelay(engine::Node* node, const std::string& name, float delay);

    void stopAllSound();
    void pauseAllSound();
    void resumeAllSound();
    void unloadAllSounds();

private:
    std::set<std::string> m_PlayedEffects;
};
