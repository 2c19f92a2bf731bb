/*
 * Plays one piece of music and up to 32 effects through SDL_mixer, and keeps the same bookkeeping
 * when no device is open. An effect goes from its path to a cached chunk, then to a channel that
 * is free or cheapest to lose, and a voice records what that channel was given. Music is streamed
 * from bytes held beside it. Voices point into the sound cache and the stream reads the music's
 * bytes, so playback is stopped before what it reads is freed. Opening or closing the device drops
 * both.
 */
#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/detail/assets.h"
#include "engine/detail/string_map.h"

namespace engine {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
constexpr int kChannels = 32;
constexpr int kForEver = -1;

struct Release {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};
using Chunk = std::unique_ptr<Mix_Chunk, Release>;
using Stream = std::unique_ptr<Mix_Music, Release>;

// The reader doesn't copy, so `bytes` must outlive it. Null for empty bytes, which makes the
// loaders below fail as for a corrupt file.
SDL_RWops* reader(const std::string& bytes) {
    return bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

Chunk decode(const std::string& bytes) {
    // Closed here, because the mixer forgets to when it doesn't know the format.
    const std::unique_ptr<SDL_RWops, decltype(&SDL_RWclose)> source(reader(bytes), SDL_RWclose);
    // The mixer decodes the whole sound into the chunk here, so neither the source nor the bytes
    // are needed afterwards.
    return Chunk(Mix_LoadWAV_RW(source.get(), 0));
}

void ignoreSoundSystemError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, the sound system's own library writes a page of errors to stderr, where the caller's
// one line says enough. This is the copy that SDL loads, and it stays loaded, since the handler lives in it.
void quietenSoundSystem() {
    static const bool quiet = [] {
        void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return false;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        auto* setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler"));
        return setHandler && setHandler(ignoreSoundSystemError) == 0;
    }();
    static_cast<void>(quiet);
}

// Rounds down: 0.3 of the mixer's maximum of 128 is 38.4 and gives 38.
int mixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

// The effect that last started on a channel.
struct Voice {
    int id = Audio::kNoEffect;
    // Points at the entry in State::sounds and stays set after the sound has run out; null means
    // that nothing was started here or that it was stopped.
    const Chunk* sound = nullptr;
    float gain = 1;
    bool loop = false;
    bool paused = false;
};

struct Music {
    std::string path;
    std::string bytes;  // which the stream reads as it plays
    Stream stream;
    bool loop = false;
    bool paused = false;
};

}  // namespace

struct Audio::State {
    // Null for a missing or corrupt file; without a device, an empty chunk for one that exists.
    const Chunk* load(std::string_view path) {
        // A missing file isn't remembered, so asking again looks again and reports it again.
        if (const auto known = sounds.find(path); known != sounds.end()) return &known->second;
        Chunk chunk = hasDevice ? decode(detail::assetBytes(path)) : nullptr;
        if (hasDevice ? !chunk : !Files::instance().exists(path)) {
            detail::reportUnusable(path);
            return nullptr;
        }
        return &sounds.emplace(path, std::move(chunk)).first->second;
    }

    // A looping voice holds its channel until stopped. The mixer counts a paused channel as
    // playing, so a paused effect keeps its place too.
    bool isBusy(int channel) const {
        const Voice& voice = voices[channel];
        return voice.sound && (voice.loop || (hasDevice && Mix_Playing(channel)));
    }

    // A free channel, or else that of the oldest effect, sparing those that loop.
    int pickChannel() const {
        // Pairs compare by loop first, then by id: (false, 40) is below (true, 3), so a loop gives
        // way only when all channels loop.
        const auto worth = [&](int channel) { return std::pair(voices[channel].loop, voices[channel].id); };
        int cheapest = 0;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (!isBusy(channel)) return channel;
            if (worth(channel) < worth(cheapest)) cheapest = channel;
        }
        return cheapest;
    }

    void stop(int channel) {
        voices[channel] = {};
        if (hasDevice) Mix_HaltChannel(channel);
    }
    void pause(int channel) {
        voices[channel].paused = true;
        if (hasDevice) Mix_Pause(channel);
    }
    void resume(int channel) {
        voices[channel].paused = false;
        if (hasDevice) Mix_Resume(channel);
    }
    // The product is clamped, not the gain: a gain of 2 at an effects volume of 0.25 gives 0.5, or
    // 64 for the mixer.
    void applyVolume(int channel) {
        if (hasDevice) Mix_Volume(channel, mixerVolume(effectsVolume * voices[channel].gain));
    }

    using Operation = void (State::*)(int channel);
    void applyWhere(Operation operation, auto matches) {
        for (int channel = 0; channel < kChannels; ++channel) {
            if (voices[channel].sound && matches(voices[channel])) (this->*operation)(channel);
        }
    }
    void applyTo(int id, Operation operation) {
        applyWhere(operation, [id](const Voice& voice) { return voice.id == id; });
    }
    void applyToAll(Operation operation) {
        applyWhere(operation, [](const Voice&) { return true; });
    }

    bool hasDevice = false;
    Music music;
    detail::StringMap<Chunk> sounds;
    std::array<Voice, kChannels> voices;
    // end() leaves this alone, so an old id can't come to mean a new effect.
    int lastId = 0;
    float musicVolume = 1;
    float effectsVolume = 1;
    std::function<void(std::string_view)> listener;
};

