// Writes every sound of data/sounds/sounds.json as a 16-bit mono WAV file, to
// listen to them or to inspect them with sox:
//
//   g++ -std=c++20 -Isrc src/engine/Synth.cpp tools/art/sounds-to-wav.cpp -o out/sounds-to-wav
//   out/sounds-to-wav data/sounds/sounds.json out/sounds
//   sox out/sounds/Correct_01.wav -n stat
#include "engine/Synth.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}

bool writeWav(const std::string& path, const wl::SoundBuffer& b) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    const uint32_t bytes = static_cast<uint32_t>(b.samples.size() * 2);
    out.write("RIFF", 4);
    put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(b.sampleRate));
    put32(out, static_cast<uint32_t>(b.sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, bytes);
    for (int16_t s : b.samples) put16(out, static_cast<uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s sounds.json OUT_DIR\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto sounds = wl::synthesizeAll(text.str());
    if (sounds.empty()) {
        std::fprintf(stderr, "%s: no sounds\n", argv[1]);
        return 1;
    }
    std::filesystem::create_directories(argv[2]);
    for (const auto& [name, buffer] : sounds) {
        std::string base = name;
        if (base.size() > 4 && base.ends_with(".mp3")) base.resize(base.size() - 4);
        const std::string path = std::string(argv[2]) + "/" + base + ".wav";
        if (!writeWav(path, buffer)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
        std::printf("%-28s %5.2f s\n", base.c_str(), double(buffer.samples.size()) / buffer.sampleRate);
    }
    return 0;
}
