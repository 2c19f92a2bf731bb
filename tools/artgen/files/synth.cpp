/*
 * Mixes sounds by adding their samples into one buffer of floats and encodes the result as a mono
 * MP3. Notes, thumps, hisses and echoes all go through add, which decides what becomes of samples
 * past the end. Levels are free to exceed 1 while mixing, because encodeMp3 scales the whole track
 * by its loudest sample. An echo repeats only what is on the track when it is called, so sounds
 * added later stay dry.
 */
#include "artgen/files/synth.h"

#include <lame/lame.h>

#include <complex>
#include <memory>
#include <mutex>

#include "artgen/basics.h"

namespace artgen {
namespace {

constexpr int kRate = 32000;
constexpr int kKilobits = 56;
// Seconds of fading that follow a note's own length.
constexpr double kRelease = 0.08;

// One sine of an instrument: `ratio` multiplies the note's frequency and `level` its volume.
struct Partial {
    double ratio, level, decay;  // decay per second
};

struct Instrument {
    // Seconds of straight rise from silence to full level.
    double attack;
    std::vector<Partial> partials;
};

const Instrument& instrumentOf(Voice voice) {
    static const std::map<Voice, Instrument> kInstruments{
        {Voice::Bell, {0.002, {{1, 1, 4}, {2, 0.35, 6}, {3.01, 0.18, 9}, {4.2, 0.1, 14}}}},
        {Voice::Marimba, {0.002, {{1, 1, 9}, {4, 0.25, 30}, {9.2, 0.05, 60}}}},
        {Voice::Pluck, {0.004, {{1, 1, 5}, {2, 0.5, 8}, {3, 0.28, 12}, {4, 0.12, 18}}}},
        {Voice::Brass,
         {0.025, {{1, 1, 0.8}, {1.004, 0.5, 0.8}, {2, 0.7, 1}, {3, 0.45, 1.5}, {4, 0.25, 2}, {5, 0.12, 3}}}},
        {Voice::Pad, {0.15, {{1, 1, 0.4}, {1.005, 0.7, 0.4}, {2, 0.2, 0.6}}}},
        {Voice::Bass, {0.008, {{1, 1, 3}, {2, 0.5, 5}, {3, 0.2, 8}}}},
    };
    return kInstruments.at(voice);
}

// Negative times count as zero; 0.08 seconds are 2560 samples.
size_t samplesIn(double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * kRate); }

}  // namespace

Track::Track(double seconds, bool loops) : m_samples(samplesIn(seconds)), m_loops(loops) {}

double Track::seconds() const { return static_cast<double>(m_samples.size()) / kRate; }

void Track::add(size_t index, double value) {
    // Past the end, a looping track of one second puts sample 33000 at 1000, while other tracks
    // drop it.
    if (index < m_samples.size())
        m_samples[index] += static_cast<float>(value);
    else if (m_loops)
        m_samples[index % m_samples.size()] += static_cast<float>(value);
}

void Track::note(Voice voice, double start, double length, double pitch, double volume) {
    const Instrument& instrument = instrumentOf(voice);
    const size_t first = samplesIn(start), count = samplesIn(length + kRelease);
    for (const Partial& partial : instrument.partials) {
        // Pitch 69 is 440 Hz, and 12 steps more double it.
        const double hertz = 440 * std::exp2((pitch - 69) / 12) * partial.ratio;
        // Skips partials above 13440 Hz. Those beyond half the sample rate would fold back as
        // false lower tones.
        if (hertz > kRate * 0.42) continue;
        // Multiplying by this once per sample both turns the wave and shrinks it, which saves a
        // sine and an exponential each time. With a decay of 4, about 0.018 of the level is left
        // after a second.
        const std::complex<double> step = std::polar(std::exp(-partial.decay / kRate), kTurn * hertz / kRate);
        // Starts on the real axis, so the imaginary part that is heard begins at zero without a
        // click.
        std::complex<double> wave = partial.level * volume;
        // The smallest of three limits shapes the note: the rise, full level, and the fall over
        // its last 2560 samples.
        for (size_t i = 0; i < count; ++i, wave *= step)
            add(first + i, wave.imag() * std::min({1.0, i / (instrument.attack * kRate),
                                                   (count - i) / (kRelease * kRate)}));
    }
}

