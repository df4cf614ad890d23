#include "PreferenceStore.hpp"

namespace wl {

bool PreferenceStore::flush() {
    if (depth_ > 0) return lastCommitOk_;
    lastCommitOk_ = commit();
    return lastCommitOk_;
}

PreferenceStore::Transaction::Transaction(PreferenceStore* store) : store_(store) {
    if (store_) ++store_->depth_;
}

PreferenceStore::Transaction::~Transaction() {
    if (!store_) return;
    if (--store_->depth_ == 0) store_->lastCommitOk_ = store_->commit();
}

} // namespace wl
