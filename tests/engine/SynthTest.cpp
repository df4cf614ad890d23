#include "engine/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef WL_SOURCE_DIR
#define WL_SOURCE_DIR "."
#endif

namespace {

using nlohmann::json;

std::string readSoundsJson() {
    std::ifstream in(std::string(WL_SOURCE_DIR) + "/data/sounds/sounds.json", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int peakOf(const std::vector<int16_t>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int peak = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

// Fundamental estimated from rising zero crossings over [from, to).
double frequencyOf(const wl::SoundBuffer& b, std::size_t from, std::size_t to) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to && i < b.samples.size(); ++i) {
        if (b.samples[i - 1] < 0 && b.samples[i] >= 0) ++crossings;
    }
    return crossings * static_cast<double>(b.sampleRate) / static_cast<double>(to - from);
}

json tone(const char* wave, double freq, double dur = 0.5) {
    return json{{"voices", json::array({json{{"wave", wave}, {"freq", freq}, {"dur", dur}, {"attack", 0.01}, {"decay", 0.0},
                                             {"sustain", 1.0}, {"release", 0.01}}})}};
}

// The names that the game plays: the sound constants and the tip sound.
const char* const kGameSounds[] = {
    "ButtonClick_01.mp3",   "BuyItem_01.mp3",         "CoinFly_01.mp3",           "Correct_01.mp3",
    "Incorrect_01.mp3",     "LetterAdd_01.mp3",       "LetterRemove_01.mp3",      "LettersAppear_01.mp3",
    "LevelUp_01.mp3",       "PowerExposeLetter_01.mp3", "PowerRemoveLetters_01.mp3", "PowerSolveQuestion_01.mp3",
    "WindowAppear_01.mp3",  "WindowDisappear_01.mp3", "glass3",
};

}  // namespace

TEST(Synth, EveryGameSoundIsShortAudibleUnclippedAndClickFree) {
    const std::string text = readSoundsJson();
    ASSERT_FALSE(text.empty()) << "data/sounds/sounds.json not found under " << WL_SOURCE_DIR;
    const auto sounds = wl::synthesizeAll(text);
    EXPECT_EQ(sounds.size(), std::size(kGameSounds)) << "sounds.json holds names the game never plays";

    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        auto it = sounds.find(name);
        ASSERT_NE(it, sounds.end()) << "missing from sounds.json";
        const wl::SoundBuffer& b = it->second;
        ASSERT_EQ(b.sampleRate, 44100);
        ASSERT_FALSE(b.samples.empty());
        const double seconds = static_cast<double>(b.samples.size()) / b.sampleRate;
        EXPECT_LE(seconds, 1.3);
        const int peak = peakOf(b.samples);
        EXPECT_LT(peak, 32767 * 0.9) << "louder than -1 dBFS";       // headroom, never clipping
        EXPECT_GT(peak, 32767 * 0.2) << "quieter than -14 dBFS";     // still clearly audible
        // no click at either end: the sound rises from silence (its first 0.3 ms stay quiet)
        // and has died away over its last two milliseconds
        EXPECT_LT(peakOf(b.samples, 0, b.sampleRate * 3 / 10000), 32767 * 0.05);
        EXPECT_LT(peakOf(b.samples, b.samples.size() - b.sampleRate / 500), 32767 * 0.01);
        EXPECT_EQ(b.samples.front(), 0);
        EXPECT_EQ(b.samples.back(), 0);
    }
}

TEST(Synth, UnusableDefinitionsGiveDefinedBoundedResults) {
    struct Case {
        const char* what;
        const char* definition;
        bool sound;  // whether something audible should come out
    };
    const Case cases[] = {
        {"null", "null", false},
        {"number", "3", false},
        {"text", "\"beep\"", false},
        {"array", "[1,2]", false},
        {"empty object", "{}", false},
        {"voices not a list", R"({"voices": {"freq": 440}})", false},
        {"voices empty", R"({"voices": []})", false},
        {"voice not an object", R"({"voices": [1, "x", null]})", false},
        {"voice with no fields", R"({"voices": [{}]})", true},
        {"fields of the wrong type", R"({"voices": [{"wave": 5, "freq": "high", "dur": [1], "gain": null}]})", true},
        {"unknown wave", R"({"voices": [{"wave": "kazoo"}]})", true},
        {"negative times", R"({"voices": [{"dur": -1, "start": -5, "attack": -1, "release": -1}]})", true},
        {"zero and huge frequency", R"({"voices": [{"freq": 0}, {"freq": 1e12, "freqEnd": -3}]})", true},
        {"endless note", R"({"voices": [{"dur": 1e9, "release": 1e9}]})", true},
        {"far start", R"({"voices": [{"start": 1e9}]})", true},
        {"silent gain", R"({"voices": [{"gain": 0}]})", false},
        {"master gain far too high", R"({"gain": 1e6, "peakDb": 40, "voices": [{}]})", true},
        {"sustain out of range", R"({"voices": [{"sustain": 7, "decay": 0.1}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const json def = json::parse(c.definition);
        wl::SoundBuffer b;
        ASSERT_NO_THROW(b = wl::synthesize(def));
        EXPECT_EQ(b.sampleRate, 44100);
        EXPECT_LE(b.samples.size(), static_cast<std::size_t>(12.01 * 44100)) << "length must stay bounded";
        const int peak = peakOf(b.samples);
        EXPECT_LE(peak, static_cast<int>(32767 * 0.951));
        if (c.sound) {
            ASSERT_FALSE(b.samples.empty());
            EXPECT_GT(peak, 1000);
            EXPECT_EQ(b.samples.front(), 0);
            EXPECT_EQ(b.samples.back(), 0);
        } else {
            EXPECT_EQ(peak, 0);
        }
    }
}

TEST(Synth, WaveformsSoundAtTheirFrequency) {
    struct Case {
        const char* wave;
        double freq;
    };
    const Case cases[] = {{"sine", 440.0}, {"triangle", 523.25}, {"square", 261.63}, {"saw", 659.26}, {"sine", 1567.98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wave) + " " + std::to_string(c.freq));
        const wl::SoundBuffer b = wl::synthesize(tone(c.wave, c.freq));
        ASSERT_GT(b.samples.size(), 22050u);
        EXPECT_NEAR(frequencyOf(b, 2000, 22000), c.freq, c.freq * 0.02);
    }
    // a voice without fields is a 440 Hz sine
    const wl::SoundBuffer plain = wl::synthesize(json::parse(R"({"voices": [{"dur": 0.5}]})"));
    EXPECT_NEAR(frequencyOf(plain, 2000, 20000), 440.0, 9.0);
}

