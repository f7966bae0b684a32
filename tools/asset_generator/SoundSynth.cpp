/*
 * Builds short sounds from sines and noise and stores them as WAV files. A recipe's wave picks a
 * generator, which fills a float signal of n samples; the signal is then scaled to a common peak
 * and converted to 16-bit samples for the file writer. Because of that scaling, the factors inside
 * a generator set the balance between its parts, not the final loudness. Noise seeds are
 * constants, so a recipe gives the same noise on each run.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace assets {
namespace {

constexpr float kTwoPi = 6.28318531f;

// A linear congruential generator that relies on unsigned wrap-around. The weak low 8 bits are
// dropped; the remaining 24 fit a float exactly and map 0..16777215 to the range from -1 up to
// just below 1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / 8388608.f - 1.f;
    }

private:
    uint32_t state_;
};

// Linear attack, exponential decay and a 10 ms fade that brings the end to exactly zero, as the
// decay alone stops at about 0.018. For attack 0.01, length 0.3 and t 0.15 the result is exp(-2),
// about 0.135. Times outside the note give 0, so callers can pass shifted times without testing
// them.
float envelope(float t, float attack, float length) {
    if (t < 0.f || t > length) return 0.f;
    const float rise = attack > 0.f ? std::min(1.f, t / attack) : 1.f;
    return rise * std::exp(-4.f * t / length) * std::min(1.f, (length - t) / 0.01f);
}

using Signal = std::vector<float>;

// A decaying sine at the recipe's pitch, with noise over the first 4 ms (89 samples) for the hard
// onset.
Signal click(const SoundRecipe& s, int n) {
    Signal out(n);
    Noise noise(7);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        out[i] = std::sin(kTwoPi * s.pitch * t) * envelope(t, 0.002f, s.seconds) * 0.7f +
                 (t < 0.004f ? noise.next() * 0.4f : 0.f);
    }
    return out;
}

Signal shutter(const SoundRecipe& s, int n) {
    Signal out(n);
    Noise noise(11);
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Two bursts, at 0 s and 0.16 s; the second stays silent until its shifted time reaches
        // zero. It ends at 0.24 s, so a shorter recipe cuts it off.
        const float burst = envelope(t, 0.001f, 0.06f) + envelope(t - 0.16f, 0.001f, 0.08f);
        out[i] = noise.next() * burst * 0.6f +
                 std::sin(kTwoPi * 120.f * t) * envelope(t, 0.f, 0.1f) * 0.4f;
    }
    (void)s;
    return out;
}

Signal fanfare(const SoundRecipe& s, int n) {
    Signal out(n, 0.f);
    // Frequency ratios of a major chord up to the octave: a pitch of 440 gives 440, 554.4, 660 and
    // 880 Hz.
    const float steps[4] = {1.f, 1.26f, 1.5f, 2.f};
    for (int note = 0; note < 4; ++note) {
        // Notes start 0.18 s apart but last 0.3 s, so neighbours overlap and are summed. The last
        // one takes whatever time is left after 0.54 s.
        const float start = note * 0.18f, length = note == 3 ? s.seconds - start : 0.3f;
        const float f = s.pitch * steps[note];
        for (int i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kSampleRate - start;
            const float e = envelope(t, 0.01f, length);
            if (e <= 0.f) continue;
            out[i] += e * 0.3f *
                      (std::sin(kTwoPi * f * t) + 0.4f * std::sin(kTwoPi * 2 * f * t) +
                       0.2f * std::sin(kTwoPi * 3 * f * t));
        }
    }
    return out;
}

// Noise shaped by a one-pole low-pass; `strokes` modulates it like a brush going to and fro.
Signal shapedNoise(int n, uint32_t seed, float smoothing, float strokes) {
    Signal out(n);
    Noise noise(seed);
    float low = 0.f, previous = 0.f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // Moves a fraction of the way towards the new noise value; a smaller smoothing gives a
        // duller sound.
        low += smoothing * (noise.next() - low);
        const float high = low - previous; // remove the rumble
        previous = low;
        // With 2.5 strokes the level swings between 0 and 1 two and a half times a second; zero
        // strokes keep it constant.
        const float swell = strokes > 0.f ? 0.5f + 0.5f * std::sin(kTwoPi * strokes * t) : 1.f;
        out[i] = (low * 0.6f + high * 2.f) * swell;
    }
    return out;
}

Signal suck(const SoundRecipe& s, int n) {
    Signal out(n);
    Noise noise(23);
    float phase = 0.f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The pitch falls from double to half: 400 gives 800 Hz at the start, 500 Hz halfway and
        // 200 Hz at the end.
        const float f = s.pitch * (2.f - 1.5f * t / s.seconds);
        // Phase is summed step by step because the frequency changes; sin(kTwoPi * f * t) with a
        // moving f would sweep at the wrong rate.
        phase += kTwoPi * f / kSampleRate;
        const float pop = t > s.seconds * 0.85f ? noise.next() * 0.5f : 0.f;
        out[i] =
            std::sin(phase) * envelope(t, 0.02f, s.seconds) * 0.6f + pop + noise.next() * 0.05f;
    }
    return out;
}

// A babbled phrase: a few vowel-like syllables with a moving pitch.
Signal voice(const SoundRecipe& s, int n) {
    Signal out(n, 0.f);
    const float formants[5][2] = {{800, 1200}, {500, 1900}, {300, 2300}, {500, 900}, {350, 800}};
    // Gives 2 to 4 syllables. The variant must not be negative, as it also selects a formant row
    // below.
    const int syllables = 2 + s.variant % 3;
    const float length = s.seconds / syllables;
    float phase = 0.f;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        // The clamp keeps a last sample that rounds up to the end inside the final syllable.
        const int k = std::min(syllables - 1, static_cast<int>(t / length));
        const float local = t - k * length;
        const float rise = ((s.variant + k) % 2 == 0 ? 1.f : -1.f) * 0.15f;
        const float f0 =
            s.pitch * (1.f + rise * local / length) * (1.f + 0.02f * std::sin(kTwoPi * 5.f * t));
        phase += kTwoPi * f0 / kSampleRate;
        // Steps of two through five rows give up to four syllables different vowels.
        const float* formant = formants[(s.variant + 2 * k) % 5];
        float sample = 0.f;
        for (int h = 1; h <= 12; ++h) {
            const float fh = f0 * h;
            // Harmonics near either formant are boosted by a bell curve; the 0.05 keeps the others
            // faintly present.
            const float weight = std::exp(-std::pow((fh - formant[0]) / 250.f, 2.f)) +
                                 0.6f * std::exp(-std::pow((fh - formant[1]) / 350.f, 2.f)) + 0.05f;
            sample += weight * std::sin(phase * h);
        }
        // Half a sine over the first 90% of the syllable, then a short silence. The max below
        // removes the tiny negative value that rounding leaves at the end.
        const float e = std::sin(3.14159265f * std::min(1.f, local / (length * 0.9f)));
        out[i] = sample * 0.25f * std::max(0.f, e);
    }
    return out;
}

// A loop of sixteen notes over a bass note per bar; the last note fades before the loop point.
Signal music(const SoundRecipe& s, int n) {
    Signal out(n, 0.f);
    const int melody[16] = {0, 2, 4, 7, 4, 2, 0, 4, 5, 4, 2, 0, 2, 4, 2, 0};
    const float scale[8] = {1.f, 1.122f, 1.26f, 1.335f, 1.498f, 1.682f, 1.888f, 2.f};
    const float step = s.seconds / 16.f;
    for (int note = 0; note < 16; ++note) {
        const float f = s.pitch * scale[melody[note] % 8] * (melody[note] >= 8 ? 2.f : 1.f);
        const float bass = s.pitch * 0.5f * (note / 4 % 2 == 0 ? 1.f : 1.335f);
        const int from = static_cast<int>(note * step * kSampleRate);
        // The end uses the same formula as the next note's start, so notes meet without gap or
        // overlap; min keeps writes inside the buffer.
        const int to = std::min(n, static_cast<int>((note + 1) * step * kSampleRate));
        for (int i = from; i < to; ++i) {
            const float t = static_cast<float>(i - from) / kSampleRate;
            const float e = envelope(t, 0.01f, step);
            // asin of a sine is a triangle wave, scaled here to -1..1.
            const float tri = 2.f / 3.14159265f * std::asin(std::sin(kTwoPi * f * t));
            // The bass takes its phase from i, not from the note's start, and fades over 200
            // samples at both edges to avoid clicks.
            out[i] += 0.35f * e * tri +
                      0.2f * std::sin(kTwoPi * bass * static_cast<float>(i) / kSampleRate) *
                          std::min(1.f, (to - i) / 200.f) * std::min(1.f, (i - from) / 200.f);
        }
    }
    return out;
}

} // namespace

std::vector<int16_t> synthesize(const SoundRecipe& recipe) {
    // At least one sample, even for a zero length.
    const int n = std::max(1, static_cast<int>(recipe.seconds * kSampleRate));
    Signal signal;
    switch (recipe.wave) {
    case Wave::Click:
        signal = click(recipe, n);
        break;
    case Wave::Shutter:
        signal = shutter(recipe, n);
        break;
    case Wave::Fanfare:
        signal = fanfare(recipe, n);
        break;
    case Wave::Water:
        signal = shapedNoise(n, 3, 0.35f, 0.f);
        break;
    case Wave::Brush:
        signal = shapedNoise(n, 5, 0.08f, 2.5f);
        break;
    case Wave::Suck:
        signal = suck(recipe, n);
        break;
    case Wave::Voice:
        signal = voice(recipe, n);
        break;
    case Wave::Music:
        signal = music(recipe, n);
        break;
    }
    // Normalise to a comfortable level.
    float peak = 0.f;
    for (float v : signal)
        peak = std::max(peak, std::fabs(v));
    // A silent signal gets gain 0 instead of a division by zero. Otherwise the peak lands at 0.7,
    // about 22937 as a sample.
    const float gain = peak > 0.f ? 0.7f / peak : 0.f;
    std::vector<int16_t> samples(signal.size());
    for (size_t i = 0; i < signal.size(); ++i)
        samples[i] =
            static_cast<int16_t>(std::lround(std::clamp(signal[i] * gain, -1.f, 1.f) * 32767.f));
    return samples;
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    // Bytes are split by shifts, so the file is little-endian on any host.
    auto u32 = [file](uint32_t v) {
        const unsigned char b[4] = {
            static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, file);
    };
    auto u16 = [file](uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v),
                                    static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, file);
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    // 36 is the rest of the header after this field: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data chunk's header.
    u32(36 + dataBytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kSampleRate);
    // Bytes per second, followed by bytes per sample frame and bits per sample; all three must
    // agree with 16-bit mono.
    u32(kSampleRate * 2);
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, file);
    u32(dataBytes);
    for (int16_t v : samples)
        u16(static_cast<uint16_t>(v));
    return std::fclose(file) == 0;
}

} // namespace assets
