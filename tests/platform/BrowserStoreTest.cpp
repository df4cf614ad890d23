// The browser build's preference store and remote settings, with the browser's storage played by
// a slot in memory that can refuse writes or be missing altogether.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "PlatformTestSupport.hpp"
#include "app/SaveProblems.hpp"
#include "platform/web/BrowserPreferenceStore.hpp"
#include "platform/web/BrowserRemoteConfig.hpp"
#include "support/Fakes.hpp"

using namespace wl;

namespace {

// What the browser holds: the slot's text, and what was kept aside beside it.
struct BrowserStorage {
    std::optional<std::string> text;
    std::map<std::string, std::string> aside;
    bool unavailable = false;
    bool full = false;       // every write fails, as with the site's quota used up
    int writes = 0;          // writes that landed
};

class MemorySlot : public StorageSlot {
public:
    explicit MemorySlot(BrowserStorage& s) : s_(s) {}
    Read read(std::string& text, std::string& why) override {
        if (s_.unavailable) {
            why = "storage is turned off";
            return Read::Unavailable;
        }
        if (!s_.text) return Read::Missing;
        text = *s_.text;
        return Read::Found;
    }
    bool write(const std::string& text, std::string& why) override {
        if (s_.full) {
            why = "the storage this browser gives the site is full";
            return false;
        }
        s_.text = text;
        ++s_.writes;
        return true;
    }
    bool keepAside(const std::string& suffix, const std::string& text) override {
        if (s_.full) return false;
        s_.aside[suffix] = text;
        return true;
    }
    std::string where() const override { return "this browser's storage for the test"; }

private:
    BrowserStorage& s_;
};

std::unique_ptr<BrowserPreferenceStore> open(BrowserStorage& s) {
    return std::make_unique<BrowserPreferenceStore>(std::make_unique<MemorySlot>(s));
}

class BrowserStore : public wl::test::PlatformTest {
protected:
    bool logged(const std::string& part) const {
        for (const auto& l : recentLogLines())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    BrowserStorage storage;
};

} // namespace

TEST_F(BrowserStore, WhatACommitSavedIsThereForTheNextPage) {
    const std::string notUtf8("\xff\xfe\x00z", 4);
    {
        auto store = open(storage);
        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->filePath(), "this browser's storage for the test");
        store->setText("coins", "MTIw");
        store->setText("empty", "");
        store->setText("bytes", notUtf8);
        store->setText("word", "Ça va \"ok\"\n");
        store->setInt("LEVEL", -7);
        store->setInt("gone", 1);
        store->remove("gone");
        EXPECT_FALSE(storage.text) << "nothing reaches the browser before a commit";
        EXPECT_EQ(store->getText("coins"), "MTIw") << "writes are seen at once";
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(store->unsavedWrites(), 0u);
    }
    // A reload, or a new tab after the old one was closed: a new store on what the browser holds.
    auto again = open(storage);
    EXPECT_EQ(again->keys(), (std::vector<std::string>{"LEVEL", "bytes", "coins", "empty", "word"}));
    EXPECT_EQ(again->getText("coins"), "MTIw");
    EXPECT_EQ(again->kindOf("empty"), PreferenceStore::Kind::Text);
    EXPECT_EQ(again->getText("bytes"), notUtf8);
    EXPECT_EQ(again->getText("word"), "Ça va \"ok\"\n");
    EXPECT_EQ(again->getInt("LEVEL"), -7);
    EXPECT_EQ(again->getText("LEVEL"), "") << "an integer is no text";
    EXPECT_FALSE(again->exists("gone"));
    // The stored form: readable JSON, bytes that are not UTF-8 as Base64.
    const auto doc = nlohmann::json::parse(*storage.text);
    EXPECT_EQ(doc["format"], 1);
    EXPECT_EQ(doc["entries"]["LEVEL"], (nlohmann::json{{"i", -7}}));
    EXPECT_EQ(doc["entries"]["bytes"], (nlohmann::json{{"b", "//4Aeg=="}}));
}

TEST_F(BrowserStore, OnePlayerActionIsOneWriteOfTheWholeStore) {
    auto store = open(storage);
    {
        PreferenceStore::Transaction tx(*store);
        store->setInt("coins", 22);
        EXPECT_TRUE(store->flush());
        store->setText("level", "MS0y");
        store->flush();
        EXPECT_EQ(storage.writes, 0);
    }
    EXPECT_EQ(storage.writes, 1);
    // Writing what is there already changes nothing and costs no write.
    store->setInt("coins", 22);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(storage.writes, 1);
}

