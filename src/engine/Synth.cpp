/*
 * Renders JSON sound definitions into 16-bit mono samples. Each voice is read into a clamped
 * Voice, then added to a shared buffer of doubles as oscillator, low-pass filter, envelope and
 * gain in turn. The finished mix is faded at both ends, measured, and scaled so that its peak
 * meets the requested level. Since scaling comes last, voice gains set only the balance between
 * voices, and the sum may exceed 1 on the way. Noise comes from a seeded generator, so equal input
 * gives equal noise.
 */
#include "engine/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace wl {
namespace {

constexpr int kDefaultRate = 44100;
constexpr int kMinRate = 8000;
constexpr int kMaxRate = 192000;
constexpr double kMaxSeconds = 10.0;     // longest note, start offset or release
constexpr double kMaxTotal = 12.0;       // longest sound
constexpr double kMinAttack = 0.002;     // shortest fade-in, so that no note clicks
constexpr double kMinRelease = 0.004;    // shortest fade-out
constexpr double kEdgeFade = 0.003;      // fade over the very first and last samples of the mix
constexpr double kCeiling = 0.95;        // highest peak that a mix may reach (of full scale)
constexpr std::size_t kMaxVoices = 64;

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double freq = 440.0;
    double freqEnd = 440.0;
    double slide = 0.2;
    double start = 0.0;
    double dur = 0.2;
    double attack = 0.005;
    double decay = 0.05;
    double sustain = 0.7;
    double release = 0.1;
    double gain = 1.0;
    double lowpass = 0.0;
    uint32_t seed = 1;
};

double number(const nlohmann::json& obj, const char* key, double fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    // Infinity or NaN must not get through, as std::clamp would pass a NaN on into the sample
    // counts.
    return std::isfinite(v) ? v : fallback;
}

Wave waveOf(const nlohmann::json& obj) {
    if (!obj.is_object()) return Wave::Sine;
    auto it = obj.find("wave");
    if (it == obj.end() || !it->is_string()) return Wave::Sine;
    const std::string& w = it->get_ref<const std::string&>();
    if (w == "triangle") return Wave::Triangle;
    if (w == "square") return Wave::Square;
    if (w == "saw" || w == "sawtooth") return Wave::Saw;
    if (w == "noise") return Wave::Noise;
    return Wave::Sine;
}

Voice readVoice(const nlohmann::json& v, int rate) {
    Voice out;
    // Kept a little below half the sample rate, the highest frequency that samples can carry. At
    // the lowest rate, 8000, it is 3600, so the lower bound of 20 stays under it.
    const double nyquist = rate * 0.45;
    out.wave = waveOf(v);
    out.freq = std::clamp(number(v, "freq", 440.0), 20.0, nyquist);
    // Defaults to the clamped start frequency, which makes the ratio in renderVoice exactly 1 and
    // skips the glide.
    out.freqEnd = std::clamp(number(v, "freqEnd", out.freq), 20.0, nyquist);
    out.start = std::clamp(number(v, "start", 0.0), 0.0, kMaxSeconds);
    out.dur = std::clamp(number(v, "dur", 0.2), 0.0, kMaxSeconds);
    // Read before dur is raised to the attack, so the default slide is the duration as given.
    out.slide = std::clamp(number(v, "slide", out.dur), 0.0, kMaxSeconds);
    out.attack = std::clamp(number(v, "attack", 0.005), kMinAttack, kMaxSeconds);
    out.decay = std::clamp(number(v, "decay", 0.05), 0.0, kMaxSeconds);
    out.sustain = std::clamp(number(v, "sustain", 0.7), 0.0, 1.0);
    out.release = std::clamp(number(v, "release", 0.1), kMinRelease, kMaxSeconds);
    out.dur = std::max(out.dur, out.attack);  // a note always reaches the top of its attack
    out.gain = std::clamp(number(v, "gain", 1.0), 0.0, 16.0);
    out.lowpass = std::clamp(number(v, "lowpass", 0.0), 0.0, nyquist);
    const double seed = std::clamp(number(v, "seed", 1.0), 0.0, 4294967295.0);
    out.seed = static_cast<uint32_t>(seed);
    // Zero is a fixed point of the xorshift steps in renderVoice: the noise would stay at one
    // constant value.
    if (out.seed == 0) out.seed = 1;
    return out;
}

// Level of the held part of the envelope at time t (0 <= t), before release.
double heldLevel(const Voice& v, double t) {
    if (t < v.attack) {
        const double x = t / v.attack;
        return 0.5 - 0.5 * std::cos(std::numbers::pi * x);  // smooth start from zero
    }
    t -= v.attack;
    if (v.decay > 0.0 && t < v.decay) {
        const double x = 1.0 - t / v.decay;
        // Falls fast and then flattens into the sustain level. With sustain 0.7, half-way through
        // the decay gives 0.7 + 0.3 * 0.25 = 0.775.
        return v.sustain + (1.0 - v.sustain) * x * x;
    }
    return v.sustain;
}

double envelope(const Voice& v, double t) {
    if (t < 0.0) return 0.0;
    if (t < v.dur) return heldLevel(v, t);
    const double r = (t - v.dur) / v.release;
    if (r >= 1.0) return 0.0;
    const double fall = 1.0 - r;
    // Release starts from the level reached at dur, not from sustain, so a note let go in
    // mid-decay has no jump.
    return heldLevel(v, v.dur) * fall * fall;
}

