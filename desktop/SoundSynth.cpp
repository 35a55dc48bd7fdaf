#include "desktop/SoundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace desktop {

namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float rate = static_cast<float>(SoundSynth::sampleRate);

/// A repeatable noise source: the same sounds every start.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

/// One-pole low-pass filter.
class LowPass {
public:
    float operator()(float input, float cutoff) {
        const float a = 1.0f - std::exp(-2.0f * pi * cutoff / rate);
        value_ += a * (input - value_);
        return value_;
    }

private:
    float value_ = 0;
};

float seconds(std::size_t sample) { return static_cast<float>(sample) / rate; }
std::size_t sampleAt(float time) { return static_cast<std::size_t>(time * rate); }

/// A float buffer that sounds are mixed into; for loops, writes past the end wrap to the start.
class Track {
public:
    Track(float seconds, bool loops) : samples_(static_cast<std::size_t>(seconds * rate)), loops_(loops) {}

    std::size_t length() const { return samples_.size(); }
    void add(std::size_t index, float value) {
        if (index >= samples_.size()) {
            if (!loops_) return;
            index %= samples_.size();
        }
        samples_[index] += value;
    }

    /// Mixes in sound(t) for `length` seconds from `start`, t counting from `start`.
    template <class Sound>
    void mix(float start, float length, Sound sound) {
        const std::size_t first = sampleAt(start), count = sampleAt(length);
        for (std::size_t i = 0; i < count; ++i) add(first + i, sound(seconds(i)));
    }

    SoundClip finish(std::string_view name, float peak) const {
        float highest = 1e-6f;
        for (float s : samples_) highest = std::max(highest, std::abs(s));
        SoundClip clip{name, std::vector<std::int16_t>(samples_.size()), loops_};
        for (std::size_t i = 0; i < samples_.size(); ++i)
            clip.samples[i] = static_cast<std::int16_t>(std::lround(samples_[i] / highest * peak * 32767.0f));
        return clip;
    }

private:
    std::vector<float> samples_;
    bool loops_;
};

/// A clip that is one sound from its start to its end.
template <class Sound>
SoundClip render(std::string_view name, float length, bool loops, float peak, Sound sound) {
    Track track(length, loops);
    track.mix(0.0f, length, sound);
    return track.finish(name, peak);
}

float decay(float t, float timeConstant) { return std::exp(-t / timeConstant); }
float attack(float t, float length) { return std::min(1.0f, t / length); }
float midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A plucked note: a sine with a touch of its octave, dying away.
void pluck(Track& track, float start, float frequency, float length, float gain) {
    track.mix(start, length, [&](float t) {
        const float phase = 2 * pi * frequency * t;
        const float tone = std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.1f * std::sin(3 * phase);
        return gain * tone * attack(t, 0.004f) * decay(t, length * 0.3f);
    });
}

// A bell: a sine with the inharmonic partials that make it ring.
void bell(Track& track, float start, float frequency, float length, float gain) {
    track.mix(start, length, [&](float t) {
        const float phase = 2 * pi * frequency * t;
        const float tone = std::sin(phase) + 0.4f * std::sin(2.76f * phase) * decay(t, 0.08f) + 0.2f * std::sin(5.4f * phase) * decay(t, 0.04f);
        return gain * tone * attack(t, 0.002f) * decay(t, length * 0.35f);
    });
}

// A soft chord pad: detuned triangle waves swelling in and out.
void pad(Track& track, float start, float length, const int (&notes)[3], float gain) {
    track.mix(start, length, [&](float t) {
        const float envelope = std::min(attack(t, 0.4f), std::min(1.0f, (length - t) / 0.4f));
        float sum = 0;
        for (int note : notes) {
            for (float detune : {0.998f, 1.002f}) {
                const float cycle = std::fmod(midi(note) * detune * t, 1.0f);
                sum += 1.0f - 4.0f * std::abs(cycle - 0.5f);  // triangle, -1 to 1
            }
        }
        return gain * envelope * sum / 6.0f;
    });
}

void kick(Track& track, float start, float gain) {
    float phase = 0;
    track.mix(start, 0.3f, [&](float t) {
        phase += 2 * pi * (50.0f + 110.0f * decay(t, 0.03f)) / rate;
        return gain * std::sin(phase) * decay(t, 0.12f);
    });
}

void hat(Track& track, Noise& noise, float start, float gain) {
    LowPass low;
    track.mix(start, 0.06f, [&](float t) {
        const float n = noise.next();
        return gain * (n - low(n, 6000.0f)) * decay(t, 0.015f);
    });
}

