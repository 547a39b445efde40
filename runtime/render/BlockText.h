#pragma once
// Shows the string of the Text on its object in the world, in block letters (BlockFont) drawn by the
// object's MeshRenderer: centred on the object, facing its +Z. A Text outside any canvas is not drawn as
// interface, so the same Text a component writes to becomes a sign or a price tag in the world. The mesh is
// rebuilt only when the string changes.

#include <string>

#include "runtime/core/Component.h"

namespace rt {

class BlockText : public Component {
    COMPONENT_TYPE(BlockText)

    // Metres per font pixel.
    float pixel = 0.02f;

    void OnActivated() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void ListFields(FieldList& fields) const override { fields("pixel", pixel); }

private:
    void Refresh();

    std::string shown_;
    float shownPixel_ = 0.0f;
};

}  // namespace rt
