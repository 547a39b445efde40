/*
 * Tests how the render quality is picked from the machine's core count and renderer name, stored
 * under one settings key and read back on later starts. The fixture swaps in an in-memory settings
 * store, so each test starts with nothing stored.
 */
#include <gtest/gtest.h>

#include "runtime/core/Log.h"
#include "runtime/storage/SettingsStore.h"
#include "state/GraphicsQuality.h"

namespace rt::testing {
namespace {

class GraphicsQualityTest : public ::testing::Test {
protected:
    GraphicsQualityTest() {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Log::Clear();
        // One test causes an error entry on purpose; it stays out of the test output.
        Log::SetEchoToStderr(false);
    }
    ~GraphicsQualityTest() override {
        // Log and store are global, so what the constructor changed is undone for the tests that
        // follow.
        Log::SetEchoToStderr(true);
        SettingsStore::SetCurrent(nullptr);
    }
};

TEST_F(GraphicsQualityTest, TheMachinesQualityFollowsItsCoresUnlessItDrawsInSoftware) {
    // A software renderer gives Low even with 16 cores; otherwise 2 cores give Low, 4 and 6 Medium
    // and 8 High.
    const struct {
        unsigned cores;
        const char* glRenderer;
        RenderQuality quality;
    } cases[] = {
        {16, "llvmpipe (LLVM 15.0.6, 256 bits)", RenderQuality::Low},
        {16, "softpipe", RenderQuality::Low},
        {0, "Mali-G78", RenderQuality::Low},  // the count is unknown
        {2, "Mali-G78", RenderQuality::Low},
        {4, "Adreno (TM) 640", RenderQuality::Medium},
        {6, "Mesa Intel(R) UHD Graphics 620", RenderQuality::Medium},
        {8, "Adreno (TM) 740", RenderQuality::High},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GraphicsQuality::ForMachine(c.cores, c.glRenderer), c.quality)
            << c.cores << " " << c.glRenderer;
    }
}

TEST_F(GraphicsQualityTest, TheFirstStartChoosesAndStoresSoLaterStartsKeepTheChoice) {
    EXPECT_FALSE(GraphicsQuality::Stored());
    EXPECT_EQ(GraphicsQuality::Settle(8, "Adreno (TM) 740"), RenderQuality::High);
    EXPECT_EQ(SettingsStore::Current().GetString(GraphicsQuality::kKey, ""), "high");
    EXPECT_EQ(GraphicsQuality::Settle(2, "llvmpipe"), RenderQuality::High) << "not decided again";

    GraphicsQuality::Store(GraphicsQuality::Next(RenderQuality::High));
    EXPECT_EQ(GraphicsQuality::Stored(), RenderQuality::Low) << "the cycle wraps to low";
    EXPECT_EQ(GraphicsQuality::Settle(8, "Adreno (TM) 740"), RenderQuality::Low)
        << "the player's choice holds";
}

TEST_F(GraphicsQualityTest, AStoredValueTheGameCannotUseReadsAsMediumAndSaysSo) {
    SettingsStore::Current().SetString(GraphicsQuality::kKey, "ultra");
    EXPECT_EQ(GraphicsQuality::Stored(), RenderQuality::Medium);
    EXPECT_TRUE(Log::Contains("GraphicsQuality", LogLevel::Error));
    // An integer under a key that holds text is unusable as well. Eight cores would settle on
    // High, so Medium shows that the stored value still counts as a choice.
    SettingsStore::Current().SetInt(GraphicsQuality::kKey, 2);
    EXPECT_EQ(GraphicsQuality::Settle(8, "Adreno (TM) 740"), RenderQuality::Medium) << "kept, not re-decided";
}

}  // namespace
}  // namespace rt::testing