void snare(Track& track, Noise& noise, float start, float gain) {
    LowPass low;
    track.mix(start, 0.25f, [&](float t) {
        const float body = std::sin(2 * pi * 190.0f * t) * decay(t, 0.04f);
        return gain * (0.6f * low(noise.next(), 5000.0f) * decay(t, 0.07f) * 2.0f + body);
    });
}

// A bass or lead note: a filtered sawtooth, or a square for the lead's brighter edge.
void synthNote(Track& track, float start, float frequency, float length, float gain, float cutoff, bool square) {
    LowPass filter;
    track.mix(start, length, [&](float t) {
        const float cycle = std::fmod(frequency * t, 1.0f);
        const float wave = square ? (cycle < 0.5f ? 1.0f : -1.0f) : 2.0f * cycle - 1.0f;
        const float envelope = attack(t, 0.005f) * std::min(1.0f, (length - t) / 0.02f) * (0.6f + 0.4f * decay(t, 0.1f));
        return gain * filter(wave, cutoff * (0.5f + decay(t, 0.08f))) * envelope;
    });
}

}  // namespace

std::vector<SoundClip> SoundSynth::allClips() {
    std::vector<SoundClip> clips;
    clips.push_back(engineLoop());
    clips.push_back(gunshot());
    clips.push_back(machineGun());
    clips.push_back(bulletHit());
    clips.push_back(carHit());
    clips.push_back(turboHit());
    clips.push_back(monsterKill());
    clips.push_back(missile());
    clips.push_back(explosion());
    clips.push_back(pickupChime());
    clips.push_back(coin());
    clips.push_back(nearMissWhoosh());
    clips.push_back(tickingClock());
    clips.push_back(menuMusic());
    clips.push_back(gameplayMusic());
    clips.push_back(buttonClick());
    return clips;
}

// An idling four-cylinder: a 55 Hz rumble with firing pulses, played faster as the car speeds up.
SoundClip SoundSynth::engineLoop() {
    Track track(2.0f, true);
    // Every frequency repeats a whole number of times in the loop, so the tone joins without a click.
    track.mix(0.0f, 2.0f, [](float t) {
        float tone = 0;
        for (int harmonic = 1; harmonic <= 10; ++harmonic)
            tone += std::sin(2 * pi * 55.0f * static_cast<float>(harmonic) * t) / static_cast<float>(harmonic);
        const float firing = 0.65f + 0.35f * std::sin(2 * pi * 27.5f * t);
        return tone * firing;
    });
    // Noise never repeats by itself: run it a little past the end and cross-fade that into the start.
    Noise noise(11);
    LowPass rumble;
    const std::size_t fade = sampleAt(0.2f);
    for (std::size_t i = 0; i < track.length() + fade; ++i) {
        const float t = seconds(i);
        const float weight = i < fade ? static_cast<float>(i) / static_cast<float>(fade)
                             : i >= track.length() ? 1.0f - static_cast<float>(i - track.length()) / static_cast<float>(fade)
                                                   : 1.0f;
        const float grit = rumble(noise.next(), 400.0f) * (0.5f + 0.5f * std::sin(2 * pi * 110.0f * t));
        track.add(i, grit * 1.5f * weight);
    }
    return track.finish("engine", 0.8f);
}

SoundClip SoundSynth::gunshot() {
    Noise noise(23);
    LowPass low;
    return render("gunshot", 0.35f, false, 0.9f, [&](float t) {
        const float crack = low(noise.next(), 3500.0f) * decay(t, 0.025f);
        const float thump = std::sin(2 * pi * (70.0f + 90.0f * decay(t, 0.02f)) * t) * decay(t, 0.06f);
        return crack * 2.5f + thump;
    });
}

// The gun held down: eight shots a second, a whole number of them in the loop so it joins cleanly.
SoundClip SoundSynth::machineGun() {
    constexpr int shots = 8;
    constexpr float gap = 0.125f;
    Track track(gap * shots, true);
    Noise noise(29);
    for (int shot = 0; shot < shots; ++shot) {
        LowPass low;
        track.mix(gap * static_cast<float>(shot), gap, [&](float t) {
            const float crack = low(noise.next(), 3000.0f + 400.0f * static_cast<float>(shot % 3)) * decay(t, 0.018f);
            const float thump = std::sin(2 * pi * (80.0f + 70.0f * decay(t, 0.015f)) * t) * decay(t, 0.03f);
            return crack * 2.5f + thump;
        });
    }
    return track.finish("machine gun", 0.8f);
}

