// Background music and sound effects. Until a device is opened it is silent but keeps the same state, so
// the game behaves alike with and without one. Missing files are logged and counted either way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Audio {
public:
    static constexpr int kNoEffect = -1;

    static Audio& instance();

    // For the host. False, and still silent, when there is no sound device.
    bool openDevice();
    void closeDevice();

    void playMusic(std::string_view path, bool loop = false);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;
    // Empty once stopped.
    const std::string& musicPath() const;
    void setMusicVolume(float volume);  // 0..1
    float musicVolume() const;

    // Returns an id above 0 that is never used again, or kNoEffect for a missing file. Ids of effects
    // that have ended are harmless. `gain` scales the effects volume for this one.
    int playEffect(std::string_view path, bool loop = false, float gain = 1);
    void stopEffect(int id);
    void pauseEffect(int id);
    void resumeEffect(int id);
    // Without a device an effect that doesn't loop ends at once.
    bool isEffectPlaying(int id) const;
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    void preloadEffect(std::string_view path);
    void unloadEffect(std::string_view path);
    void setEffectsVolume(float volume);  // 0..1
    float effectsVolume() const;

    // Stops and unloads everything; the volumes stay, and the next sound plays as usual.
    void end();

    // Told the path of every piece of music and effect that starts; lets a test hear the game.
    void setListener(std::function<void(std::string_view path)> listener);

private:
    struct State;

    Audio();
    ~Audio();

    std::unique_ptr<State> m_state;
};

}  // namespace engine