Audio::Audio() : m_state(std::make_unique<State>()) {}
Audio::~Audio() { closeDevice(); }

Audio& Audio::instance() {
    static Audio audio;
    return audio;
}

bool Audio::openDevice() {
    if (m_state->hasDevice) return true;
    quietenSoundSystem();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Chunks cached without a device are empty, and load() would go on returning them, so they go
    // before the flag changes.
    end();
    m_state->hasDevice = true;
    // As many as there are voices, since both are indexed by the same channel number.
    Mix_AllocateChannels(kChannels);
    // Hands the mixer a volume that may have been set while there was no device; effects get
    // theirs as they start.
    setMusicVolume(m_state->musicVolume);
    return true;
}

void Audio::closeDevice() {
    if (!m_state->hasDevice) return;
    // Comes before the flag is cleared, because stop() halts channels only with a device, and
    // chunks and streams must be freed before the mixer closes.
    end();
    m_state->hasDevice = false;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::playMusic(std::string_view path, bool loop) {
    const std::string wanted(path);  // `path` may be musicPath() itself
    stopMusic();
    Music& music = m_state->music;
    if (m_state->hasDevice) {
        music.bytes = detail::assetBytes(wanted);
        // The 1 hands the reader to the mixer to close; the bytes stay here and must not change
        // while the stream lives.
        music.stream.reset(Mix_LoadMUS_RW(reader(music.bytes), 1));
    }
    if (m_state->hasDevice ? !music.stream : !Files::instance().exists(wanted))
        return detail::reportUnusable(wanted);
    music.path = wanted;
    music.loop = loop;
    if (music.stream) Mix_PlayMusic(music.stream.get(), loop ? kForEver : 0);
    // Told last, when musicPath() already gives the new piece.
    if (m_state->listener) m_state->listener(wanted);
}

void Audio::stopMusic() {
    resumeMusic();  // the mixer's pause would outlast this piece
    // Assigning the empty Music replaces the members in order, bytes before stream, so the stream
    // has to go first.
    m_state->music.stream.reset();
    m_state->music = {};
}

void Audio::pauseMusic() {
    m_state->music.paused = true;
    if (m_state->music.stream) Mix_PauseMusic();
}

void Audio::resumeMusic() {
    m_state->music.paused = false;
    if (m_state->music.stream) Mix_ResumeMusic();
}

bool Audio::isMusicPlaying() const {
    const Music& music = m_state->music;
    return !music.paused && (music.loop || (music.stream && Mix_PlayingMusic()));
}

const std::string& Audio::musicPath() const { return m_state->music.path; }

void Audio::setMusicVolume(float volume) {
    m_state->musicVolume = std::clamp(volume, 0.0f, 1.0f);
    if (m_state->hasDevice) Mix_VolumeMusic(mixerVolume(volume));
}

float Audio::musicVolume() const { return m_state->musicVolume; }

int Audio::playEffect(std::string_view path, bool loop, float gain) {
    const Chunk* sound = m_state->load(path);
    if (!sound) return kNoEffect;
    const int id = ++m_state->lastId;
    const int channel = m_state->pickChannel();
    m_state->voices[channel] = {id, sound, gain, loop};
    // Before the start, or the sound would begin at the volume that the channel's last effect
    // left.
    m_state->applyVolume(channel);
    if (*sound) Mix_PlayChannel(channel, sound->get(), loop ? kForEver : 0);
    if (m_state->listener) m_state->listener(path);
    return id;
}

void Audio::stopEffect(int id) { m_state->applyTo(id, &State::stop); }
void Audio::pauseEffect(int id) { m_state->applyTo(id, &State::pause); }
void Audio::resumeEffect(int id) { m_state->applyTo(id, &State::resume); }
void Audio::stopAllEffects() { m_state->applyToAll(&State::stop); }
void Audio::pauseAllEffects() { m_state->applyToAll(&State::pause); }
void Audio::resumeAllEffects() { m_state->applyToAll(&State::resume); }

bool Audio::isEffectPlaying(int id) const {
    for (int channel = 0; channel < kChannels; ++channel) {
        const Voice& voice = m_state->voices[channel];
        // kNoEffect matches an unused voice, which isn't busy, so the answer is false.
        if (voice.id == id) return m_state->isBusy(channel) && !voice.paused;
    }
    return false;
}

void Audio::preloadEffect(std::string_view path) { m_state->load(path); }

void Audio::unloadEffect(std::string_view path) {
    const auto known = m_state->sounds.find(path);
    if (known == m_state->sounds.end()) return;
    // Voices keep the address of this entry, so they are cleared before it goes.
    m_state->applyWhere(&State::stop, [&](const Voice& voice) { return voice.sound == &known->second; });
    m_state->sounds.erase(known);
}

void Audio::setEffectsVolume(float volume) {
    m_state->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    m_state->applyToAll(&State::applyVolume);
}

float Audio::effectsVolume() const { return m_state->effectsVolume; }

void Audio::end() {
    stopMusic();
    stopAllEffects();
    m_state->sounds.clear();
}

void Audio::setListener(std::function<void(std::string_view)> listener) {
    m_state->listener = std::move(listener);
}

}  // namespace engine
