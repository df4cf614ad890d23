#pragma once
// The game's sound effects are not recorded files: each one is a short list of
// synthesized voices described in data/sounds/sounds.json and rendered into
// memory when the game starts.
//
// One definition (one value of sounds.json):
//
//   {
//     "peakDb": -6,       loudest sample of the mix, in dB below full scale (default -6)
//     "gain": 1.0,        master gain applied after that (default 1; the result never clips)
//     "voices": [         the notes, mixed together
//       {
//         "wave": "sine",           sine | triangle | square | saw | noise  (default sine)
//         "freq": 440,              start frequency in Hz (default 440)
//         "freqEnd": 880,           optional: glides exponentially to this frequency ...
//         "slide": 0.1,             ... over this many seconds (default: the note's duration)
//         "start": 0.0,             seconds from the start of the sound (default 0)
//         "dur": 0.2,               seconds the note is held, before its release (default 0.2;
//                                   never shorter than the attack)
//         "attack": 0.005,          ADSR envelope, seconds / sustain level 0..1
//         "decay": 0.05,
//         "sustain": 0.7,
//         "release": 0.1,
//         "gain": 1.0,              the note's level in the mix (default 1)
//         "lowpass": 0,             optional one-pole low-pass cut-off in Hz (0: off)
//         "seed": 1                 noise seed, so that a sound renders the same every time
//       }
//     ]
//   }
//
// Missing or unusable fields take their defaults and values are clamped to
// sensible ranges, so any JSON value renders to a defined (possibly empty)
// buffer. Every sound fades in from and out to silence, so it never clicks.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wl {

struct SoundBuffer {
    int sampleRate = 44100;
    std::vector<int16_t> samples;  // mono
};

// Renders one sound definition (one value of sounds.json). Bad/missing fields -> defaults; never throws.
SoundBuffer synthesize(const nlohmann::json& definition, int sampleRate = 44100);

// Parses the whole sounds.json text into name -> buffer; invalid JSON gives an empty map.
std::map<std::string, SoundBuffer> synthesizeAll(const std::string& jsonText, int sampleRate = 44100);

}  // namespace wl
