#pragma once
// Whole records saved under one preference key, in the game's own byte encoding, as Base64 text.
//
// Layout of the bytes (little-endian):
//   "WLR"                 3 bytes, marks the encoding
//   format                u8, the version of this framing (1)
//   type name             u16 length + bytes: the record's kTypeName
//   record version        u16: the version the record was written with
//   payload               written by T::serialize
// Reading is strict: a wrong mark, an unknown framing, another type, a record version newer than
// the build knows, a payload that is short, malformed or followed by extra bytes all fail, and
// Load then logs "Unable to deserialize data for key, deleting: KEY", deletes the key and gives
// none. A record type reads every older version it has ever written (deserialize gets it).
//
// A record type provides:
//   static constexpr std::string_view kTypeName = "DailyRewardState";
//   static constexpr uint16_t kVersion = 1;
//   void serialize(PrefsWriter& w) const;
//   static std::optional<T> deserialize(PrefsReader& r, uint16_t version);
#include <concepts>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Clock.hpp"

namespace wl {

class PrefsWriter {
public:
    void u8(uint8_t v) { bytes_ += char(v); }
    void u16(uint16_t v) { put(v, 2); }
    void u32(uint32_t v) { put(v, 4); }
    void i32(int32_t v) { put(uint32_t(v), 4); }
    void i64(int64_t v) { put(uint64_t(v), 8); }
    void f64(double v);
    void boolean(bool v) { u8(v ? 1 : 0); }
    void string(std::string_view s);                 // u32 length + UTF-8 bytes
    void dateTime(const DateTime& t);                // i64 UTC milliseconds + i32 offset minutes
    void count(size_t n) { u32(uint32_t(n)); }
    template <class V> void map(const std::map<int32_t, V>& m) {
        count(m.size());
        for (auto& [k, v] : m) {
            i32(k);
            v.serialize(*this);
        }
    }
    const std::string& bytes() const { return bytes_; }

private:
    void put(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) bytes_ += char((v >> (8 * i)) & 0xFF);
    }
    std::string bytes_;
};

// Every read past the end or of a malformed value marks the reader failed and gives a zero value;
// callers check ok() (Load does it for them).
class PrefsReader {
public:
    explicit PrefsReader(std::string_view bytes) : bytes_(bytes) {}
    uint8_t u8();
    uint16_t u16() { return uint16_t(get(2)); }
    uint32_t u32() { return uint32_t(get(4)); }
    int32_t i32() { return int32_t(uint32_t(get(4))); }
    int64_t i64() { return int64_t(get(8)); }
    double f64();
    bool boolean();                                  // only 0 or 1
    std::string string();                            // must be UTF-8
    DateTime dateTime();
    // An element count; fails when the remaining bytes cannot hold that many elements of at
    // least minBytesEach bytes.
    size_t count(size_t minBytesEach = 1);
    template <class V> std::map<int32_t, V> map(uint16_t version) {
        std::map<int32_t, V> m;
        size_t n = count(5);
        for (size_t i = 0; i < n && ok_; ++i) {
            int32_t k = i32();
            auto v = V::deserialize(*this, version);
            if (!v || !ok_ || m.count(k)) { fail(); break; }
            m.emplace(k, std::move(*v));
        }
        return m;
    }
    void fail() { ok_ = false; }
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t remaining() const { return bytes_.size() - pos_; }

private:
    uint64_t get(int n);
    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

template <class T>
concept PrefsRecord = requires(const T& t, PrefsWriter& w, PrefsReader& r, uint16_t v) {
    { T::kTypeName } -> std::convertible_to<std::string_view>;
    { T::kVersion } -> std::convertible_to<uint16_t>;
    t.serialize(w);
    { T::deserialize(r, v) } -> std::same_as<std::optional<T>>;
};

class PrefsSerialize {
public:
    static constexpr uint8_t kFormat = 1;

    // Stores the record under the key and flushes the store (so a record saved just before the app
    // is killed is kept). False when it did not reach the disk.
    template <PrefsRecord T> static bool Save(const std::string& name, const T& obj) {
        return storeBytes(name, encode(obj));
    }
    // The record, or none when the key is missing or its data cannot be read (then the key is
    // deleted with a warning).
    template <PrefsRecord T> static std::optional<T> Load(const std::string& name) {
        auto bytes = loadBytes(name);
        if (!bytes) return std::nullopt;
        auto rec = decode<T>(*bytes);
        if (!rec) discard(name);
        return rec;
    }

    template <PrefsRecord T> static std::string encode(const T& obj) {
        PrefsWriter w;
        writeHeader(w, T::kTypeName, T::kVersion);
        obj.serialize(w);
        return w.bytes();
    }
    template <PrefsRecord T> static std::optional<T> decode(std::string_view bytes) {
        PrefsReader r(bytes);
        auto version = readHeader(r, T::kTypeName, T::kVersion);
        if (!version) return std::nullopt;
        auto rec = T::deserialize(r, *version);
        if (!rec || !r.ok() || !r.atEnd()) return std::nullopt;
        return rec;
    }

private:
    static void writeHeader(PrefsWriter& w, std::string_view typeName, uint16_t version);
    static std::optional<uint16_t> readHeader(PrefsReader& r, std::string_view typeName, uint16_t newestKnown);
    static bool storeBytes(const std::string& name, const std::string& bytes);
    // The decoded bytes under the key; none when the key is missing, or (after discarding the key)
    // when its text is not Base64.
    static std::optional<std::string> loadBytes(const std::string& name);
    static void discard(const std::string& name);
};

// A record kept as the one entry of a stored map: T names the map (`kMapTypeName`), its entry
// (`kEntry`) and the key it is stored under (`kPrefsKey`). The daily puzzle's and the daily
// reward's stored days are kept this way.
template <class T> struct PrefsEntryMap {
    static constexpr std::string_view kTypeName = T::kMapTypeName;
    static constexpr uint16_t kVersion = 1;
    std::map<int32_t, T> entries;
    void serialize(PrefsWriter& w) const { w.map(entries); }
    static std::optional<PrefsEntryMap> deserialize(PrefsReader& r, uint16_t v) { return PrefsEntryMap{r.template map<T>(v)}; }

    // The stored entry; none when the key, or the entry inside it, is missing.
    static std::optional<T> load() {
        auto stored = PrefsSerialize::Load<PrefsEntryMap>(T::kPrefsKey);
        if (!stored) return std::nullopt;
        auto it = stored->entries.find(T::kEntry);
        if (it == stored->entries.end()) return std::nullopt;
        return it->second;
    }
    // Stores the record as the map's one entry; false when it did not reach the disk.
    static bool save(const T& record) {
        PrefsEntryMap m;
        m.entries.emplace(T::kEntry, record);
        return PrefsSerialize::Save(T::kPrefsKey, m);
    }
};

} // namespace wl
