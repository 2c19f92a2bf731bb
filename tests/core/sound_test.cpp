/*
 * Checks when background music and effects start, stop and are remembered as they are switched,
 * toggled or set to no volume, and how long effects reach the Java side. Paths started by the
 * engine's audio and calls made to the Java host both land in the list played, in order, so one
 * comparison shows what ran and that nothing else did. Background music has three controls that
 * act differently: the switch, the toggle and the volume.
 */
#include "core/sound.h"

#include "core/multimedia.h"
#include "engine/audio.h"
#include "engine/java.h"
#include "tests/core/fixture.h"

namespace {

using testing::ElementsAre;

// The fixture is itself the Java host, but a test has to install it. The destructor takes it out
// again, since the global pointer would otherwise outlive the object.
struct Sound : test::CoreStage, engine::java::Host {
    Sound() {
        for (const char* name : {"a.mp3", "b.mp3"}) folder.write(name, "sound");
        engine::Audio::instance().setListener([this](std::string_view path) { played.emplace_back(path); });
    }
    ~Sound() override { engine::java::host() = nullptr; }

    void bind(std::string_view) override {}
    std::optional<engine::java::Value> call(const engine::java::Method& method,
                                            std::span<const engine::java::Value>) override {
        // Notes the method's name and signature without its arguments. The empty return value
        // stands for a call that gives nothing back.
        played.push_back(std::string(method.name).append(method.signature));
        return std::nullopt;
    }

