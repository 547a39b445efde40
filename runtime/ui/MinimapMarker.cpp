/*
 * Keeps one list of live markers per runtime, in a service created on first use. Going live or
 * leaving edits the list and raises a revision, so a map compares one number instead of
 * rescanning.
 */
#include "runtime/ui/MinimapMarker.h"

#include <algorithm>

#include "runtime/core/Runtime.h"

namespace rt {
namespace {

// The live markers of one runtime.
class LiveMarkers : public Service {
public:
    static LiveMarkers& Of(Runtime& runtime) {
        if (auto* markers = runtime.GetService<LiveMarkers>()) return *markers;
        return runtime.AddService<LiveMarkers>();
    }

    void Add(MinimapMarker& marker) {
        markers.emplace_back(marker);
        ++revision;
    }
    void Remove(const MinimapMarker& marker) {
        // Entries that already read empty are swept out as well.
        std::erase_if(markers, [&](const Ref<MinimapMarker>& entry) { return !entry || entry == &marker; });
        ++revision;
    }

    std::vector<Ref<MinimapMarker>> markers;
    // Starts at 1 because a map sets its seen revision to 0 to force a rematch.
    std::uint64_t revision = 1;
};

}  // namespace

const std::vector<Ref<MinimapMarker>>& MinimapMarker::Live(Runtime& runtime) {
    return LiveMarkers::Of(runtime).markers;
}

std::uint64_t MinimapMarker::LiveRevision(Runtime& runtime) {
    return LiveMarkers::Of(runtime).revision;
}

void MinimapMarker::OnActivated() {
    LiveMarkers::Of(object().runtime()).Add(*this);
}

void MinimapMarker::OnDeactivated() {
    // Looks the service up without creating it, since leaving needs no new list.
    if (auto* markers = object().runtime().GetService<LiveMarkers>()) markers->Remove(*this);
}

}  // namespace rt
