#include "engine/RecyclingList.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Engine.hpp"
#include "engine/Log.hpp"

namespace wl {

RecyclingList::RecyclingList() {
    declareParam("content", ParamKind::NodeName, false);
    declareParam("axis", ParamKind::Text, false);
    declareParam("cell", ParamKind::Text);
    declareParam("rowHeight", ParamKind::Number);
}

void RecyclingList::start() {
    ScrollView::start();
    readParams();
}

void RecyclingList::readParams() {
    cellTemplate_ = param<std::string>("cell", "");
    rowHeight_ = std::max(1.0f, param<float>("rowHeight", rowHeight_));
}

void RecyclingList::setItemCount(int count) {
    // Filled before its first frame: the layout's values are needed now.
    if (cellTemplate_.empty()) readParams();
    count_ = std::max(0, count);
    Node* rows = content();
    if (!rows || !node()) return;
    rows->setSize({node()->size().x, count_ * rowHeight_});
    // A shorter list may leave the window past its end: back to where the rows still fill it.
    if (offset() > maxOffset()) scrollTo(maxOffset(), false);
    // Enough row objects for a window full, and one more for the row half in at each end.
    size_t wanted = size_t(std::min(count_, int(std::ceil(node()->size().y / rowHeight_)) + 2));
    while (cells_.size() < wanted) {
        Node* cell = engine().instantiate(cellTemplate_, rows, node()->name() + "Spare" + std::to_string(cells_.size() + 1));
        if (!cell) {
            logError("The list " + node()->name() + " has no row template " + cellTemplate_);
            break;
        }
        cells_.push_back(NodeRef(cell));
        boundTo_.push_back(-1);
    }
    layoutRows(true);
}

void RecyclingList::refresh() { layoutRows(true); }

Node* RecyclingList::cellFor(int index) const {
    for (size_t i = 0; i < cells_.size(); ++i)
        if (boundTo_[i] == index && cells_[i]) return cells_[i].get();
    return nullptr;
}

void RecyclingList::layoutRows(bool rebindAll) {
    if (!node()) return;
    int first = std::max(0, int(std::floor(offset() / rowHeight_)) - 1);
    int end = std::min(count_, first + int(cells_.size()));
    // An object keeps its row while that row is still wanted; the others are free.
    for (int& b : boundTo_)
        if (b >= 0 && (b < first || b >= end)) b = -1;
    for (int r = first; r < end; ++r) {
        auto it = std::find(boundTo_.begin(), boundTo_.end(), r);
        bool fresh = it == boundTo_.end();
        if (fresh) it = std::find(boundTo_.begin(), boundTo_.end(), -1);
        if (it == boundTo_.end()) break;
        *it = r;
        Node* cell = cells_[size_t(it - boundTo_.begin())].get();
        if (!cell) continue;
        cell->setPosition({node()->size().x / 2, r * rowHeight_ + rowHeight_ / 2});
        // Named by the row it shows ("scrollViewRow3" for the third), so the row is found by path.
        cell->setName(node()->name() + "Row" + std::to_string(r + 1));
        cell->show();
        if ((fresh || rebindAll) && onUpdateItem) onUpdateItem(cell, r);
    }
    for (size_t i = 0; i < cells_.size(); ++i)
        if (boundTo_[i] < 0)
            if (Node* c = cells_[i].get()) {
                c->setName(node()->name() + "Spare" + std::to_string(i + 1));
                c->hide();
            }
}

void RecyclingList::update(float dt) {
    ScrollView::update(dt);
    if (cells_.empty()) return;
    // Rows that scrolled out give their objects to the rows that scrolled in.
    int first = std::max(0, int(std::floor(offset() / rowHeight_)) - 1);
    int shownFirst = count_;
    for (int b : boundTo_)
        if (b >= 0) shownFirst = std::min(shownFirst, b);
    if (shownFirst != first && count_ > 0) layoutRows(false);
}

} // namespace wl
