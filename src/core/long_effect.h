// Long sound effects, such as voices and jingles, which the host's Java side plays.
#pragma once

#include <string>

class CLongEffectSound {
public:
    static constexpr const char* kJavaClass = "com/android/longeffect/CPlatformHelper";

    static CLongEffectSound* getInstance();

    static void preloadLongEffect(const std::string& name);
    static void playLongEffect(const std::string& name);
    // Stops all the others first.
    static void playLongEffect(const std::string& name, bool loop);
    static void stopLongEffect(const std::string& name);
    static void pauseLongEffect(const std::string& name);
    static void resumeLongEffect(const std::string& name);
    static bool isLongEffectPlaying();

    static void playAllLongEffect(bool loop = false);
    static void stopAllLongEffect();
    static void pauseAllLongEffect();
    static void resumeAllLongEffect();
    static void unloadAllLongEffect();
    static float getLongEffectMainVolume();
    static void setLongEffectMainVolume(float volume);

    // For the host, on any thread: an effect has ended.
    static void LongEffectFinished(const std::string& path);
};

// Whether the device lets the app show notifications. The same Java class answers this.
bool isNotificationShowJNI();
