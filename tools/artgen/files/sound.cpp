// The families of sound. A package has one key, so its sounds agree; each file's name varies its tune.
#include <array>

#include "artgen/files/makers.h"
#include "artgen/files/synth.h"

namespace artgen {
namespace {

// What a family of sounds plays on: the track it fills, the dice that vary it, and the key and
// scale its notes are taken from. Pitches count in semitones, 12 to the octave. Most families
// place their notes relative to end(), so they adapt to the length that the sheet asks for.
struct Score {
    Track track;
    Dice dice;
    double key;
    bool minor;

    double end() const { return track.seconds(); }
    // The pitch `degree` steps up the scale.
    double step(int degree) const {
        constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11}, kMinor[] = {0, 2, 3, 5, 7, 8, 10};
        // Degree 9 is one octave and 2 steps: key + 12 + 4 in major, key + 12 + 3 in minor. The
        // degree must not be negative, since its remainder indexes the scale.
        return key + degree / 7 * 12 + (minor ? kMinor : kMajor)[degree % 7];
    }
    // The `index`th note of the chord on `root`, climbing through the octaves.
    double arpeggio(int index, int root = 0) const { return step(root + index / 3 * 7 + index % 3 * 2); }
    // Three notes, each two steps of the scale above the last. On root 3 in major they are degrees
    // 3, 5 and 7, which lie 5, 9 and 12 semitones above the key.
    void chord(Voice voice, double start, double length, int root, double volume) {
        for (int i = 0; i < 3; ++i) track.note(voice, start, length, arpeggio(i, root), volume);
    }
    void clink(double start, double volume) {
        const double pitch = arpeggio(6 + dice.below(4));
        track.note(Voice::Bell, start, 0.05, pitch, volume);
        track.note(Voice::Bell, start + 0.05, 0.3, pitch + 5, volume);
    }
};

void click(Score& s) {
    s.track.note(Voice::Marimba, 0, 0.03, s.key + 24, 1);
    s.track.hiss(0, 0.015, 3500, 2500, 0.5);
}

void pop(Score& s) {
    s.track.thump(0, 0.12, 300, 900, 1);
    s.track.note(Voice::Bell, 0.06, 0.25, s.arpeggio(5), 0.35);
}

void stop(Score& s) {
    s.track.thump(0, 0.16, 240, 80, 1);
    s.track.hiss(0, 0.04, 2200, 900, 0.7);
    s.track.note(Voice::Marimba, 0, 0.08, s.key, 0.4);
}

void reel(Score& s) {
    // The notes go up and down the chord as 2, 3, 4, 5, 4, 3, for 12 steps on root 0 and 12 on
    // root 3. At the default 2.04 seconds that is exactly 24 steps of 0.085, so the loop closes on
    // a full pattern.
    for (int i = 0; i * 0.085 < s.end() - 0.04; ++i) {
        s.track.hiss(i * 0.085, 0.025, 1800, 1200, 0.5);
        s.track.note(Voice::Marimba, i * 0.085, 0.06,
                     s.arpeggio(2 + (i % 6 < 3 ? i % 6 : 6 - i % 6), i / 12 % 2 * 3), 0.4);
    }
}

void roll(Score& s) {
    // The gap grows with the square of the time, from 0.05 seconds at the start to 0.1125 halfway
    // and nearly 0.3 at the end, so the roll slows down.
    for (double t = 0; t < s.end() - 0.05; t += 0.05 + 0.25 * std::pow(t / s.end(), 2)) {
        s.track.hiss(t, 0.02, 3000, 2000, 0.7);
        s.track.note(Voice::Marimba, t, 0.02, s.key + 19, 0.5);
    }
}

void coins(Score& s) {
    // The first clink always sounds, however short the track. Later ones start early enough for
    // their 0.35 seconds to fit.
    for (double t = 0; t == 0 || t < s.end() - 0.35; t += s.dice.between(0.05, 0.1))
        s.clink(t, s.dice.between(0.4, 1));
}

void chime(Score& s) {
    const int first = 3 + s.dice.below(2);
    for (int i = 0; i < 3; ++i) s.track.note(Voice::Bell, i * 0.08, 0.6, s.arpeggio(first + i), 1);
    s.track.echo(0.13, 0.3);
}

void win(Score& s) {
    // At 1.5 seconds there are 8 notes, and the closing chord starts at 0.72. With a turn of 4 the
    // run climbs 1, 2, 3, 4 and then 2, 3, 4, 5, each turn starting one note higher.
    const int notes = std::max(4, static_cast<int>((s.end() - 0.7) / 0.09)), turn = 4 + s.dice.below(2);
    for (int i = 0; i < notes; ++i)
        s.track.note(Voice::Pluck, i * 0.09, 0.2, s.arpeggio(1 + i % turn + i / turn % 3), 0.8);
    s.chord(Voice::Bell, notes * 0.09, 0.7, 14, 0.5);
    s.chord(Voice::Pad, 0, s.end() - 0.3, 0, 0.15);
    s.track.echo(0.135, 0.25);
}

void fanfare(Score& s) {
    // The beat and the chord's root of each blast before the last.
    constexpr std::pair<double, int> kCall[] = {{0, 0}, {1, 0}, {2, 0}, {3, 3}, {5, 3}, {6, 4}, {8, 4}};
    // The last blast falls on beat 9, so the cap of an eighteenth keeps the call within the first
    // half of the sound. At 2.8 seconds the beat is 0.14 and the last blast comes at 1.26.
    const double beat = std::min(0.14, s.end() / 18), last = beat * 9;
    for (const auto& [at, root] : kCall) {
        s.chord(Voice::Brass, at * beat, beat * 0.7, root, 0.35);
        s.track.thump(at * beat, 0.15, 150, 70, 0.6);
    }
    s.chord(Voice::Brass, last, s.end() - last - 0.4, 7, 0.35);
    s.track.note(Voice::Bass, last, 1, s.key - 12, 0.9);
    s.track.hiss(last, 0.9, 5000, 4000, 0.3);
    for (int i = 0; last + i * 0.08 < s.end() - 0.5; ++i)
        s.track.note(Voice::Bell, last + i * 0.08, 0.3, s.arpeggio(4 + i % 5), 0.3);
    s.track.echo(0.16, 0.22);
}

void magic(Score& s) {
    const int notes = std::max(3, static_cast<int>((s.end() - 0.45) / 0.045));
    // The base climbs from 3 towards 8 over the run, and the dice add 0 to 2, so the notes rise on
    // the whole but waver.
    for (int i = 0; i < notes; ++i)
        s.track.note(Voice::Bell, i * 0.045, 0.3, s.arpeggio(3 + 6 * i / notes + s.dice.below(3)), 0.6);
    s.track.hiss(0, s.end(), 2000, 5000, 0.12, 0.4);
    s.track.echo(0.11, 0.35);
}

void rise(Score& s) {
    // Climbs by semitones rather than by the scale: halfway through, floor(9.5) gives key + 9.
    for (double t = 0; t < s.end() - 0.1; t += 0.06)
        s.track.note(Voice::Pluck, t, 0.07, s.key + std::floor(19 * t / s.end()), 0.4 + 0.6 * t / s.end());
    s.track.hiss(0, s.end(), 400, 3500, 0.5, 0.9);
}

void fall(Score& s) {
    // Pitches fall 7, 5, 3, 1 above the key. The last note starts at half the length and is held
    // longer than the others.
    for (int i = 0; i < 4; ++i)
        s.track.note(Voice::Pluck, i * s.end() / 6, s.end() / (i == 3 ? 2.5 : 6), s.key + 7 - 2 * i, 1);
}

void boom(Score& s) {
    s.track.thump(0, s.end() * 0.7, 160, 40, 1);
    s.track.hiss(0, s.end(), 1100, 90, 2.2);
}

// Four chords, twice over, under a tune that repeats its first two bars with a new ending.
void compose(Score& s, bool calm) {
    constexpr int kChanges[][4] = {{0, 5, 3, 4}, {0, 3, 0, 4}, {0, 4, 5, 3}, {0, 2, 3, 4}};
    // The sequence of chords, the lead voice and the tune all draw on the same dice, so changing
    // the order or number of these draws changes the existing tunes.
    const int* changes = kChanges[s.dice.below(std::size(kChanges))];
    const Voice lead =
        calm ? Voice::Bell : std::array{Voice::Marimba, Voice::Pluck, Voice::Bell}[s.dice.below(3)];
    // The length is divided into whole groups of four bars, so a loop ends where the chords begin
    // again. 15 seconds of music give 8 bars, with an eighth of about 0.234 seconds.
    const int bars = 4 * std::max(1, static_cast<int>(std::lround(s.end() / (calm ? 10 : 7.5))));
    const double eighth = s.end() / bars / 8;
    std::array<int, 16> tune;
    // A tune of two bars in eighths. The height moves by at most one note at a time between 2 and
    // 6, and goes on moving under the rests, which are stored as -1.
    for (int height = 4; int& note : tune) {
        height = std::clamp(height + s.dice.below(3) - 1, 2, 6);
        note = s.dice.below(calm ? 2 : 4) == 0 ? -1 : height;
    }
    for (int i = 0; i < bars * 8; ++i) {
        // Of every four bars, the first two play the tune's 16 eighths, the third repeats its
        // first 8, and the fourth plays those 8 backwards.
        const int bar = i / 8, root = changes[bar % 4], note = tune[bar % 4 == 3 ? 15 - i % 16 : i % 16];
        // Every second eighth comes late by 0.15 of its length, for a light swing.
        const double at = (i + (i % 2) * 0.15) * eighth;
        // Roots from 3 up lower the note by one place in the chord, so the tune does not jump up
        // with the chord. Heights are at least 2 and roots at most 5, so the index stays positive.
        if (note >= 0) s.track.note(lead, at, eighth * 1.6, s.arpeggio(note - root / 3, root), 0.42);
        if (i % 8 == 0) s.chord(Voice::Pad, at, eighth * 7.5, root, 0.09);
        // The root sounds in the first half of the bar and the chord's fifth in the second, both
        // two octaves down.
        if (i % (calm ? 4 : 2) == 0)
            s.track.note(Voice::Bass, at, eighth * 1.5, s.step(root + (i % 8 >= 4 ? 4 : 0)) - 24, 0.55);
        s.track.hiss(at, 0.04, 5000, 5000, i % 2 ? 0.1 : 0.05);
        if (calm) continue;
        if (i % 4 == 0) s.track.thump(at, 0.14, 140, 50, 0.6);
        if (i % 4 == 2) s.track.hiss(at, 0.1, 2200, 1600, 0.35);
        if (i % 4 == 3) s.chord(Voice::Pluck, at, eighth * 0.5, root, 0.12);
    }
    s.track.echo(eighth * 1.5, 0.2);
}

// How a kind of sound is played, with the length used when the sheet gives none and the peak
// passed to the encoder.
struct Family {
    void (*play)(Score&);
    double seconds;
    double peak;
    bool loops = false;
};

const std::map<std::string, Family> kFamilies{
    {"click", {click, 0.14, 0.4}},
    {"pop", {pop, 0.4, 0.45}},
    {"stop", {stop, 0.22, 0.55}},
    {"reel", {reel, 2.04, 0.28, true}},
    {"roll", {roll, 4, 0.35}},
    {"coins", {coins, 1.2, 0.42}},
    {"chime", {chime, 0.9, 0.5}},
    {"win", {win, 1.5, 0.55}},
    {"fanfare", {fanfare, 2.8, 0.7}},
    {"magic", {magic, 1.2, 0.5}},
    {"rise", {rise, 1.8, 0.45}},
    {"fall", {fall, 0.9, 0.45}},
    {"boom", {boom, 0.9, 0.7}},
    {"whoosh", {[](Score& s) { s.track.hiss(0, s.end(), 400, 2800, 1, 0.45); }, 0.45, 0.4}},
    {"deal", {[](Score& s) { s.track.hiss(0, s.end() * 0.7, 4500, 1800, 1, 0.2); }, 0.14, 0.35}},
    {"music", {[](Score& s) { compose(s, false); }, 15, 0.42, true}},
    {"lounge", {[](Score& s) { compose(s, true); }, 20, 0.36, true}},
};

}  // namespace

std::string makeSound(const Sheet& sheet, const Entry& entry) {
    const Layer& line = entry.recipe[0];
    const Family& family = choose(kFamilies, line.kind, "sound");
    for (const auto& [option, value] : line.options)
        if (option != "pitch" && option != "minor")
            throw Error("a sound does not know the word " + inQuotes(option));
    const double seconds = line.number.value_or(family.seconds);
    // Checked before the Track is created with this length.
    if (seconds < 0.05 || seconds > 60) throw Error("a sound lasts 0.05 to 60 seconds");
    // The key comes from fresh dice seeded with the package alone, so all sounds of a package
    // share one between 57 and 63 before their own pitch is added. The score's dice also take in
    // the path, so tunes differ from file to file.
    Score score{Track(seconds, family.loops), Dice(sheet.package + entry.path),
                57 + Dice(sheet.package).below(7) + line.value("pitch", 0), line.has("minor")};
    family.play(score);
    return score.track.encodeMp3(family.peak);
}

}  // namespace artgen