    CSoundBase& sound = core::sound();
    std::vector<std::string> played;
};

TEST_F(Sound, MusicAskedForWhileOffStartsWithTheSwitch) {
    sound.SetBackgGroundVolume(false);
    sound.PlayBackGroundMusic("a.mp3", false);
    EXPECT_THAT(played, ElementsAre());
    sound.SetBackgGroundVolume(true);
    // The piece was asked for without a loop, yet it is still playing, because the switch starts
    // it looping.
    EXPECT_TRUE(sound.IsPlayBackGroundMusic("a.mp3"));
    EXPECT_FALSE(sound.IsPlayBackGroundMusic("b.mp3"));

    sound.ToggleBackGroundMusic();
    EXPECT_FALSE(sound.IsBackOn());
    sound.ToggleBackGroundMusic();
    // StopAllSound also forgets the piece, so the switch afterwards has nothing to start and the
    // list stays at two entries: one from the first switch and one from the toggle.
    sound.StopAllSound();
    sound.SetBackgGroundVolume(true);
    EXPECT_THAT(played, ElementsAre("a.mp3", "a.mp3"));
}

// While music is off only the piece is remembered: the toggle brings it back with the loop flag last asked
// for while music was on, and only the switch makes it loop. Without a device a piece that doesn't loop ends
// at once.
TEST_F(Sound, TheToggleKeepsTheLoopFlagOfMusicAskedForWhileOn) {
    sound.PlayBackGroundMusic("a.mp3", false);
    sound.ToggleBackGroundMusic();
    sound.PlayBackGroundMusic("b.mp3", true);
    EXPECT_EQ(sound.GetBGMPath(), "b.mp3");
    sound.ToggleBackGroundMusic();
    EXPECT_THAT(played, ElementsAre("a.mp3", "b.mp3"));
    EXPECT_FALSE(engine::Audio::instance().isMusicPlaying());

    sound.SetBackgGroundVolume(true);
    EXPECT_TRUE(sound.IsPlayBackGroundMusic("b.mp3"));
    sound.ToggleBackGroundMusic();
    sound.ToggleBackGroundMusic();
    EXPECT_TRUE(sound.IsPlayBackGroundMusic("b.mp3"));
    // The first b.mp3 comes from the toggle, without a loop, the second from the switch, with one,
    // and the third from the last toggle, which now keeps the loop.
    EXPECT_THAT(played, ElementsAre("a.mp3", "b.mp3", "b.mp3", "b.mp3"));
}

TEST_F(Sound, TheRememberedMusicIsCutForgottenAndSilentAtNoVolume) {
    sound.SetBackgGroundVolume(true);
    sound.PlayBackGroundMusic("a.mp3", true);
    // Volume 0 silences the music without forgetting it, so raising the volume is enough to bring
    // it back.
    sound.SetBackGroundVolume(0);
    EXPECT_FALSE(sound.IsPlayBackGroundMusic("a.mp3"));
    EXPECT_FALSE(sound.IsSoundOn());
    sound.SetBackGroundVolume(0.5f);
    EXPECT_TRUE(sound.IsPlayBackGroundMusic("a.mp3"));

    sound.StopBackGroundMusic();
    EXPECT_EQ(sound.GetBGMPath(), "a.mp3");
    sound.StopAndUnloadBackGroundMusic();
    EXPECT_EQ(sound.GetBGMPath(), "");

    // 296 letters and the ending make 300 characters, of which 255 are remembered.
    const std::string longPath = std::string(296, 'm') + ".mp3";
    sound.PlayBackGroundMusic(longPath, false);
    EXPECT_EQ(sound.GetBGMPath(), longPath.substr(0, 255));
    sound.StopAllSound();
    EXPECT_EQ(sound.GetBGMPath(), "");

    sound.SetInstanceSoundVolume(true);
    // Effects are silent now, but the music volume is still 0.5, so IsVolumeOn holds until that is
    // 0 too.
    sound.ChangeInstanceSoundVolume(0);
    EXPECT_FALSE(sound.IsEffectOn());
    EXPECT_TRUE(sound.IsVolumeOn());
    sound.SetBackGroundVolume(0);
    EXPECT_FALSE(sound.IsVolumeOn());
    sound.ToggleInstanceSound();
    EXPECT_EQ(sound.PlayInstanceSound("b.mp3"), CSoundBase::kNoSound);
    // The long path names no file in the folder, so a missing asset is expected here and is
    // collected.
    takeMissingAssets();
}

TEST_F(Sound, SwitchingEffectsOffStopsAndRefusesThem) {
    // The effect loops, so it can't have ended by itself when the switch stops it.
    const int id = sound.PlayInstanceSound("a.mp3", true);
    EXPECT_TRUE(engine::Audio::instance().isEffectPlaying(id));
    sound.SetInstanceSoundVolume(false);
    EXPECT_FALSE(engine::Audio::instance().isEffectPlaying(id));
    EXPECT_EQ(sound.PlayInstanceSound("b.mp3"), CSoundBase::kNoSound);
    EXPECT_THAT(played, ElementsAre("a.mp3"));
}

TEST_F(Sound, LongEffectsGoThroughTheJavaHelper) {
    engine::java::host() = this;
    // Even a delay of 0 doesn't play at once, and the second request replaces the first. After 0.4
    // seconds nothing has been called, and after 0.6 there is a single start, preceded by a call
    // that stops earlier long effects.
    CMultiMedia::playLongEffectWithDelay(&scene(), "never.mp3", 0);
    CMultiMedia::playLongEffectWithDelay(&scene(), "voice.mp3", 0.5f);
    wait(0.4f);
    EXPECT_THAT(played, ElementsAre());
    wait(0.2f);
    EXPECT_THAT(played, ElementsAre("stopAllLongEffect()V", "playLongEffect(Ljava/lang/String;Z)V"));
    EXPECT_EQ(CMultiMedia::getLongEffectMainVolume(), 0.5f);

    listenTo("CNOTIFICATION_VOICE_FINISHCALL");
    // The listeners get the file name after the last slash, not the whole path, once a frame has
    // passed.
    CLongEffectSound::LongEffectFinished("a/b/c/voice.mp3");
    step();
    EXPECT_THAT(heard, ElementsAre("CNOTIFICATION_VOICE_FINISHCALL:voice.mp3"));
}

}  // namespace
