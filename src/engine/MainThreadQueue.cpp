#include "engine/MainThreadQueue.hpp"

namespace wl {

void MainThreadQueue::post(std::function<void()> work) {
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(work));
        wake = wakeUp_;
    }
    if (wake) wake();
}

void MainThreadQueue::setWakeUp(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    wakeUp_ = std::move(fn);
}

int MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& work : batch)
        if (work) work();
    return int(batch.size());
}

bool MainThreadQueue::empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return pending_.empty();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    pending_.clear();
}

} // namespace wl