void Track::thump(double start, double length, double fromHertz, double toHertz, double volume) {
    double angle = 0;
    for (size_t i = 0, count = samplesIn(length); i < count; ++i) {
        const double left = 1 - static_cast<double>(i) / count;
        // The angle is summed step by step, so a changing frequency causes no jump in the wave.
        // Halfway, `left` squared is 0.25, so a slide from 200 to 40 Hz has already reached 80.
        angle += kTurn * std::lerp(toHertz, fromHertz, left * left) / kRate;
        add(samplesIn(start) + i, std::sin(angle) * volume * left * left);
    }
}

void Track::hiss(double start, double length, double fromHertz, double toHertz, double volume,
                 double attack) {
    Dice dice(std::to_string(start));
    // State of a filter that carries over from sample to sample; the band output is what is heard.
    double low = 0, band = 0;
    for (size_t i = 0, count = samplesIn(length); i < count; ++i) {
        // The centre is held to 5000 Hz, which keeps `tuning` below about 0.95, as a filter of
        // this form runs away when tuned too high.
        const double t = static_cast<double>(i) / count,
                     tuning = 2 * std::sin(kPi * std::min(std::lerp(fromHertz, toHertz, t), 5000.0) / kRate);
        low += tuning * band;
        band += tuning * (dice.between(-1, 1) - low - 0.8 * band);
        // Since t stays below 1, an attack of 1 never reaches the division by zero.
        const double level = t < attack ? t / attack : (1 - t) / (1 - attack);
        add(samplesIn(start) + i, band * volume * level * level);
    }
}

void Track::echo(double delay, double share) {
    // Repeats are made from this copy, or each would echo the ones before it. A share of 0.5 gives
    // levels of 0.5, 0.25 and 0.125.
    const std::vector<float> dry = m_samples;
    for (int repeat = 1; repeat <= 3; ++repeat) {
        const size_t offset = samplesIn(delay * repeat);
        const double level = std::pow(share, repeat);
        for (size_t i = 0; i < dry.size(); ++i) add(i + offset, dry[i] * level);
    }
}

std::string Track::encodeMp3(double peak) const {
    // Starts just above zero, so a silent track is not divided by zero.
    float loudest = 1e-6f;
    for (float sample : m_samples) loudest = std::max(loudest, std::abs(sample));
    std::vector<short> pcm(m_samples.size());
    // Loops get 4 ms, just enough to avoid a click at the seam, others 150 ms, and very short
    // tracks a quarter of their length.
    const double fade = std::min(m_loops ? 0.004 : 0.15, seconds() / 4) * kRate;
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<short>(m_samples[i] / loudest * peak * 32767 *
                                    std::min(1.0, (pcm.size() - i) / fade));

    // Setting an encoder up fills tables that all encoders share.
    static std::mutex setup;
    std::unique_lock lock(setup);
    const std::unique_ptr<lame_global_flags, decltype(&lame_close)> encoder(lame_init(), lame_close);
    lame_t lame = encoder.get();
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, kKilobits);
    lame_set_quality(lame, 7);
    if (lame_init_params(lame) < 0) throw Error("the MP3 encoder refused its settings");
    lock.unlock();

    // Exceeds LAME's stated worst case of 1.25 bytes per sample plus 7200, with room for the
    // flush.
    std::vector<unsigned char> mp3(pcm.size() * 2 + 16384);
    const int room = static_cast<int>(mp3.size());
    const int body =
        lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), mp3.data(), room);
    if (body < 0) throw Error("the MP3 encoder failed");
    // Writes the frames still held back, and must come before the tag, which describes the whole
    // stream.
    const int tail = lame_encode_flush(lame, mp3.data() + body, room - body);
    // The first frame tells a player how much padding to skip, which keeps loops seamless.
    lame_get_lametag_frame(lame, mp3.data(), mp3.size());
    return {mp3.begin(), mp3.begin() + body + tail};
}

}  // namespace artgen
