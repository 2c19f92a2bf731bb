// Which titles are heard starting a spin with the framework's spin sound, sound/spin.mp3.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "engine/audio.h"
#include "slot/title.h"
#include "tests/support/machine/machine.h"
#include "titles/registry.h"

namespace {

// The titles whose reels start without it, and what they start with instead.
const std::map<std::string_view, std::string_view> kWithoutTheSpinSound{
    {"diduroro", "nothing: the framework leaves this game type quiet"},
    {"dadorur", "nothing"},
    {"oz", "nothing: its reels are its own"},
    {"vodav", "nothing: its spin start is its own"},
    {"vuzuzur", "nothing: its spin start is its own"},
    {"rizuvivudere", "its reel music; every effect is silenced as the spin starts"},
    {"zidirivuver", "nothing; every effect is silenced as the spin starts"},
    {"zadavazozavi", "nothing; every effect is silenced as the spin starts"},
    {"duzudove", "nothing; every effect is silenced as the spin starts"},
    {"zerorodev", "nothing; every effect is silenced as the spin starts"},
    {"zozirodiveve", "nothing; every effect is silenced as the spin starts"},
    {"dezidezidori7", "reelSpin1.mp3 or reelSpin2.mp3"},
    {"wildbells", "reelSpin1.mp3 or reelSpin2.mp3"},
    {"wildswing", "snd_reel_spin_1.mp3 to snd_reel_spin_3.mp3"},
    {"zedidare", "reelSpin.mp3"},
    {"zuveroruridido", "snd_spin_reel.mp3"},
    {"dudovuzirarur", "snd_spin_reel_1.mp3 to snd_spin_reel_3.mp3"},
    {"ravudovudidiv", "BGM_reel_spin_1.mp3 or BGM_reel_spin_2.mp3"},
    {"rivazaduzuda", "BGM_reel_spin.mp3, 0.3 s after a tap"},
    {"virerozedeviviz", "reel_BGM5.mp3 to reel_BGM7.mp3 in turn; spin.mp3 only in its respin"},
};

class SpinSound : public test::MachineStage {};

// The spin sound is heard where it starts and nothing cuts it short as the spin gets under way. Each start of
// it is shadowed by a looping copy, which lasts until something silences the effects.
TEST_F(SpinSound, StartsTheReelsOfEveryTitleButThoseWithASoundOfTheirOwnOrNone) {
    auto& audio = engine::Audio::instance();
    for (const slot::Title* title : titles::all()) {
        SCOPED_TRACE(title->folder);
        enter(*title);
        int shadow = engine::Audio::kNoEffect;
        bool shadowing = false;
        audio.setListener([&](std::string_view path) {
            if (shadowing || !path.ends_with("/sound/spin.mp3")) return;
            shadowing = true;
            shadow = audio.playEffect(path, true);
            shadowing = false;
        });
        startSpin();
        audio.setListener({});
        const auto without = kWithoutTheSpinSound.find(title->folder);
        EXPECT_EQ(audio.isEffectPlaying(shadow), without == kWithoutTheSpinSound.end())
            << (without == kWithoutTheSpinSound.end() ? "spin.mp3" : without->second);
        audio.stopEffect(shadow);
        closeMachine();
    }
}

}  // namespace
