// Music and sound effects behind the player's two switches. The music's file is remembered even while music
// is off, so that switching it on picks up the right piece.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class CSoundBase {
public:
    static constexpr int kNoSound = -1;

    static CSoundBase* sharedInstance();

    // Music
    void PlayBackGroundMusic(std::string_view path, bool loop = true);
    void StopBackGroundMusic();
    void UnloadBackGroundMusic() { m_MusicPath.clear(); }
    void StopAndUnloadBackGroundMusic();
    // The player's switch: also sets the volume to 1 or 0.
    void SetBackgGroundVolume(bool on);
    void ToggleBackGroundMusic();
    void SetBackGroundVolume(float volume);
    bool IsPlayBackGroundMusic(std::string_view path) const { return path == m_MusicPath && IsBackOn(); }
    bool IsBackOn() const;
    std::string GetBGMPath() const { return m_MusicPath; }

    // Effects. While they are off, playing one gives kNoSound.
    int PlayInstanceSound(std::string_view path, bool loop = false);
    void PreloadInstanceSound(std::string_view path);
    void StopInstanceSound(int id);
    void StopAllEffect();
    void StopAllInstanceSound() { StopAllEffect(); }
    // The player's switch: also sets the volume to 1 or 0.
    void SetInstanceSoundVolume(bool on);
    void ToggleInstanceSound();
    void ChangeInstanceSoundVolume(float volume);
    // Told of every effect that starts, with its path; the music is not an effect. One listener at a
    // time, which only its owner takes away.
    void ListenToEffects(const void* owner, std::function<void(std::string_view)> listener);
    void StopListening(const void* owner);

    void StopAllSound();
    bool IsSoundOn() const;
    bool IsEffectOn() const;
    bool IsVolumeOn() const { return IsSoundOn() || IsEffectOn(); }
    // Has no effect: music and effects each have a switch of their own.
    void SetVolume(bool /*on*/) {}

private:
    void startMusic();

    std::string m_MusicPath;
    const void* m_ListenerOwner = nullptr;
    std::function<void(std::string_view)> m_Listener;
    bool m_MusicLoops = true;
    bool m_EffectsOn = true;
    bool m_MusicOn = true;
};

namespace core {

inline CSoundBase& sound() { return *CSoundBase::sharedInstance(); }

}  // namespace core
