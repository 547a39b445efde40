/*
 * Exercises the table that ties layer names to numbers and to bits in a mask. One test registers
 * layers and reads them back by name, by number and as a mask; the other feeds in registrations
 * that must be refused and checks the logged reason. Both go through static calls with no fixture,
 * so they register the same name under the same number and can run in either order.
 */
#include <gtest/gtest.h>

#include "runtime/core/Layers.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

TEST(LayersTest, RegisteredLayersAreFoundByNameAndInMasks) {
    ASSERT_TRUE(Layers::Register("Solid", 5));
    ASSERT_TRUE(Layers::Register("Ghost", 31));
    EXPECT_TRUE(Layers::Register("Solid", 5)) << "naming a layer again as it is named";

    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Solid"), 5);
    EXPECT_EQ(Layers::LayerName(31), "Ghost");
    // Each known name sets the bit of its number, here bits 5 and 31; the unknown name adds no
    // bit, though its lookup gives -1.
    EXPECT_EQ(Layers::Mask({"Solid", "Ghost", "NoSuchLayer"}), (1u << 5) | (1u << 31));
    EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    EXPECT_EQ(Layers::LayerName(12), "");
    EXPECT_EQ(Layers::LayerName(40), "");
}

TEST(LayersTest, RefusesTakenNamesTakenLayersAndLayersOutOfRange) {
    ASSERT_TRUE(Layers::Register("Solid", 5));
    struct Case {
        const char* name;
        int layer;
        const char* error;
    } cases[] = {
        {"Solid", 6, "layer \"Solid\" (6) is not registered: the name is layer 5"},
        {"Default", 6, "layer \"Default\" (6) is not registered: the name is layer 0"},
        {"Water", 5, "layer \"Water\" (5) is not registered: layer 5 is \"Solid\""},
        {"Water", 0, "layer \"Water\" (0) is not registered: layer 0 is \"Default\""},
        {"Water", 32, "layer \"Water\" (32) is not registered: layers run from 0 to 31"},
        {"Water", -1, "layer \"Water\" (-1) is not registered: layers run from 0 to 31"},
        {"", 6, "layer \"\" (6) is not registered: a layer needs a name"},
    };
    // These refusals are expected, so their error lines are kept off stderr; Log::Contains still
    // finds them.
    Log::SetEchoToStderr(false);
    for (const Case& c : cases) {
        // Cleared for each case, so that a line from an earlier refusal cannot satisfy this one.
        Log::Clear();
        EXPECT_FALSE(Layers::Register(c.name, c.layer)) << c.error;
        EXPECT_TRUE(Log::Contains(c.error)) << c.error;
    }
    Log::SetEchoToStderr(true);
    EXPECT_EQ(Layers::NameToLayer("Solid"), 5) << "a refusal changes nothing";
    EXPECT_EQ(Layers::NameToLayer("Water"), -1);
    EXPECT_EQ(Layers::LayerName(0), "Default");
    EXPECT_EQ(Layers::LayerName(6), "");
}

}  // namespace
}  // namespace rt