TEST_F(BrowserStore, AFailedWriteIsAFailureAndKeepsEverythingForTheNextTry) {
    auto store = open(storage);
    store->setInt("coins", 20);
    ASSERT_TRUE(store->flush());
    const std::string before = *storage.text;

    storage.full = true;
    store->setInt("coins", 22);
    store->setText("level", "MS0y");
    EXPECT_FALSE(store->flush()) << "a write the browser refused is no success";
    EXPECT_NE(store->lastError().find("is full"), std::string::npos) << store->lastError();
    EXPECT_NE(store->lastError().find("this browser's storage for the test"), std::string::npos);
    EXPECT_EQ(store->unsavedWrites(), 2u);
    EXPECT_EQ(store->getInt("coins"), 22) << "the game plays on with what it wrote";
    EXPECT_EQ(*storage.text, before) << "the browser keeps the last whole store";
    EXPECT_TRUE(logged("kept in memory"));
    // The player is told where, in the browser's words.
    wl::test::RecordingDialogs dialogs;
    SaveProblems problems(dialogs, [] {});
    problems.watchWrites(store->lastError());
    ASSERT_NE(dialogs.top(), nullptr);
    EXPECT_NE(dialogs.top()->message.find("cannot write to this browser's storage for the test (the storage this browser "
                                          "gives the site is full)"),
              std::string::npos)
        << dialogs.top()->message;

    // Tried again by the frame loop once the interval passed, and saved once writing works.
    store->retryUnsaved(0.0);
    EXPECT_FALSE(store->lastError().empty());
    storage.full = false;
    store->retryUnsaved(0.0);
    EXPECT_EQ(store->lastError(), "");
    EXPECT_EQ(store->unsavedWrites(), 0u);
    EXPECT_EQ(open(storage)->getInt("coins"), 22);
    EXPECT_EQ(open(storage)->getText("level"), "MS0y");
}

TEST_F(BrowserStore, AStoreThatCannotBeReadIsKeptAsideAndAFreshOneStarts) {
    const char* const bad[] = {
        "not json at all",
        "[1,2]",
        R"({"entries":{}})",
        R"({"format":2,"entries":{}})",
        R"({"format":1})",
        R"({"format":1,"entries":{"a":{"i":"7"}}})",
        R"({"format":1,"entries":{"a":{"i":1,"t":"x"}}})",
        R"({"format":1,"entries":{"a":{"i":2147483648}}})",
        R"({"format":1,"entries":{"a":{"b":"@@@="}}})",
        R"({"format":1,"entries":{"a":{"x":"?"}}})",
    };
    for (const std::string text : bad) {
        SCOPED_TRACE(text);
        storage = BrowserStorage{};
        storage.text = text;
        clearRecentLogLines();
        auto store = open(storage);
        EXPECT_TRUE(store->keys().empty());
        ASSERT_EQ(storage.aside.size(), 1u);
        EXPECT_EQ(storage.aside.begin()->second, text);
        EXPECT_EQ(store->keptAsideAs(), storage.aside.begin()->first);
        EXPECT_TRUE(logged("could not be read"));
        store->setInt("coins", 5);
        EXPECT_TRUE(store->flush());
        EXPECT_EQ(open(storage)->getInt("coins"), 5);
    }
}

TEST_F(BrowserStore, WithoutStorageTheGamePlaysInMemoryAndSaysSoOnce) {
    storage.unavailable = true;
    auto store = open(storage);
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(store->openProblem(), "storage is turned off");
    store->setInt("coins", 3);
    EXPECT_EQ(store->getInt("coins"), 3);
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flushAtClose());
    // The start-up dialog told the player; a failing write would tell it again every time.
    EXPECT_EQ(store->lastError(), "");
    EXPECT_FALSE(storage.text);
}

namespace {

class BrowserRemote : public wl::test::PlatformTest {
protected:
    struct Report {
        int calls = 0;
        RemoteConfigResponse response;
    };
    Report fetch(const std::string& source) {
        BrowserRemoteConfig rc(source, &http, std::make_unique<MemorySlot>(cache));
        Report rep;
        rc.fetch([&](const RemoteConfigResponse& r) {
            ++rep.calls;
            rep.response = r;
        });
        EXPECT_EQ(rep.calls, 0) << "the report comes later, never inside fetch()";
        http.deliverAll();
        queue.runPending();
        return rep;
    }
    wl::test::ScriptedHttp http;
    BrowserStorage cache;
};

} // namespace

TEST_F(BrowserRemote, AFreshAnswerIsKeptAndStandsInWhenTheNextFails) {
    const std::string url = "http://127.0.0.1:9/settings.json";
    const std::string settings = R"({"adLevel":5,"useLocalTime":true})";
    http.script(url, wl::test::ScriptedHttp::answer(200, settings));
    Report fresh = fetch(url);
    EXPECT_EQ(fresh.calls, 1);
    EXPECT_EQ(fresh.response.origin, RemoteConfigResponse::Remote);
    EXPECT_EQ(fresh.response.json, settings);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0].timeoutSeconds, BrowserRemoteConfig::kHttpTimeoutSeconds);

    // Later pages: a failed request, an error status and an answer that is no object use the cache.
    for (const HttpResponse& r : {wl::test::ScriptedHttp::noConnection(), wl::test::ScriptedHttp::answer(503, "{}"),
                                  wl::test::ScriptedHttp::answer(200, "[1]")}) {
        http.script(url, r);
        Report later = fetch(url);
        EXPECT_EQ(later.calls, 1);
        EXPECT_EQ(later.response.origin, RemoteConfigResponse::Cached);
        EXPECT_EQ(later.response.json, settings);
    }
}

TEST_F(BrowserRemote, NoSourceOrAFileGivesTheDefaultsWithoutARequest) {
    for (const std::string source : {"", "/etc/passwd", "file:///tmp/settings.json"}) {
        SCOPED_TRACE(source);
        Report r = fetch(source);
        EXPECT_EQ(r.calls, 1);
        EXPECT_EQ(r.response.origin, RemoteConfigResponse::Default);
        EXPECT_EQ(r.response.json, "");
    }
    EXPECT_TRUE(http.requests().empty());
}
