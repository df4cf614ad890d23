#include <gtest/gtest.h>

#include "CoreFixture.hpp"
#include "engine/Embedded.hpp"
#include "engine/Log.hpp"

using namespace wl;
using Catalogue = wl::test::CoreTest;

namespace {
using Strings = std::vector<std::string>;
}

TEST_F(Catalogue, LooksUpTheCategoryBeingPlayed) {
    loadCatalogue();
    gsm().loadGame();
    auto& store = ZOQStoreManager::instance();
    EXPECT_EQ(store.getLevelWord("1-1"), "arm-chair");
    EXPECT_EQ(store.getLevelImage("1-1"), (Strings{"arm", "chair"}));
    EXPECT_TRUE(store.getLevelNames("1-1").empty());
    EXPECT_EQ(store.getLevelNames("1-3"), (Strings{"basket", "ball"}));
    EXPECT_EQ(store.getLevelImage("1-4"), Strings{"taxi"});
    EXPECT_EQ(store.getLevelWord("31-1"), "sand-stone");      // the first text to bring main level 31 wins
    EXPECT_EQ(store.getLevelWord("40-1"), "w40s1");          // main levels only the second text has
    EXPECT_EQ(store.getLevelWord("41-1"), "");
    EXPECT_EQ(store.getLevelWord("28-9"), "");               // filed under main level 29
    EXPECT_EQ(store.levelsInfo.at("29").count("28-9"), 1u);
    EXPECT_EQ(store.getLevelInfo("29-9"), nullptr);
    EXPECT_EQ(store.getLevelInfo("29-10")->word(), "w29s10");
    for (const char* bad : {"", "-", "1", "-1-1", "01-1", "1-01", "1-1 "}) EXPECT_EQ(store.getLevelInfo(bad), nullptr) << bad;
    EXPECT_TRUE(store.getLevelImage("nope").empty());

    gsm().updateCategory(UserInfo::KID_CAT);
    EXPECT_EQ(store.getLevelWord("1-1"), "cat");
    EXPECT_EQ(store.getCurrentSubLevelsCount(11), 4);
    EXPECT_EQ(store.getCurrentSubLevelsCount(12), -1);
    gsm().updateCategory(UserInfo::DAILY_CAT);
    EXPECT_EQ(store.getLevelNames("1-1"), (Strings{"life", "time"}));
    EXPECT_EQ(store.getCurrentSubLevelsCount(1, 7), -1);
    EXPECT_EQ(store.getLevelInfo("1-1", 7), nullptr);
}

TEST_F(Catalogue, DamagedTextsAndEntriesAreLeftOut) {
    ZOQStoreManager::LevelMap map;
    for (const char* bad : {"", "not json", "[1,2]", "\"text\"", "{\"1\": [ {\"l\":\"1-1\""})
        EXPECT_EQ(ZOQStoreManager::mergeLevels(bad, map, "t"), 0) << bad;
    EXPECT_TRUE(map.empty());

    const char* text = R"({
        "1": [ {"l":"1-1","w":"sun","i":["sun"]},
               {"w":"no-id","i":["x"]},
               {"l":"1-3","i":["x"]},
               {"l":"1-4","w":"","i":["x"]},
               {"l":5,"w":"numid"},
               "not an object",
               {"l":"1-7","w":"moon"},
               {"l":"1-8","w":"star","i":"star.png","n":[1,"two"]},
               {"l":"1-1","w":"again","i":["x"]} ],
        "2": "not a list",
        "3": [] })";
    clearRecentLogLines();
    EXPECT_EQ(ZOQStoreManager::mergeLevels(text, map, "t"), 3);
    ASSERT_EQ(map.count("1"), 1u);
    auto& one = map.at("1");
    EXPECT_EQ(one.size(), 3u);
    EXPECT_EQ(one.at("1-1").word(), "sun");
    EXPECT_TRUE(one.at("1-7").imageArray().empty());
    EXPECT_TRUE(one.at("1-8").imageArray().empty());
    EXPECT_EQ(one.at("1-8").namesArray(), Strings{"two"});
    EXPECT_EQ(map.count("2"), 0u);
    EXPECT_EQ(map.count("3"), 1u);
    EXPECT_FALSE(recentLogLines().empty());

    // A category whose text is empty or damaged stays empty; the others load.
    auto texts = wl::test::smallCatalogue();
    texts.kidsData = "";
    texts.logoData = "{oops";
    storeData::replaceTexts(texts);
    loadCatalogue();
    auto& store = ZOQStoreManager::instance();
    EXPECT_TRUE(store.kidlevelsInfo.empty());
    EXPECT_TRUE(store.logoLevelsInfo.empty());
    EXPECT_EQ(store.getLevelInfo("1-1", UserInfo::DEF_CAT)->word(), "arm-chair");
}

TEST(CatalogueTexts, BuiltInTextsComeFromTheGameItself) {
    storeData::replaceTexts(std::nullopt);
    auto f = embedded::file("levels/general.json");
    EXPECT_EQ(storeData::json(), f ? *f : std::string_view{});
    auto q = embedded::file("quests.json");
    EXPECT_EQ(storeData::questData(), q ? *q : std::string_view{});
}
