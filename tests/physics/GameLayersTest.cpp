/*
 * Checks that registering the game's layers, even twice, gives ten names fixed to the indices 0 to
 * 9 and leaves the next index unnamed.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "physics/GameLayers.h"
#include "runtime/core/Layers.h"
#include "runtime/core/Log.h"

namespace {

// Saved data and layer masks hold these indices.
TEST(GameLayersTest, NamesTheLayersAtTheirFixedIndices) {
    // Emptied first, so that the log holds only what the two registrations write.
    rt::Log::Clear();
    GameLayers::Register();
    GameLayers::Register();
    EXPECT_FALSE(rt::Log::Contains("")) << "registering again is no error";
    const std::pair<std::string_view, int> expected[] = {
        {"Default", 0}, {"Interactable", 1}, {"PickedObject", 2}, {"Player", 3},  {"Customer", 4},
        {"Ground", 5},  {"Vehicle", 6},      {"UI", 7},           {"Trigger", 8}, {"Garbage", 9},
    };
    // Looks up both ways, since name to index and index to name must agree.
    for (const auto& [name, layer] : expected) {
        EXPECT_EQ(rt::Layers::NameToLayer(name), layer) << name;
        EXPECT_EQ(rt::Layers::LayerName(layer), name);
    }
    EXPECT_EQ(rt::Layers::LayerName(10), "") << "the rest stay unnamed";
}

}  // namespace
