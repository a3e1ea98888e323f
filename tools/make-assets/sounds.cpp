/*
 * Synthesises the game's sound effects as mono float samples. Each effect starts with an empty
 * buffer, mixes voices into it through Add, either directly or by Tone and Flick, and passes it to
 * Finish, which sets the final loudness. Levels inside an effect are therefore only relative to
 * each other. Noise seeds are constants, so each run gives the same samples.
 */
#include "sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "wav_writer.h"

namespace assets {

namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = kSampleRate;

// Truncates: 0.008 seconds is 352.8 samples and gives 352. The time must not be negative, since
// the result is unsigned.
std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1;
    }

  private:
    std::uint32_t state_;
};

// Adds `voice(t)` from `start` seconds on for `length` seconds.
template <class Voice>
void Add(std::vector<float>& out, float start, float length, Voice voice) {
    const std::size_t first = Samples(start);
    const std::size_t count = Samples(length);
    // Grows the buffer with silence and never shortens it, so voices may overlap, leave gaps or be
    // added in any order.
    if (out.size() < first + count) out.resize(first + count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        // Time counts from the voice's own start. Calls come once per sample in rising order,
        // which voices with filter state depend on.
        out[first + i] += voice(static_cast<float>(i) / kRate);
    }
}

// A struck tone: quick attack, exponential decay, a quieter octave for brightness.
void Tone(std::vector<float>& out, float start, float frequency, float length, float level,
          float decay) {
    Add(out, start, length, [=](float t) {
        const float attack = std::min(1.0f, t / 0.004f);
        // `decay` is a rate per second: at 55 the tone falls to about 37% after 18 ms.
        const float envelope = attack * std::exp(-t * decay);
        return level * envelope *
               (std::sin(kTwoPi * frequency * t) + 0.25f * std::sin(kTwoPi * 2 * frequency * t));
    });
}

// A card's flick across cloth: a band of noise (two one-pole filters) with a fast swell.
void Flick(std::vector<float>& out, float start, float length, float level, std::uint32_t seed,
           float brightness = 0.35f) {
    Noise noise(seed);
    float low = 0;
    float lower = 0;
    // The lambda owns copies of the generator and both filter states and must be mutable to
    // advance them from sample to sample.
    Add(out, start, length, [=](float t) mutable {
        const float x = noise.Next();
        low += brightness * (x - low);
        lower += 0.08f * (low - lower);
        // Subtracting the slower filter removes the rumble that the faster one lets through. A
        // higher `brightness` keeps more of the high frequencies.
        const float band = low - lower;
        // Dividing by the length makes every flick end at the same faint level, e^-9 or about
        // 0.0001, however long it is.
        const float envelope = std::min(1.0f, t / 0.006f) * std::exp(-t * 9 / length);
        return level * 2.2f * band * envelope;
    });
}

// Fades the last milliseconds and scales the peak, so no effect clicks or clips.
std::vector<float> Finish(std::vector<float> samples, float peak) {
    float highest = 0;
    for (float s : samples) highest = std::max(highest, std::fabs(s));
    // Silence has no peak to scale by and keeps a gain of 1, which avoids dividing by zero.
    const float gain = highest > 0 ? peak / highest : 1;
    const std::size_t fade = std::min(samples.size(), Samples(0.008f));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] *= gain;
        const std::size_t fromEnd = samples.size() - 1 - i;
        // The last sample is multiplied by 0 and the one before by 1/352, or by a steeper ramp
        // when the whole sound is shorter than the fade.
        if (fromEnd < fade) samples[i] *= static_cast<float>(fromEnd) / static_cast<float>(fade);
    }
    return samples;
}

std::vector<float> ButtonClick() {
    std::vector<float> s;
    Tone(s, 0, 1320, 0.09f, 0.6f, 55);
    Tone(s, 0, 660, 0.07f, 0.4f, 70);
    Flick(s, 0, 0.02f, 0.3f, 11, 0.8f);
    return Finish(s, 0.55f);
}

std::vector<float> SingleDealing() {
    std::vector<float> s;
    Flick(s, 0, 0.11f, 1, 21);
    return Finish(s, 0.7f);
}

