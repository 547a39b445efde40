/*
 * Keeps a list that pairs each loose box with the record last taken of it, and writes the whole
 * list when a record or the membership changes. Boxes join through Track when let go of, or
 * through SetDown when loaded. Each frame first drops the boxes that are no longer loose, then
 * refreshes the others. Saves use the kept records rather than live poses, so a box in motion is
 * stored where it last rested or was let go of.
 */
#include "store/LooseBoxes.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/Math.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/PhysicsBody.h"
#include "saved/SavedValueCheck.h"
#include "saved/Serialization.h"
#include "store/Items.h"
#include "store/StoreManger.h"

namespace {

// How many skipped records an error line names.
constexpr std::size_t kListedProblems = 5;

int UnitCount(const Collectable& box) {
    return static_cast<int>(box.insideObjects.size());
}

LooseBoxInfo RecordOf(const Collectable& box) {
    const rt::Vec3 position = box.object().position();
    return {
        box.itemInfo.ID, UnitCount(box), {position.x, position.y, position.z}, box.object().eulerAngles().y};
}

// Needs three coordinates: RecordOf always supplies them, and SetDown checks a loaded record
// before calling this.
rt::Vec3 PositionOf(const LooseBoxInfo& record) {
    return {record.position[0], record.position[1], record.position[2]};
}

bool AtRest(const Collectable& box) {
    const auto* body = box.object().Get<rt::PhysicsBody>();
    // A box without a body, or with a kinematic one, counts as at rest.
    return !body || body->isKinematic || glm::length(body->velocity()) < LooseBoxes::kRestSpeed;
}

bool Moved(const Collectable& box, const LooseBoxInfo& saved) {
    const LooseBoxInfo now = RecordOf(box);
    // Takes the shorter way round the circle: 359.5 against 0.3 differs by 0.8 degrees, not 359.2,
    // and so does not count as turned.
    const float turned = std::abs(std::remainder(now.yaw - saved.yaw, 360.0f));
    return glm::distance(PositionOf(now), PositionOf(saved)) > LooseBoxes::kMovedMetres ||
           turned > LooseBoxes::kMovedDegrees;
}

}  // namespace

void LooseBoxes::OnActivated() {
    Listen(Collectable::thrown, [this](Collectable& box) { Track(box); });
}

void LooseBoxes::OnFirstFrame() {
    LoadData();
}

void LooseBoxes::OnFrame() {
    // Has to run before the refresh, which dereferences each box: StillLoose also drops entries
    // whose reference is null.
    bool changed = std::erase_if(loose_, [](const Loose& entry) { return !StillLoose(entry.box); }) > 0;
    // Refresh stands on the left of the "or" so that it runs for every entry, even after one has
    // changed.
    for (Loose& entry : loose_) changed = Refresh(entry) || changed;
    if (changed) Save();
}

void LooseBoxes::Track(Collectable& box) {
    const bool known = std::ranges::any_of(loose_, [&box](const Loose& entry) { return entry.box == &box; });
    if (known || !StillLoose(box)) return;
    loose_.push_back({box, RecordOf(box)});
    Save();
}

std::vector<LooseBoxInfo> LooseBoxes::Records() const {
    std::vector<LooseBoxInfo> records;
    records.reserve(loose_.size());
    for (const Loose& entry : loose_) records.push_back(entry.saved);
    return records;
}

bool LooseBoxes::StillLoose(const rt::Ref<Collectable>& box) {
    return box && !box->isPickedUp && !box->object().parent() && box->object().activeSelf() &&
           !box->ISEmpty();
}

bool LooseBoxes::Refresh(Loose& entry) {
    const Collectable& box = *entry.box;
    if (AtRest(box) && Moved(box, entry.saved)) {
        entry.saved = RecordOf(box);
        return true;
    }
    // A box still on its way keeps its last saved pose.
    if (UnitCount(box) == entry.saved.count) return false;
    // Only the count is taken here, so a unit gone from a moving box is saved without a mid-flight
    // pose.
    entry.saved.count = UnitCount(box);
    return true;
}

void LooseBoxes::Save() const {
    Serialization<LooseBoxInfo>(Records()).SaveTo(kSaveKey);
}

void LooseBoxes::LoadData() {
    // Without a registry no ID can be told from an unknown one.
    if (!Items::storeManger) return;
    const auto saved = Serialization<LooseBoxInfo>::LoadFrom(kSaveKey);
    if (!saved) return;
    std::vector<std::string> problems;
    for (const LooseBoxInfo& record : *saved) {
        std::string problem;
        // A skipped record never enters loose_, so the next Save drops it from storage.
        if (!SetDown(record, problem)) problems.push_back(std::move(problem));
    }
    if (problems.empty()) return;
    std::string listed;
    for (std::size_t i = 0; i < std::min(problems.size(), kListedProblems); ++i) {
        listed += (i ? "; " : "") + problems[i];
    }
    if (problems.size() > kListedProblems) listed += "; ...";
    SavedValueCheck::Report(kSaveKey, "lists boxes that cannot be set down (" + listed + "); skipped " +
                                          std::to_string(problems.size()));
}

bool LooseBoxes::SetDown(const LooseBoxInfo& record, std::string& problem) {
    const std::string what = "ID " + std::to_string(record.ID);
    const Collectable* boxTemplate = Items::GetCollectable(record.ID);
    if (!boxTemplate) {
        problem = what + ": no box template";
        return false;
    }
    const int full = UnitCount(*boxTemplate);
    // Units are only ever removed from the copy, so a record cannot ask for more than the template
    // holds. This and the other checks come before the copy is made, so a bad record leaves
    // nothing in the scene.
    if (record.count < 1 || record.count > full) {
        problem = what + ": count " + std::to_string(record.count) + " is not 1 to " + std::to_string(full);
        return false;
    }
    if (record.position.size() != 3) {
        problem = what + ": the position is not three numbers";
        return false;
    }
    rt::SceneObject& copy = object().runtime().Copy(boxTemplate->object(), nullptr, PositionOf(record),
                                                    rt::EulerToQuat({0.0f, record.yaw, 0.0f}));
    // StillLoose requires an active object; an inactive copy would be dropped from the list on the
    // next check.
    copy.SetActive(true);
    auto* box = copy.Get<Collectable>();
    // The units a shelf would have taken first (the last packed) are the ones gone.
    while (UnitCount(*box) > record.count) {
        if (rt::SceneObject* unit = box->insideObjects.back().get()) object().runtime().Destroy(*unit);
        // This is what ends the loop, and it also removes null entries: with 6 units packed and 4
        // recorded, the last two go.
        box->insideObjects.pop_back();
    }
    // The loaded record is kept as it is, so setting a box down causes no save unless it then
    // settles elsewhere.
    loose_.push_back({*box, record});
    return true;
}
