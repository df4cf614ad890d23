#include "support/GameWiring.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "app/Composition.hpp"
#include "core/Directory.hpp"

namespace wl::test {

int RecordingAdvertising::count(const std::string& call) const {
    return int(std::count(calls.begin(), calls.end(), call));
}

int notBuiltYetCount(const std::string& command) {
    const auto& calls = notBuiltYetCalls();
    return int(std::count(calls.begin(), calls.end(), command));
}

namespace {

// Every test runs with the game put together as the app puts it together.
class WiredGame : public ::testing::Environment {
public:
    void SetUp() override { prepareGame(); }
};

const auto* const wiredGame = ::testing::AddGlobalTestEnvironment(new WiredGame);

} // namespace

} // namespace wl::test
