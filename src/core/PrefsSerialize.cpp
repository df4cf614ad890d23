#include "core/PrefsSerialize.hpp"

#include <cstring>

#include "core/ZOQUtill.hpp"
#include "engine/Log.hpp"
#include "platform/Services.hpp"

namespace wl {

namespace {
constexpr char kMark[3] = {'W', 'L', 'R'};

// The bits of a double and back (std::bit_cast, which the browser build's library lacks).
uint64_t bitsOf(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}
double doubleOf(uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
} // namespace

void PrefsWriter::f64(double v) { put(bitsOf(v), 8); }

void PrefsWriter::string(std::string_view s) {
    u32(uint32_t(s.size()));
    bytes_.append(s.data(), s.size());
}

void PrefsWriter::dateTime(const DateTime& t) {
    i64(t.utcMillis());
    i32(t.offsetMinutes());
}

uint64_t PrefsReader::get(int n) {
    if (!ok_ || remaining() < size_t(n)) {
        ok_ = false;
        return 0;
    }
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= uint64_t(uint8_t(bytes_[pos_ + size_t(i)])) << (8 * i);
    pos_ += size_t(n);
    return v;
}

uint8_t PrefsReader::u8() { return uint8_t(get(1)); }

double PrefsReader::f64() { return doubleOf(get(8)); }

bool PrefsReader::boolean() {
    uint8_t v = u8();
    if (v > 1) ok_ = false;
    return v == 1;
}

std::string PrefsReader::string() {
    uint32_t n = u32();
    if (!ok_ || remaining() < n) {
        ok_ = false;
        return {};
    }
    std::string s(bytes_.substr(pos_, n));
    pos_ += n;
    if (!ZOQUtill::isValidUtf8(s)) {
        ok_ = false;
        return {};
    }
    return s;
}

DateTime PrefsReader::dateTime() {
    int64_t ms = i64();
    int32_t offset = i32();
    // Zone offsets in use lie within -14:00..+14:00.
    if (offset < -14 * 60 || offset > 14 * 60) {
        ok_ = false;
        return {};
    }
    return DateTime::fromUtcMillis(ms, offset);
}

size_t PrefsReader::count(size_t minBytesEach) {
    uint32_t n = u32();
    if (!ok_) return 0;
    if (minBytesEach == 0) minBytesEach = 1;
    if (size_t(n) > remaining() / minBytesEach) {
        ok_ = false;
        return 0;
    }
    return n;
}

void PrefsSerialize::writeHeader(PrefsWriter& w, std::string_view typeName, uint16_t version) {
    for (char c : kMark) w.u8(uint8_t(c));
    w.u8(kFormat);
    w.u16(uint16_t(typeName.size()));
    for (char c : typeName) w.u8(uint8_t(c));
    w.u16(version);
}

std::optional<uint16_t> PrefsSerialize::readHeader(PrefsReader& r, std::string_view typeName, uint16_t newestKnown) {
    for (char c : kMark)
        if (r.u8() != uint8_t(c)) return std::nullopt;
    uint8_t format = r.u8();
    if (!r.ok() || format == 0 || format > kFormat) return std::nullopt;
    uint16_t nameLen = r.u16();
    if (!r.ok() || nameLen != typeName.size()) return std::nullopt;
    for (char c : typeName)
        if (r.u8() != uint8_t(c)) return std::nullopt;
    uint16_t version = r.u16();
    if (!r.ok() || version == 0 || version > newestKnown) return std::nullopt;
    return version;
}

bool PrefsSerialize::storeBytes(const std::string& name, const std::string& bytes) {
    auto* prefs = services().prefs;
    if (!prefs) return false;
    prefs->setText(name, ZOQUtill::base64Encode(bytes));
    if (!prefs->flush()) {
        logWarning("Unable to write the player's data to disk, key: " + name);
        return false;
    }
    return true;
}

std::optional<std::string> PrefsSerialize::loadBytes(const std::string& name) {
    auto* prefs = services().prefs;
    if (!prefs || !prefs->exists(name)) return std::nullopt;
    auto bytes = ZOQUtill::base64Decode(prefs->getText(name));
    if (!bytes) {
        discard(name);
        return std::nullopt;
    }
    return bytes;
}

void PrefsSerialize::discard(const std::string& name) {
    logWarning("Unable to deserialize data for key, deleting: " + name);
    if (auto* prefs = services().prefs) {
        prefs->remove(name);
        prefs->flush();
    }
}

} // namespace wl
