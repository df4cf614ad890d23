// The recycling list: a few row objects, each bound to a row in view, handed on as the list
// scrolls, and the list following its item count.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/Engine.hpp"
#include "engine/RecyclingList.hpp"

using namespace wl;

namespace {

struct RecyclingListTest : ::testing::Test {
    Scene scene{"Board"};
    RecyclingList* list = nullptr;
    std::map<Node*, int> shows;   // what each row object was last bound to
    int binds = 0;

    void SetUp() override {
        engine().reset();
        Node* window = scene.root()->createChild("list");
        window->setPosition({360, 640});
        window->setSize({500, 300});
        Node* rows = window->createChild("rows");
        rows->setPivot({0, 0});
        list = window->addBehaviour<RecyclingList>();
        // Any template serves as a row; the game's quest row is one.
        list->setParams({{"content", "rows"}, {"cell", "QuestCell"}, {"rowHeight", 100}});
        list->onUpdateItem = [this](Node* row, int index) {
            shows[row] = index;
            ++binds;
        };
        scene.update(1.0f / 60);
    }
    void TearDown() override { engine().reset(); }

    // The rows whose objects are shown, checked against the names and the bindings.
    std::set<int> shownRows() {
        std::set<int> rows;
        for (const NodeRef& c : list->cells()) {
            if (!c->activeSelf()) continue;
            int r = shows.at(c.get());
            EXPECT_EQ(c->name(), "listRow" + std::to_string(r + 1));
            EXPECT_EQ(list->cellFor(r), c.get());
            EXPECT_FLOAT_EQ(c->position().y, r * 100 + 50);
            EXPECT_TRUE(rows.insert(r).second) << "row " << r << " shown twice";
        }
        return rows;
    }
};

TEST_F(RecyclingListTest, AFewObjectsShowTheRowsInViewAndMoveOnAsTheListScrolls) {
    list->setItemCount(50);
    EXPECT_EQ(list->cells().size(), 5u);   // three rows in view, one more at each end
    EXPECT_EQ(shownRows(), (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_FLOAT_EQ(list->maxOffset(), 50 * 100 - 300);

    // Half a row on: the objects in view keep their rows; nothing is bound again.
    binds = 0;
    list->scrollTo(150, false);
    scene.update(1.0f / 60);
    EXPECT_EQ(binds, 0);
    // Far on: only the rows that came in are bound, each to an object that left.
    list->scrollTo(1000, false);
    scene.update(1.0f / 60);
    EXPECT_EQ(shownRows(), (std::set<int>{9, 10, 11, 12, 13}));
    binds = 0;
    list->scrollTo(1100, false);
    scene.update(1.0f / 60);
    EXPECT_EQ(binds, 1);
    EXPECT_EQ(shownRows(), (std::set<int>{10, 11, 12, 13, 14}));
    EXPECT_EQ(list->cellFor(9), nullptr);

    // The end of the list.
    list->scrollTo(list->maxOffset(), false);
    scene.update(1.0f / 60);
    EXPECT_EQ(shownRows(), (std::set<int>{46, 47, 48, 49}));
}

TEST_F(RecyclingListTest, ANewCountRebindsAndAShorterListComesBackIntoView) {
    list->setItemCount(50);
    list->scrollTo(2000, false);
    scene.update(1.0f / 60);
    binds = 0;
    list->setItemCount(4);
    EXPECT_FLOAT_EQ(list->offset(), 100);   // the most a list of four rows can scroll
    EXPECT_EQ(shownRows(), (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(binds, 4);
    list->setItemCount(0);
    EXPECT_TRUE(shownRows().empty());
    EXPECT_FLOAT_EQ(list->offset(), 0);
    // A list shorter than its window does not scroll.
    list->setItemCount(2);
    EXPECT_FALSE(list->onWheel({360, 640}, -3));
    EXPECT_EQ(shownRows(), (std::set<int>{0, 1}));
}

} // namespace
