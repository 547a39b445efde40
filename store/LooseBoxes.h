#pragma once
// Boxes the player has let go of anywhere but the delivery spot (the boxes waiting there are the spot's).
// While such a box lies loose and still holds units it is saved under "LooseBoxes" with its product ID, its
// units left and its pose; a box picked up again, emptied or binned leaves the list (a carried box is not
// saved). The list is written when it changes: a box let go of, a box come to rest somewhere new, a unit
// gone from a loose box, a box picked up, emptied or destroyed. Never on a frame where nothing changed.
//
// At the first frame the saved boxes are set down again at their poses: copies of their templates holding
// the units they had left. Records of unknown IDs or impossible counts are skipped with one error line.

#include <string>
#include <vector>

#include "interaction/Collectable.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "store/LooseBoxInfo.h"

class LooseBoxes : public rt::Component {
    COMPONENT_TYPE(LooseBoxes)

    static constexpr const char* kSaveKey = "LooseBoxes";
    // Slower than this (m/s), a box has come to rest.
    static constexpr float kRestSpeed = 0.05f;
    // A box at rest this far (m) or this much turned (degrees) from its saved pose is saved again.
    static constexpr float kMovedMetres = 0.01f;
    static constexpr float kMovedDegrees = 1.0f;

    // Listens for boxes let go of.
    void OnActivated() override;
    // Sets the saved boxes down.
    void OnFirstFrame() override;
    // Writes the list when it has changed.
    void OnFrame() override;

    // A box let go of joins the list, when it holds units.
    void Track(Collectable& box);
    // The records as last written.
    std::vector<LooseBoxInfo> Records() const;

private:
    struct Loose {
        rt::Ref<Collectable> box;
        LooseBoxInfo saved;
    };

    static bool StillLoose(const rt::Ref<Collectable>& box);
    // Takes a changed count, or the new pose of a box come to rest elsewhere; true when it took either.
    static bool Refresh(Loose& entry);
    void Save() const;
    void LoadData();
    // A copy of the template at the record's pose with its count of units; false when the record is bad.
    bool SetDown(const LooseBoxInfo& record, std::string& problem);

    std::vector<Loose> loose_;
};
