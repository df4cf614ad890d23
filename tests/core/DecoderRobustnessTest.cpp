// Damaged outside data — stored values, records, level texts, dates — fed to the game's readers
// by the thousand: each must give a defined answer (checked under the sanitizers), never a crash.
#include <gtest/gtest.h>

#include <random>

#include "CoreFixture.hpp"
#include "core/PrefsSerialize.hpp"
#include "platform/Clock.hpp"
#include "engine/Log.hpp"

using namespace wl;
using namespace wl::test;

namespace {

// A few edits of a good text: flipped bytes, cut pieces, characters that matter to a parser.
std::string mutate(std::string s, std::mt19937& rng) {
    static const std::string interesting = "{}[]\",:-0123456789.eE+\\\x00\xff\xc3\x80 \n";
    int edits = 1 + int(rng() % 4);
    for (int k = 0; k < edits; ++k) {
        size_t at = s.empty() ? 0 : rng() % s.size();
        switch (rng() % 4) {
        case 0: if (!s.empty()) s[at] = char(rng()); break;
        case 1: s.insert(s.begin() + long(at), interesting[rng() % interesting.size()]); break;
        case 2: s.erase(at, rng() % 8); break;
        default: s = s.substr(0, at); break;
        }
    }
    return s;
}

struct Sample {
    static constexpr std::string_view kTypeName = "Sample";
    static constexpr uint16_t kVersion = 2;
    int32_t day = 0;
    std::string note;
    DateTime when;
    std::map<int32_t, int32_t> extra;
    void serialize(PrefsWriter& w) const {
        w.i32(day);
        w.string(note);
        w.dateTime(when);
        w.u32(uint32_t(extra.size()));
        for (auto& [k, v] : extra) {
            w.i32(k);
            w.i32(v);
        }
    }
    static std::optional<Sample> deserialize(PrefsReader& r, uint16_t) {
        Sample s;
        s.day = r.i32();
        s.note = r.string();
        s.when = r.dateTime();
        size_t n = r.count(8);
        for (size_t i = 0; i < n && r.ok(); ++i) {
            int32_t k = r.i32();
            s.extra[k] = r.i32();
        }
        if (!r.ok()) return std::nullopt;
        return s;
    }
};

} // namespace

TEST(DecoderRobustness, StoredValuesAndRecords) {
    setLogEcho(false);
    std::mt19937 rng(20261222);
    Sample good;
    good.day = 5;
    good.note = "claimed";
    good.when = DateTime::fromFields(2026, 12, 22, 10, 0, 0, 60);
    good.extra = {{1, 2}, {3, 4}};
    const std::string bytes = PrefsSerialize::encode(good);
    ASSERT_TRUE(PrefsSerialize::decode<Sample>(bytes));
    const std::string text = ZOQUtill::base64Encode(bytes);
    for (int i = 0; i < 3000; ++i) {
        std::string damagedBytes = mutate(bytes, rng);
        // Whatever is read back is a whole record: written again, it reads the same.
        if (auto rec = PrefsSerialize::decode<Sample>(damagedBytes)) {
            auto again = PrefsSerialize::decode<Sample>(PrefsSerialize::encode(*rec));
            ASSERT_TRUE(again);
            EXPECT_EQ(again->day, rec->day);
            EXPECT_EQ(again->note, rec->note);
            EXPECT_EQ(again->when, rec->when);
            EXPECT_EQ(again->extra, rec->extra);
        }
        std::string damagedText = mutate(text, rng);
        if (auto decoded = ZOQUtill::base64Decode(damagedText)) {
            EXPECT_EQ(ZOQUtill::base64Decode(ZOQUtill::base64Encode(*decoded)), decoded);
            (void)ZOQUtill::isValidUtf8(*decoded);
        }
        (void)ZOQUtill::splitList(damagedText);
    }
    setLogEcho(true);
}

TEST(DecoderRobustness, DatesFromTheWorldTimeService) {
    std::mt19937 rng(7);
    const std::string good = "2026-12-22T10:15:30.123456+05:30";
    ASSERT_TRUE(parseIso8601(good));
    for (int i = 0; i < 5000; ++i) {
        std::string damaged = mutate(good, rng);
        if (auto t = parseIso8601(damaged)) {
            EXPECT_GE(t->month(), 1);
            EXPECT_LE(t->month(), 12);
            EXPECT_GE(t->day(), 1);
            EXPECT_LE(t->day(), 31);
            EXPECT_LT(t->hour(), 24);
        }
    }
}

class DecoderRobustnessCatalogue : public CoreTest {};

TEST_F(DecoderRobustnessCatalogue, DamagedLevelTextsGiveUsableOrEmptyEntries) {
    setLogEcho(false);
    std::mt19937 rng(99);
    storeData::Texts good = smallCatalogue();
    for (int i = 0; i < 400; ++i) {
        storeData::Texts damaged = good;
        damaged.json = mutate(good.json, rng);
        damaged.kidsData = mutate(good.kidsData, rng);
        storeData::replaceTexts(damaged);
        ZOQStoreManager::instance().clear();
        ZOQStoreManager::instance().loadMetaData();
        for (const char* id : {"1-1", "1-3", "2-5", "31-1", "", "-", "1-", "x-y"}) {
            // An entry that is found always carries a word: an empty one would read as "category
            // completed" and move the player on.
            if (ZOQStoreManager::instance().getLevelInfo(id)) {
                EXPECT_FALSE(ZOQStoreManager::instance().getLevelWord(id).empty()) << id;
            }
        }
    }
    setLogEcho(true);
}