TEST(Synth, GlideStartOffsetAndSampleRate) {
    // a glide from 400 Hz up to 800 Hz ends an octave above where it began
    const json glide = json::parse(R"({"voices": [{"freq": 400, "freqEnd": 800, "dur": 1.0, "sustain": 1, "release": 0.01}]})");
    const wl::SoundBuffer g = wl::synthesize(glide);
    EXPECT_NEAR(frequencyOf(g, 500, 4910), 400.0 * std::pow(2.0, 0.05), 25.0);
    EXPECT_NEAR(frequencyOf(g, 39690, 44100), 800.0 * std::pow(2.0, -0.05), 40.0);

    // a late note leaves silence before it
    const wl::SoundBuffer late = wl::synthesize(json::parse(R"({"voices": [{"start": 0.2, "dur": 0.1}]})"));
    EXPECT_EQ(peakOf(late.samples, 0, 8800), 0);
    EXPECT_GT(peakOf(late.samples, 8820 + 441), 1000);

    // the sample rate sets the length; an unusable rate falls back to 44100
    const json def = tone("sine", 440.0, 0.5);
    const std::size_t at44 = wl::synthesize(def).samples.size();
    const wl::SoundBuffer at22 = wl::synthesize(def, 22050);
    EXPECT_EQ(at22.sampleRate, 22050);
    EXPECT_NEAR(static_cast<double>(at22.samples.size()), at44 / 2.0, 2.0);
    EXPECT_EQ(wl::synthesize(def, 0).sampleRate, 44100);
    EXPECT_EQ(wl::synthesize(def, -7).sampleRate, 44100);
    EXPECT_EQ(wl::synthesize(def, 1).sampleRate, 8000);
}

TEST(Synth, LevelFollowsPeakAndGain) {
    struct Case {
        const char* extra;
        double expectedPeak;  // of full scale
    };
    const Case cases[] = {
        {"", 0.501},                                   // default: -6 dBFS
        {R"("peakDb": -12,)", 0.251},
        {R"("peakDb": -6, "gain": 0.5,)", 0.251},
        {R"("gain": 4,)", 0.95},                       // capped below full scale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        // two loud voices together, so that the mix would clip without scaling
        const std::string text = std::string("{") + c.extra +
                                 R"("voices": [{"gain": 3, "dur": 0.2, "sustain": 1}, {"gain": 3, "freq": 660, "dur": 0.2, "sustain": 1}]})";
        const wl::SoundBuffer b = wl::synthesize(json::parse(text));
        EXPECT_NEAR(peakOf(b.samples) / 32767.0, c.expectedPeak, 0.01);
    }
}

TEST(Synth, WholeFileParsing) {
    EXPECT_TRUE(wl::synthesizeAll("").empty());
    EXPECT_TRUE(wl::synthesizeAll("{ not json").empty());
    EXPECT_TRUE(wl::synthesizeAll("[1, 2, 3]").empty());
    EXPECT_TRUE(wl::synthesizeAll("\"text\"").empty());

    const auto two = wl::synthesizeAll(R"({"a": {"voices": [{"dur": 0.05}]}, "b": 5})", 22050);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two.at("a").sampleRate, 22050);
    EXPECT_FALSE(two.at("a").samples.empty());
    EXPECT_TRUE(two.at("b").samples.empty());

    // rendering is repeatable, noise included
    const std::string noisy = R"({"n": {"voices": [{"wave": "noise", "lowpass": 2000, "dur": 0.1, "seed": 4}]}})";
    EXPECT_EQ(wl::synthesizeAll(noisy).at("n").samples, wl::synthesizeAll(noisy).at("n").samples);
}
