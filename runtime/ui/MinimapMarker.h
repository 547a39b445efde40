#pragma once
// A mark that the minimap shows for the world object that carries it: a coloured square (or a picture) of
// `size` reference pixels at the object's place on the map. `shown` hides it without removing it.
//
// The markers that are live (object active in the tree, component enabled) are the ones the minimaps
// show; an inactive or destroyed object's marker leaves the map at once.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"

namespace rt {

class Runtime;

class MinimapMarker : public Component {
    COMPONENT_TYPE(MinimapMarker)

    static constexpr float kDefaultSize = 20.0f;

    Vec4 color{1.0f, 0.85f, 0.0f, 1.0f};
    float size = kDefaultSize;
    // A picture name; empty draws a plain square of the colour.
    std::string picture;
    bool shown = true;

    // The live markers of `runtime`, in the order they went live. Entries may read empty for markers
    // destroyed during this frame.
    static const std::vector<Ref<MinimapMarker>>& Live(Runtime& runtime);
    // Changes whenever the list of live markers does (never 0).
    static std::uint64_t LiveRevision(Runtime& runtime);

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("color", color);
        fields("size", size);
        fields("picture", picture);
        fields("shown", shown);
    }
};

}  // namespace rt
