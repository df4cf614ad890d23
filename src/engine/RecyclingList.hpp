#pragma once
// A scrolling vertical list of many rows drawn with a few row objects: only the rows in view (and
// one more above and below) exist; as the list scrolls, a row object that leaves the window is
// moved to the row coming in and bound to it again. Rows are built from a template and bound by
// whoever fills the list:
//
//   list->onUpdateItem = [this](Node* row, int index) { ... fill row `index` ... };
//   list->setItemCount(quests.size());
//
// Layout: {"class": "RecyclingList", "params": {"content": "rows", "cell": "questCell",
// "rowHeight": 112}}, on a node whose size is the window; "content" is an empty child at the
// window's top-left that holds the rows. Scrolls by drag, wheel and keyboard as ScrollView does.
// A row object is named by the row it shows: "scrollViewRow1" for the first row of the list
// "scrollView" (while that row is in view); objects showing no row are "scrollViewSpare<n>".
#include <functional>
#include <string>
#include <vector>

#include "engine/ScrollView.hpp"

namespace wl {

class RecyclingList : public ScrollView {
public:
    RecyclingList();
    std::string className() const override { return "RecyclingList"; }
    void start() override;
    void update(float dt) override;

    // How many rows the list has; rebinds every row in view (0 empties the list).
    void setItemCount(int count);
    int itemCount() const { return count_; }
    // Binds the rows in view again (the data behind them changed).
    void refresh();
    // The row object showing row `index`, when it is in view; nullptr otherwise.
    Node* cellFor(int index) const;
    // The row objects that exist, in view or waiting.
    const std::vector<NodeRef>& cells() const { return cells_; }
    float rowHeight() const { return rowHeight_; }

    std::function<void(Node* cell, int index)> onUpdateItem;

private:
    void readParams();
    void layoutRows(bool rebindAll);
    std::vector<NodeRef> cells_;
    std::vector<int> boundTo_;   // the row each object shows, -1 for none
    int count_ = 0;
    float rowHeight_ = 100;
    std::string cellTemplate_;
};

} // namespace wl
