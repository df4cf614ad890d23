#include <gtest/gtest.h>

#include "core/PrefsSerialize.hpp"
#include "core/ZOQUtill.hpp"
#include "engine/Behaviour.hpp"
#include "engine/Node.hpp"
#include "engine/Log.hpp"
#include "support/Fakes.hpp"

using namespace wl;
using PrefsValues = wl::test::WithFakeServices;
using PrefsRecords = wl::test::WithFakeServices;

namespace {

bool logged(const std::string& line) {
    for (auto& l : recentLogLines())
        if (l.find(line) != std::string::npos) return true;
    return false;
}

} // namespace

// ---- Base64 and UTF-8 ------------------------------------------------------------------------

TEST(Base64, EncodesRfc4648Vectors) {
    struct Case { const char* plain; const char* encoded; };
    for (auto c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"}, Case{"foob", "Zm9vYg=="},
                   Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"}, Case{"1", "MQ=="}, Case{"100", "MTAw"}}) {
        EXPECT_EQ(ZOQUtill::base64Encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(ZOQUtill::base64Decode(c.encoded), std::string(c.plain)) << c.encoded;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    EXPECT_EQ(ZOQUtill::base64Decode(ZOQUtill::base64Encode(all)), all);
}

TEST(Base64, RejectsWhatItDidNotWrite) {
    for (const char* bad : {"MQ", "MQ=", "M===", "====", "MQ==MQ==", "M Q==", "MQ==\n", "Zm9v!", "Zm-v", "Zm_v", "=Zm9"})
        EXPECT_FALSE(ZOQUtill::base64Decode(bad).has_value()) << bad;
}

TEST(Utf8, AcceptsTextAndRejectsBrokenSequences) {
    EXPECT_TRUE(ZOQUtill::isValidUtf8("plain"));
    EXPECT_TRUE(ZOQUtill::isValidUtf8("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"));
    for (const char* bad : {"\xC3", "\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF", "a\xE2\x82"})
        EXPECT_FALSE(ZOQUtill::isValidUtf8(bad)) << bad;
}

// ---- text values and lists -------------------------------------------------------------------

TEST_F(PrefsValues, TextValuesAreBase64OfUtf8AndFlushed) {
    ZOQUtill::saveEncryptedValue("k", "1");
    EXPECT_EQ(fakes.prefs.getText("k"), "MQ==");
    EXPECT_EQ(fakes.prefs.flushCount(), 1);
    EXPECT_EQ(ZOQUtill::getEncryptedValue("k"), "1");
    EXPECT_EQ(ZOQUtill::getEncryptedValue("never"), "");

    ZOQUtill::saveEncryptedValue("word", "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(ZOQUtill::getEncryptedValue("word"), "\xC3\xA9t\xC3\xA9");
    ZOQUtill::saveEncryptedValue("k", "");
    EXPECT_EQ(fakes.prefs.getText("k"), "");
}

TEST_F(PrefsValues, UnreadableStoredTextReadsEmptyAndStays) {
    fakes.prefs.setText("notB64", "100");              // written by hand, not by the game
    fakes.prefs.setText("notUtf8", ZOQUtill::base64Encode("\xFF\xFE"));
    fakes.prefs.setInt("int", 7);
    clearRecentLogLines();
    EXPECT_EQ(ZOQUtill::getEncryptedValue("notB64"), "");
    EXPECT_EQ(ZOQUtill::getEncryptedValue("notUtf8"), "");
    EXPECT_EQ(ZOQUtill::getEncryptedValue("int"), "");
    EXPECT_TRUE(logged("not Base64, read as empty: notB64"));
    EXPECT_TRUE(logged("not UTF-8, read as empty: notUtf8"));
    EXPECT_TRUE(fakes.prefs.exists("notB64"));
    EXPECT_TRUE(ZOQUtill::getEncryptedList("notB64").empty());
}

TEST_F(PrefsValues, FailedFlushIsReported) {
    fakes.prefs.failFlushes = true;
    clearRecentLogLines();
    EXPECT_FALSE(ZOQUtill::saveEncryptedValue("value", "5"));
    EXPECT_TRUE(logged("Unable to write the player's data to disk, key: value"));
    fakes.prefs.failFlushes = false;
    EXPECT_TRUE(ZOQUtill::saveEncryptedValue("value", "5"));
}

TEST_F(PrefsValues, ListsJoinWithCommasAndKeepEmptyPieces) {
    ZOQUtill::saveEncryptedList("l", {"A", "B", "C"});
    EXPECT_EQ(ZOQUtill::getEncryptedValue("l"), "A,B,C");
    EXPECT_EQ(ZOQUtill::getEncryptedList("l"), (std::vector<std::string>{"A", "B", "C"}));

    ZOQUtill::saveEncryptedList("l", {});
    EXPECT_EQ(fakes.prefs.getText("l"), "");
    EXPECT_TRUE(ZOQUtill::getEncryptedList("l").empty());

    ZOQUtill::saveEncryptedList("l", {""});              // one empty element reads back as none
    EXPECT_TRUE(ZOQUtill::getEncryptedList("l").empty());

    ZOQUtill::saveEncryptedValue("l", "A,,B,");
    EXPECT_EQ(ZOQUtill::getEncryptedList("l"), (std::vector<std::string>{"A", "", "B", ""}));
    EXPECT_TRUE(ZOQUtill::getEncryptedList("missing").empty());
}

// ---- broadcast -------------------------------------------------------------------------------

namespace {
struct Listener : Behaviour {
    std::string className() const override { return "Listener"; }
    std::vector<int> got;
    int plain = 0;
    Listener() {
        defineOperation("take", [this](const std::any* a) { got.push_back(a ? std::any_cast<int>(*a) : -1); });
        defineOperation("ping", [this] { ++plain; });
    }
};
} // namespace

TEST(Broadcast, ReachesTheWholeTreeFromAnyNode) {
    Node root("root");
    Node* a = root.createChild("a");
    Node* b = a->createChild("b");
    Node* c = root.createChild("c");
    c->hide();
    auto* la = a->addBehaviour<Listener>();
    auto* lb = b->addBehaviour<Listener>();
    auto* lc = c->addBehaviour<Listener>();
    auto* lr = root.addBehaviour<Listener>();

    ZOQUtill::broadcastMessage(b, "take", std::any(7));
    for (auto* l : {la, lb, lc, lr}) EXPECT_EQ(l->got, std::vector<int>{7});

    ZOQUtill::broadcastMessage(c, "take");
    EXPECT_EQ(lr->got, (std::vector<int>{7, -1}));

    ZOQUtill::broadcastMessage(a, "ping");
    ZOQUtill::broadcastMessage(a, "nobodyHasThis");
    for (auto* l : {la, lb, lc, lr}) EXPECT_EQ(l->plain, 1);
    ZOQUtill::broadcastMessage(nullptr, "ping");
}

// ---- records ---------------------------------------------------------------------------------

namespace {

struct StreakRecord {
    static constexpr std::string_view kTypeName = "StreakRecord";
    static constexpr uint16_t kVersion = 2;
    int32_t days = 0;
    std::string note;
    DateTime last;
    bool claimed = false;   // added in version 2

    void serialize(PrefsWriter& w) const {
        w.i32(days);
        w.string(note);
        w.dateTime(last);
        w.boolean(claimed);
    }
    static std::optional<StreakRecord> deserialize(PrefsReader& r, uint16_t version) {
        StreakRecord s;
        s.days = r.i32();
        s.note = r.string();
        s.last = r.dateTime();
        if (version >= 2) s.claimed = r.boolean();
        if (!r.ok()) return std::nullopt;
        return s;
    }
};

struct Entry {
    int32_t n = 0;
    void serialize(PrefsWriter& w) const { w.i32(n); }
    static std::optional<Entry> deserialize(PrefsReader& r, uint16_t) { return Entry{r.i32()}; }
};
struct EntryMap {
    static constexpr std::string_view kTypeName = "EntryMap";
    static constexpr uint16_t kVersion = 1;
    std::map<int32_t, Entry> entries;
    void serialize(PrefsWriter& w) const { w.map(entries); }
    static std::optional<EntryMap> deserialize(PrefsReader& r, uint16_t v) { return EntryMap{r.map<Entry>(v)}; }
};

// Version 1 of StreakRecord, as an older build wrote it.
std::string streakV1Bytes(int32_t days, const std::string& note) {
    PrefsWriter w;
    for (char c : std::string("WLR")) w.u8(uint8_t(c));
    w.u8(1);
    w.u16(12);
    for (char c : std::string("StreakRecord")) w.u8(uint8_t(c));
    w.u16(1);
    w.i32(days);
    w.string(note);
    w.dateTime(DateTime::fromUtcMillis(1000, 60));
    return w.bytes();
}

} // namespace

TEST_F(PrefsRecords, RecordRoundTripsAndIsFlushed) {
    StreakRecord s{3, "caf\xC3\xA9", DateTime::fromUtcMillis(1'700'000'000'000, 120), true};
    EXPECT_TRUE(PrefsSerialize::Save(".sytem", s));
    EXPECT_EQ(fakes.prefs.durable().count(".sytem"), 1u);
    auto back = PrefsSerialize::Load<StreakRecord>(".sytem");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->days, 3);
    EXPECT_EQ(back->note, "caf\xC3\xA9");
    EXPECT_EQ(back->last, s.last);
    EXPECT_EQ(back->last.offsetMinutes(), 120);
    EXPECT_TRUE(back->claimed);

    EntryMap m;
    m.entries[232] = {5};
    PrefsSerialize::Save(".systemp", m);
    auto mb = PrefsSerialize::Load<EntryMap>(".systemp");
    ASSERT_TRUE(mb);
    EXPECT_EQ(mb->entries.at(232).n, 5);
    EXPECT_FALSE(PrefsSerialize::Load<EntryMap>("missing"));
}

TEST_F(PrefsRecords, OlderRecordVersionStillReads) {
    fakes.prefs.setText(".sytem", ZOQUtill::base64Encode(streakV1Bytes(9, "old")));
    auto s = PrefsSerialize::Load<StreakRecord>(".sytem");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->days, 9);
    EXPECT_EQ(s->note, "old");
    EXPECT_FALSE(s->claimed);
}

TEST_F(PrefsRecords, DamagedRecordIsDeletedOnceAndGivesNone) {
    std::string good = PrefsSerialize::encode(StreakRecord{3, "x", DateTime::fromUtcMillis(5, 0), false});
    std::string otherType = PrefsSerialize::encode(EntryMap{});
    std::string newer = good;
    newer[3 + 1 + 2 + 12] = 3;                               // record version 3: unknown here
    std::string badBool = good;
    badBool.back() = 2;
    std::string hugeString = streakV1Bytes(1, "x");
    hugeString[3 + 1 + 2 + 12 + 2 + 4 + 3] = char(0x7F);      // length claims ~2 GB
    // The start of an MS-NRBF stream: a serialization header record.
    std::string nrbf("\x00\x01\x00\x00\x00\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00", 17);

    struct Case { const char* name; std::string stored; };
    for (const auto& c : {Case{"not base64", "@@@@"}, Case{"empty", ""}, Case{"truncated", ZOQUtill::base64Encode(good.substr(0, good.size() - 3))},
                          Case{"trailing bytes", ZOQUtill::base64Encode(good + "x")}, Case{"other type", ZOQUtill::base64Encode(otherType)},
                          Case{"newer version", ZOQUtill::base64Encode(newer)}, Case{"bad bool", ZOQUtill::base64Encode(badBool)},
                          Case{"huge length", ZOQUtill::base64Encode(hugeString)}, Case{"ms-nrbf", ZOQUtill::base64Encode(nrbf)},
                          Case{"not utf-8 text", ZOQUtill::base64Encode(streakV1Bytes(1, "\xFF"))}}) {
        fakes.prefs.setText(".sytem", c.stored);
        clearRecentLogLines();
        EXPECT_FALSE(PrefsSerialize::Load<StreakRecord>(".sytem")) << c.name;
        EXPECT_TRUE(logged("Unable to deserialize data for key, deleting: .sytem")) << c.name;
        EXPECT_FALSE(fakes.prefs.exists(".sytem")) << c.name;
        clearRecentLogLines();
        EXPECT_FALSE(PrefsSerialize::Load<StreakRecord>(".sytem")) << c.name;
        EXPECT_FALSE(logged("Unable to deserialize")) << c.name;
    }
}

TEST_F(PrefsRecords, MapWithImpossibleCountFails) {
    PrefsWriter w;
    w.u32(1'000'000);   // a million entries in four bytes
    w.i32(1);
    PrefsReader r(w.bytes());
    auto m = r.map<Entry>(1);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(m.empty());
}