std::vector<float> TripleDealing() {
    std::vector<float> s;
    for (int i = 0; i < 3; ++i) {
        // Starts are 75 ms apart and each flick lasts 100 ms, so they overlap by 25 ms. Separate
        // seeds keep the three from sounding identical.
        Flick(s, 0.075f * static_cast<float>(i), 0.1f, 1 - 0.1f * static_cast<float>(i),
              31 + static_cast<std::uint32_t>(i));
    }
    return Finish(s, 0.7f);
}

std::vector<float> Error() {
    std::vector<float> s;
    Tone(s, 0, 311, 0.16f, 0.6f, 14);
    Tone(s, 0.14f, 233, 0.26f, 0.6f, 10);
    return Finish(s, 0.5f);
}

std::vector<float> Move() {
    std::vector<float> s;
    // A card laid down: a soft low knock and a short brush.
    Add(s, 0, 0.14f, [](float t) {
        // The frequency value drops from 190 to 130 over the first 50 ms and then holds.
        const float f = 190 - 60 * std::min(1.0f, t / 0.05f);
        return 0.8f * std::min(1.0f, t / 0.002f) * std::exp(-t * 38) * std::sin(kTwoPi * f * t);
    });
    Flick(s, 0, 0.06f, 0.5f, 41, 0.6f);
    return Finish(s, 0.7f);
}

std::vector<float> Points() {
    std::vector<float> s;
    // A rising major chord, each note ringing on.
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        // Notes start 90 ms apart but last 700 ms, so all four sound together from 0.27 s; Finish
        // brings their sum down to the peak.
        Tone(s, 0.09f * static_cast<float>(i), notes[i], 0.7f, 0.5f, 5.5f);
    }
    return Finish(s, 0.6f);
}

std::vector<float> Shuffle() {
    std::vector<float> s;
    // A riffle: many quick flicks, denser in the middle, then a settling tap.
    Noise jitter(51);
    float at = 0;
    for (int i = 0; i < 22; ++i) {
        // Gaps lie between 20 and 44 ms, shorter than a 50 ms flick, so neighbours always overlap.
        // The gap is drawn before the level; swapping the draws would change the sound.
        const float gap = 0.032f + 0.012f * jitter.Next();
        Flick(s, at, 0.05f, 0.6f + 0.25f * jitter.Next(), 60 + static_cast<std::uint32_t>(i), 0.5f);
        at += gap;
    }
    Flick(s, at + 0.03f, 0.12f, 1, 99, 0.3f);
    return Finish(s, 0.65f);
}

std::vector<float> Sort() {
    std::vector<float> s;
    for (int i = 0; i < 4; ++i) {
        Flick(s, 0.05f * static_cast<float>(i), 0.07f, 0.8f, 70 + static_cast<std::uint32_t>(i),
              0.5f);
    }
    Tone(s, 0.2f, 880, 0.18f, 0.25f, 18);
    return Finish(s, 0.6f);
}

std::vector<float> Swipe() {
    std::vector<float> s;
    // Air rushing past: noise whose band rises and falls with a swell.
    Noise noise(81);
    float low = 0;
    float lower = 0;
    const float length = 0.38f;
    Add(s, 0, length, [&](float t) {
        const float p = t / length;
        // Rises from 0.05 to 0.35 at the middle and back, always above the second filter's 0.02,
        // so a band remains between the two.
        const float brightness = 0.05f + 0.3f * std::sin(std::numbers::pi_v<float> * p);
        const float x = noise.Next();
        low += brightness * (x - low);
        lower += 0.02f * (low - lower);
        const float envelope = std::sin(std::numbers::pi_v<float> * p);
        return (low - lower) * envelope * envelope;
    });
    return Finish(s, 0.6f);
}

}  // namespace

// Renders all the effects anew on each call; nothing is cached.
std::vector<Sound> AllSounds() {
    return {{"button", ButtonClick()},
            {"singleDealing", SingleDealing()},
            {"tripleDealing", TripleDealing()},
            {"error", Error()},
            {"move", Move()},
            {"points", Points()},
            {"shuffle", Shuffle()},
            {"sort", Sort()},
            {"swipe", Swipe()}};
}

}  // namespace assets