// A bullet striking metal: a short click and a ringing ping.
SoundClip SoundSynth::bulletHit() {
    Noise noise(31);
    return render("bullet hit", 0.3f, false, 0.75f, [&](float t) {
        const float click = noise.next() * decay(t, 0.004f);
        const float ping = std::sin(2 * pi * 2300.0f * t) * decay(t, 0.05f) + 0.5f * std::sin(2 * pi * 3710.0f * t) * decay(t, 0.03f);
        return click * 1.5f + ping * 0.6f;
    });
}

// Metal crumpling: a low thud under a burst of grinding noise.
SoundClip SoundSynth::carHit() {
    Noise noise(43);
    LowPass low;
    return render("car hit", 0.6f, false, 0.85f, [&](float t) {
        const float thud = std::sin(2 * pi * (55.0f + 60.0f * decay(t, 0.04f)) * t) * decay(t, 0.12f);
        const float grind = low(noise.next(), 1800.0f) * decay(t, 0.15f) * (0.6f + 0.4f * std::sin(2 * pi * 35.0f * t));
        return thud + grind * 2.0f;
    });
}

// A car thrown aside under nitrous: a whoosh rising into a heavy bang.
SoundClip SoundSynth::turboHit() {
    Noise noise(47);
    LowPass low, bang;
    return render("turbo hit", 0.8f, false, 0.9f, [&](float t) {
        const float whoosh = low(noise.next(), 500.0f + 3000.0f * std::min(1.0f, t / 0.15f)) * std::min(1.0f, t / 0.15f) *
                             decay(t, 0.2f);
        const float impact = t < 0.12f ? 0.0f : bang(noise.next(), 900.0f) * decay(t - 0.12f, 0.15f) * 3.0f;
        return whoosh + impact;
    });
}

// Every car on the road blown up at once: a falling siren over a long rumble.
SoundClip SoundSynth::monsterKill() {
    Noise noise(59);
    LowPass rumble;
    float phase = 0;
    return render("monster kill", 1.8f, false, 0.9f, [&](float t) {
        phase += 2 * pi * (900.0f - 400.0f * t) / rate;
        const float siren = (std::fmod(phase / (2 * pi), 1.0f) < 0.5f ? 0.4f : -0.4f) * decay(t, 0.6f);
        const float roar = rumble(noise.next(), 150.0f) * 6.0f * attack(t, 0.02f) * decay(t, 0.7f);
        return siren + roar;
    });
}

SoundClip SoundSynth::missile() {
    Noise noise(37);
    LowPass roar;
    float phase = 0;
    return render("missile", 1.6f, false, 0.85f, [&](float t) {
        const float envelope = attack(t, 0.03f) * std::min(1.0f, (1.6f - t) / 0.5f);
        const float ignition = noise.next() * decay(t, 0.05f);
        const float body = roar(noise.next(), 900.0f + 600.0f * t) * 2.5f;
        phase += 2 * pi * (500.0f + 700.0f * t) / rate;
        return envelope * (body + 0.25f * std::sin(phase)) + ignition;
    });
}

SoundClip SoundSynth::explosion() {
    Noise noise(41);
    LowPass low, lower;
    return render("explosion", 2.2f, false, 0.95f, [&](float t) {
        const float cutoff = 200.0f + 2800.0f * decay(t, 0.25f);
        const float blast = low(noise.next(), cutoff) * attack(t, 0.004f) * decay(t, 0.45f) * 3.0f;
        const float rumble = lower(noise.next(), 90.0f) * decay(t, 0.8f) * 8.0f;
        const float boom = std::sin(2 * pi * (38.0f + 40.0f * decay(t, 0.1f)) * t) * decay(t, 0.35f);
        return blast + rumble + boom;
    });
}

SoundClip SoundSynth::pickupChime() {
    Track track(0.9f, false);
    const int notes[] = {84, 88, 91, 96};  // C E G C, rising
    for (int k = 0; k < 4; ++k) bell(track, 0.07f * static_cast<float>(k), midi(notes[k]), 0.6f, 1.0f);
    return track.finish("pickup", 0.8f);
}