// PolyBLEP correction, which takes the aliasing edge off square and saw waves.
double polyBlep(double phase, double dt) {
    // Rounds off the jump within one sample step on each side of the phase wrap. At phase 0 it
    // gives -1, so the saw there is -1 + 1 = 0, the middle of its jump; one step away it is 0
    // again.
    if (phase < dt) {
        const double x = phase / dt;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - dt) {
        const double x = (phase - 1.0) / dt;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

void renderVoice(const Voice& v, int rate, std::vector<double>& mix) {
    if (v.gain <= 0.0) return;
    const auto first = static_cast<std::size_t>(std::llround(v.start * rate));
    const auto length = static_cast<std::size_t>(std::ceil((v.dur + v.release) * rate));
    const double ratio = v.freqEnd / v.freq;
    // Share of the gap to the input that the filter closes per sample; 1 passes the input through
    // unfiltered.
    const double lpAlpha = v.lowpass > 0.0 ? 1.0 - std::exp(-2.0 * std::numbers::pi * v.lowpass / rate) : 1.0;
    double phase = 0.0;
    double lp = 0.0;
    uint32_t noise = v.seed;
    // The mix may be shorter than the voice, as synthesize caps the total length; what lies beyond
    // its end is dropped.
    for (std::size_t i = 0; i < length && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        double f = v.freq;
        // Equal times give equal ratios, as pitch is heard: from 440 to 880 over 0.1 s, the value
        // at 0.05 s is about 622. After the slide the frequency holds at freqEnd.
        if (ratio != 1.0) f = v.slide > 0.0 ? v.freq * std::pow(ratio, std::min(t / v.slide, 1.0)) : v.freqEnd;
        const double dt = f / rate;
        double s = 0.0;
        switch (v.wave) {
            case Wave::Sine: s = std::sin(2.0 * std::numbers::pi * phase); break;
            case Wave::Triangle: s = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            // The square jumps twice per cycle, up at phase 0 and down at 0.5, so the correction
            // is added at one edge and, shifted by half a cycle, taken off at the other.
            case Wave::Square: s = (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt); break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - polyBlep(phase, dt); break;
            case Wave::Noise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                // Maps the 32-bit state to the range from about -1 to 1.
                s = static_cast<double>(noise) / 2147483648.0 - 1.0;
                break;
        }
        // Phase is summed step by step rather than computed from t, so a changing frequency bends
        // the wave without breaks.
        phase += dt;
        phase -= std::floor(phase);
        // Filtered before the envelope, so the filter's lag cannot blur the attack or outlast the
        // release.
        lp += lpAlpha * (s - lp);
        mix[first + i] += lp * envelope(v, t) * v.gain;
    }
}

}  // namespace

SoundBuffer synthesize(const nlohmann::json& definition, int sampleRate) {
    SoundBuffer out;
    const int rate = sampleRate <= 0 ? kDefaultRate : std::clamp(sampleRate, kMinRate, kMaxRate);
    // Set before the early returns, so an empty buffer still reports the rate in use. A rate of 0
    // or less means 44100, while a small positive one is raised to 8000.
    out.sampleRate = rate;
    if (!definition.is_object()) return out;
    auto list = definition.find("voices");
    if (list == definition.end() || !list->is_array()) return out;

    std::vector<Voice> voices;
    for (const auto& v : *list) {
        // Counts the voices accepted: entries that are not objects are skipped and use up no
        // place.
        if (voices.size() == kMaxVoices) break;
        if (v.is_object()) voices.push_back(readVoice(v, rate));
    }
    double total = 0.0;
    for (const auto& v : voices) total = std::max(total, v.start + v.dur + v.release);
    total = std::min(total, kMaxTotal);
    if (voices.empty() || total <= 0.0) return out;

    // a few milliseconds of silence after the last note, so that the end is quiet for sure
    std::vector<double> mix(static_cast<std::size_t>(std::ceil((total + kEdgeFade) * rate)), 0.0);
    for (const auto& v : voices) renderVoice(v, rate, mix);

    // At 44100 this is 132 samples. The fade also softens the cut where the length cap ends a
    // sound early.
    const std::size_t edge = std::min<std::size_t>(mix.size() / 2, static_cast<std::size_t>(kEdgeFade * rate));
    for (std::size_t i = 0; i < edge; ++i) {
        const double g = static_cast<double>(i) / edge;
        mix[i] *= g;
        mix[mix.size() - 1 - i] *= g;
    }

    double peak = 0.0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    // A silent mix keeps its length but skips the division by peak below.
    if (peak <= 1e-9) {
        out.samples.assign(mix.size(), 0);
        return out;
    }
    const double peakDb = std::clamp(number(definition, "peakDb", -6.0), -60.0, 0.0);
    const double gain = std::clamp(number(definition, "gain", 1.0), 0.0, 16.0);
    // The default of -6 dB is about 0.501 of full scale. With a gain of 2 that would be 1.002, so
    // the ceiling holds it at 0.95.
    const double target = std::min(std::pow(10.0, peakDb / 20.0) * gain, kCeiling);
    const double scale = target / peak * 32767.0;

    out.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        const double s = std::clamp(mix[i] * scale, -32767.0, 32767.0);
        out.samples[i] = static_cast<int16_t>(std::lround(s));
    }
    return out;
}

std::map<std::string, SoundBuffer> synthesizeAll(const std::string& jsonText, int sampleRate) {
    std::map<std::string, SoundBuffer> out;
    const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return out;
    // A definition that cannot be rendered still gets its name in the map, with an empty buffer.
    for (const auto& [name, definition] : doc.items()) out.emplace(name, synthesize(definition, sampleRate));
    return out;
}

}  // namespace wl
