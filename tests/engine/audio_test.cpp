/*
 * Runs the same sound calls with an open device and without one, expecting the same answers from
 * Audio in both cases. Only the volume test goes on to ask SDL_mixer itself, which needs a device.
 * Audio is one shared instance, so ids, volumes and the music path carry over from call to call
 * within a test. The last test stands apart: it redirects the error stream while opening a device
 * that should not exist.
 */
#include "engine/audio.h"

#include <SDL_mixer.h>
#include <unistd.h>

#include <cstdio>

#include "tests/support/stage.h"

namespace {

using namespace engine;
using namespace std::string_literals;

// With a device and without: the game must not be able to tell.
class Sound : public test::Stage, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Eight seconds of 8-bit silence.
        const std::string header =
            "RIFF\x24\0\1\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1F\0\0\x40\x1F\0\0\1\0\x08\0"
            "data\0\0\1\0"s;
        // Samples in an 8-bit WAV are unsigned, so silence is the middle value 0x80, not 0.
        folder.write("hum.wav", header + std::string(0x10000, '\x80'));
        ASSERT_TRUE(!GetParam() || audio.openDevice());
    }

    Audio& audio = Audio::instance();
};

TEST_P(Sound, EffectsAnswerOnlyToTheirOwnId) {
    const int stopped = audio.playEffect("hum.wav", true);
    audio.stopEffect(stopped);
    const int looping = audio.playEffect("hum.wav", true);
    // Stopping an id a second time must not touch the loop started since, even if that loop took
    // over the stopped effect's place.
    audio.stopEffect(stopped);
    for (int i = 0; i < 100; ++i) audio.playEffect("hum.wav");
    EXPECT_FALSE(audio.isEffectPlaying(stopped));
    EXPECT_TRUE(audio.isEffectPlaying(looping)) << "a flood of short effects spares a loop";

    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(looping));
    audio.resumeEffect(looping);
    EXPECT_TRUE(audio.isEffectPlaying(looping));
    audio.unloadEffect("hum.wav");
    EXPECT_FALSE(audio.isEffectPlaying(looping));
}

TEST_P(Sound, MusicPausesRestartsAndOutlivesAnEnd) {
    audio.playMusic("hum.wav", true);
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    // Pausing keeps the path, so the music can be started again from what musicPath() returns.
    audio.playMusic(audio.musicPath(), true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.end();
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("hum.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
}

TEST_P(Sound, VolumesAreClampedOutliveAnEndAndReachTheMixer) {
    audio.setMusicVolume(0.5f);
    audio.setEffectsVolume(-1);
    EXPECT_EQ(audio.effectsVolume(), 0);
    audio.setEffectsVolume(0.5f);
    audio.end();
    EXPECT_EQ(audio.musicVolume(), 0.5f);
    EXPECT_EQ(audio.effectsVolume(), 0.5f);
    if (!GetParam()) return;

    // Set while closed, applied on opening.
    audio.closeDevice();
    audio.setMusicVolume(0.25f);
    ASSERT_TRUE(audio.openDevice());
    // A volume of -1 only asks, here and in the calls below, and changes nothing.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);

    audio.playEffect("hum.wav", true, 0.5f);
    const auto playingVolumes = [] {
        std::vector<int> volumes;
        for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
            if (Mix_Playing(channel)) volumes.push_back(Mix_Volume(channel, -1));
        }
        return volumes;
    };
    // The effect's own volume is multiplied by the one for all effects: 0.5 * 0.5 gives a quarter
    // of the maximum, and after the change below 0.5 * 1 gives half.
    EXPECT_EQ(playingVolumes(), std::vector{MIX_MAX_VOLUME / 4});
    audio.setEffectsVolume(1);
    EXPECT_EQ(playingVolumes(), std::vector{MIX_MAX_VOLUME / 2}) << "a playing effect follows at once";
}

INSTANTIATE_TEST_SUITE_P(Device, Sound, testing::Bool());

// Where the sound system finds no card, its library keeps quiet: the window's one-line warning says enough.
TEST(SoundCard, NoneToBeFoundWritesNothingToTheErrorStream) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("ALSA_CARD", "none_such", 1);
    const std::unique_ptr<FILE, int (*)(FILE*)> written(std::tmpfile(), std::fclose);
    ASSERT_TRUE(written);
    // Text buffered earlier must reach the real stream before the switch, or it would land in the
    // file and fail the test.
    std::fflush(stderr);
    const int kept = dup(STDERR_FILENO);
    // Replacing the descriptor itself also catches what libraries write to it without going
    // through stderr.
    dup2(fileno(written.get()), STDERR_FILENO);
    const bool opened = Audio::instance().openDevice();
    // Flushed again before switching back, so that anything still buffered goes to the file and is
    // seen.
    std::fflush(stderr);
    dup2(kept, STDERR_FILENO);
    close(kept);
    // Skipping comes only after the stream is restored, so its message and later output appear as
    // usual.
    if (opened) GTEST_SKIP() << "the sound system found a card after all";

    std::string text(4096, '\0');
    // The duplicated descriptor shares its position with the file, so after any output reading
    // would start at the end without this.
    std::rewind(written.get());
    text.resize(std::fread(text.data(), 1, text.size(), written.get()));
    EXPECT_EQ(text, "");
}

}  // namespace
