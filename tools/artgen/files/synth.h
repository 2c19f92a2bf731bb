// A small synthesiser: soft instruments mixed on one track, and the MP3 of the result.
#pragma once

#include <string>
#include <vector>

namespace artgen {

enum class Voice { Bell, Marimba, Pluck, Brass, Pad, Bass };

class Track {
public:
    // What rings on past the end of a looping track sounds at its start.
    Track(double seconds, bool loops);

    double seconds() const;
    // Pitches are MIDI note numbers.
    void note(Voice voice, double start, double length, double pitch, double volume);
    // A sine that slides and dies away: drums and thuds.
    void thump(double start, double length, double fromHertz, double toHertz, double volume);
    // Noise round a sliding centre; `attack` is the share of its length over which it swells.
    void hiss(double start, double length, double fromHertz, double toHertz, double volume,
              double attack = 0.02);
    void echo(double delay, double share);

    // Scaled so that its loudest sample is `peak`, of 1.
    std::string encodeMp3(double peak) const;

private:
    void add(size_t index, double value);

    std::vector<float> m_samples;
    bool m_loops;
};

}  // namespace artgen
