#include "runtime/ui/Minimap.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/UiRect.h"

namespace rt {
namespace {

// Calls the live minimaps of one runtime in the last stage before rendering.
class MinimapPlacement : public Service {
public:
    static MinimapPlacement& Of(Runtime& runtime) {
        if (auto* placement = runtime.GetService<MinimapPlacement>()) return *placement;
        return runtime.AddService<MinimapPlacement>();
    }

    void OnNavigationAndAnimation(float) override {
        // By index: placing creates widgets, and nothing it does may assume the list stays put.
        for (std::size_t i = 0; i < maps.size(); ++i) {
            if (Minimap* map = maps[i].get()) map->PlaceMarkers();
        }
    }

    std::vector<Ref<Minimap>> maps;
};

}  // namespace

MinimapMarker& Minimap::AddMarker(SceneObject& object, const Vec4& color, float size) {
    MinimapMarker* marker = object.Get<MinimapMarker>();
    if (!marker) marker = &object.Add<MinimapMarker>();
    marker->color = color;
    marker->size = size;
    marker->shown = true;
    return *marker;
}

void Minimap::RemoveMarker(SceneObject& object) {
    // Its Ref reads empty at once, so every map drops the widget at its next placement.
    if (MinimapMarker* marker = object.Get<MinimapMarker>()) object.runtime().Destroy(*marker);
}

void Minimap::SetItem(SceneObject& item, const Vec4& color) {
    if (currentItem.get() != &item) RemoveItem();
    AddMarker(item, color);
    currentItem = item;
}

void Minimap::RemoveItem() {
    if (SceneObject* item = currentItem.get()) RemoveMarker(*item);
    currentItem.Reset();
}

void Minimap::OnActivated() {
    MinimapPlacement::Of(object().runtime()).maps.emplace_back(*this);
    seenRevision_ = 0;
}

void Minimap::OnDeactivated() {
    if (auto* placement = object().runtime().GetService<MinimapPlacement>()) {
        std::erase_if(placement->maps, [this](const Ref<Minimap>& map) { return !map || map == this; });
    }
    // Widgets would stand still while the map is off; they are made afresh when it is back.
    DropAllWidgets();
}

void Minimap::PlaceMarkers() {
    if (!IsLive()) return;
    MatchLiveMarkers();
    const SceneObject* centre = target.get();
    if (centre && !centre->activeInTree()) centre = nullptr;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!PlaceEntry(entries_[i], centre)) continue;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    PlaceTarget(centre);
    if (centre) ScrollPlan(*centre);
}

void Minimap::MatchLiveMarkers() {
    Runtime& runtime = object().runtime();
    const std::uint64_t revision = MinimapMarker::LiveRevision(runtime);
    if (revision == seenRevision_) return;
    seenRevision_ = revision;
    // The live list only ever loses entries and gains new ones at its end, and the entries follow its
    // order, so one forward pass pairs them up.
    std::vector<Entry> matched;
    std::size_t old = 0;
    for (const Ref<MinimapMarker>& live : MinimapMarker::Live(runtime)) {
        MinimapMarker* marker = live.get();
        if (!marker) continue;
        std::size_t at = old;
        while (at < entries_.size() && entries_[at].marker.get() != marker) ++at;
        if (at == entries_.size()) {
            matched.push_back({live, MakeWidget("Marker " + marker->object().name())});
            continue;
        }
        for (; old < at; ++old) DropWidget(entries_[old].widget);
        matched.push_back(std::move(entries_[old++]));
    }
    for (; old < entries_.size(); ++old) DropWidget(entries_[old].widget);
    entries_ = std::move(matched);
}

bool Minimap::PlaceEntry(Entry& entry, const SceneObject* centre) {
    const MinimapMarker* marker = entry.marker.get();
    if (!marker) {
        DropWidget(entry.widget);
        return false;
    }
    if (!Valid(entry.widget)) {
        DropWidget(entry.widget);
        entry.widget = MakeWidget("Marker " + marker->object().name());
    }
    const bool visible = centre && marker->shown && &marker->object() != centre;
    SceneObject& widget = entry.widget.rect->object();
    widget.SetActive(visible);
    if (!visible) return true;
    UiRect& rect = *entry.widget.rect;
    rect.anchorMin = rect.anchorMax = MapPoint(marker->object().position() - centre->position());
    rect.size = Vec2(marker->size);
    Image& image = *entry.widget.image;
    image.color = marker->color;
    image.picture = marker->picture.empty() ? markerPicture : marker->picture;
    return true;
}

void Minimap::PlaceTarget(const SceneObject* centre) {
    if (!Valid(targetWidget_)) {
        DropWidget(targetWidget_);
        targetWidget_ = MakeWidget("Target Marker");
    }
    targetWidget_.rect->object().SetActive(centre != nullptr);
    targetWidget_.rect->size = Vec2(targetSize);
    targetWidget_.image->color = targetColor;
    targetWidget_.image->picture = targetPicture;
    if (!centre) return;
    // North-up with y down the screen: facing -Z is no turn, facing +X a quarter turn clockwise.
    const Vec3 facing = centre->forward();
    targetWidget_.image->rotation = std::atan2(facing.x, -facing.z);
}

void Minimap::ScrollPlan(const SceneObject& centre) {
    Image* plan = object().Get<Image>();
    const Vec2 planSize = planMax - planMin;
    if (!plan || planSize.x <= 0.0f || planSize.y <= 0.0f) return;
    const Vec2 at = (Vec2(centre.position().x, centre.position().z) - planMin) / planSize;
    const Vec2 reach = Vec2(std::max(worldRadius, 1e-3f)) / planSize;
    plan->viewMin = at - reach;
    plan->viewMax = at + reach;
}

Minimap::Widget Minimap::MakeWidget(const std::string& name) {
    SceneObject& widget = object().runtime().CreateObject(name, &object());
    UiRect& rect = widget.Add<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = Vec2(0.5f);
    Image& image = widget.Add<Image>();
    // Markers never take presses meant for the map or the widgets around it.
    image.raycastTarget = false;
    return {rect, image};
}

bool Minimap::Valid(const Widget& widget) {
    return widget.rect && widget.image && &widget.rect->object() == &widget.image->object();
}

void Minimap::DropWidget(Widget& widget) {
    if (UiRect* rect = widget.rect.get()) object().runtime().Destroy(rect->object());
    if (Image* image = widget.image.get()) object().runtime().Destroy(image->object());
    widget = {};
}

void Minimap::DropAllWidgets() {
    for (Entry& entry : entries_) DropWidget(entry.widget);
    entries_.clear();
    DropWidget(targetWidget_);
}

Vec2 Minimap::MapPoint(const Vec3& offset) const {
    const float radius = std::max(worldRadius, 1e-3f);
    Vec2 point(offset.x / radius, offset.z / radius);
    // Farther than the radius: on the rim, in the object's direction.
    const float distance = glm::length(point);
    if (distance > 1.0f) point /= distance;
    // Screen y runs down, like world +Z (south).
    return Vec2(0.5f) + 0.5f * point;
}

SceneObject* Minimap::MarkerWidget(const SceneObject& marked) const {
    for (const Entry& entry : entries_) {
        const MinimapMarker* marker = entry.marker.get();
        if (marker && &marker->object() == &marked && entry.widget.rect) return &entry.widget.rect->object();
    }
    return nullptr;
}

SceneObject* Minimap::TargetWidget() const {
    return targetWidget_.rect ? &targetWidget_.rect->object() : nullptr;
}

}  // namespace rt
