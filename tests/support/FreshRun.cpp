// Every test of the game starts a new run: the flags and counts the game shares are back at their start,
// whatever the test before left in them.

#include <gtest/gtest.h>

#include "state/SharedState.h"

namespace {

class FreshRun : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetSharedState(); }
};

const bool registered = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRun);
    return true;
}();

}  // namespace