SoundClip SoundSynth::coin() {
    return render("coin", 0.4f, false, 0.6f, [](float t) {
        const float frequency = t < 0.07f ? midi(83) : midi(88);  // B then E, the classic two-step
        const float square = std::fmod(frequency * t, 1.0f) < 0.5f ? 1.0f : -1.0f;
        const float envelope = t < 0.07f ? 1.0f : decay(t - 0.07f, 0.09f);
        return square * envelope * 0.5f;
    });
}

// A short wooden tick: a tone falling from 1.9 to 1.1 kHz under a breath of noise, gone in 60 ms.
SoundClip SoundSynth::buttonClick() {
    Noise noise(71);
    LowPass soft;
    float phase = 0;
    return render("click", 0.12f, false, 0.55f, [&](float t) {
        phase += 2 * pi * (1100.0f + 800.0f * decay(t, 0.008f)) / rate;
        const float tone = std::sin(phase) * decay(t, 0.018f);
        const float breath = soft(noise.next(), 4000.0f) * decay(t, 0.004f);
        return (tone + breath) * attack(t, 0.0005f);
    });
}

SoundClip SoundSynth::nearMissWhoosh() {
    constexpr float length = 0.7f;
    Noise noise(53);
    LowPass low, lower;
    return render("near miss", length, false, 0.8f, [&](float t) {
        const float x = t / length;
        const float swell = std::sin(pi * std::pow(x, 0.7f));  // rises fast, dies slowly
        const float centre = 300.0f + 2200.0f * swell;
        const float n = noise.next();
        return (low(n, centre * 1.5f) - lower(n, centre * 0.5f)) * swell * swell;
    });
}

SoundClip SoundSynth::tickingClock() {
    Track track(1.0f, true);
    for (const auto& [start, frequency] : {std::pair{0.0f, 2400.0f}, std::pair{0.5f, 1700.0f}}) {
        track.mix(start, 0.05f, [f = frequency](float t) {
            const float click = std::sin(2 * pi * f * t) * decay(t, 0.006f);
            const float wood = std::sin(2 * pi * f * 0.37f * t) * decay(t, 0.012f);
            return click + 0.6f * wood;
        });
    }
    return track.finish("clock", 0.7f);
}

// A calm loop in A minor at 100 beats a minute: pads, a plucked arpeggio and a soft bass.
SoundClip SoundSynth::menuMusic() {
    constexpr float beat = 60.0f / 100.0f;
    constexpr int bars = 8;
    Track track(beat * 4 * bars, true);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};  // Am F C G
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < bars; ++bar) {
        const int (&chord)[3] = chords[(bar / 2) % 4];
        const float start = static_cast<float>(bar) * 4 * beat;
        pad(track, start, 4 * beat, chord, 0.35f);
        for (int step = 0; step < 8; ++step)
            pluck(track, start + static_cast<float>(step) * beat * 0.5f, midi(chord[pattern[step]] + 12), 0.9f, 0.3f);
        pluck(track, start, midi(chord[0] - 12), 2.0f, 0.5f);
        pluck(track, start + 2 * beat, midi(chord[0] - 12), 1.5f, 0.35f);
    }
    return track.finish("menu music", 0.6f);
}

// A driving loop in E minor at 128 beats a minute: four-to-the-floor drums, bass and a lead riff.
SoundClip SoundSynth::gameplayMusic() {
    constexpr float beat = 60.0f / 128.0f;
    constexpr int bars = 8;
    Track track(beat * 4 * bars, true);
    Noise noise(67);
    const int roots[4] = {40, 36, 43, 38};  // E C G D
    const int riff[8] = {0, 7, 12, 7, 10, 7, 12, 15};
    for (int bar = 0; bar < bars; ++bar) {
        const float start = static_cast<float>(bar) * 4 * beat;
        const int root = roots[(bar / 2) % 4];
        for (int b = 0; b < 4; ++b) {
            const float at = start + static_cast<float>(b) * beat;
            kick(track, at, 0.9f);
            hat(track, noise, at + beat * 0.5f, 0.35f);
            if (b % 2 == 1) snare(track, noise, at, 0.45f);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float at = start + static_cast<float>(eighth) * beat * 0.5f;
            synthNote(track, at, midi(root + (eighth % 4 == 3 ? 12 : 0)), beat * 0.45f, 0.45f, 700.0f, false);
            if (bar % 2 == 1)
                synthNote(track, at, midi(root + 24 + riff[eighth]), beat * 0.4f, 0.12f, 2500.0f, true);
        }
    }
    return track.finish("gameplay music", 0.6f);
}

}  // namespace desktop
