#pragma once
// A map of the area around `target`, on a widget of a canvas (a UiRect with an Image behind it, in a
// corner of the screen). The map is north-up: world -Z points to the top and +X to the right whatever the
// target's heading, so the player reads directions as on a paper map. `worldRadius` metres reach from the
// centre of the map to its left, right, top and bottom edges.
//
// Every live MinimapMarker in the world is shown as a child widget of the map, at its object's place
// relative to the target; markers farther than `worldRadius` sit on the rim of the circle of that radius
// (their centre on it), still pointing the way. The target is shown by a marker of its own in the centre
// (its own MinimapMarker, if it has one, is not drawn twice). Without a target nothing but the map shows.
//
// The widgets are placed once a frame in the navigation-and-animation stage, the last one before
// rendering, so they show where objects are after the frame's logic, physics and tweens. A marker whose
// object is destroyed or leaves the active tree loses its widget in the same frame.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/MinimapMarker.h"

namespace rt {

class Image;
class UiRect;

class Minimap : public Component {
    COMPONENT_TYPE(Minimap)

    Ref<SceneObject> target;
    float worldRadius = 40.0f;
    Vec4 targetColor{0.2f, 0.6f, 1.0f, 1.0f};
    float targetSize = 26.0f;
    std::string targetPicture;
    // The picture of markers that name none of their own; empty draws them as plain squares.
    std::string markerPicture;
    // The world corners (x, z) of the map's plan picture; a plan of no size is left whole.
    Vec2 planMin{0.0f};
    Vec2 planMax{0.0f};
    // The item the player is sent to, whose marker RemoveItem takes away.
    Ref<SceneObject> currentItem;

    // Marks `object` with a marker of this colour and size (reference pixels), or gives its marker them.
    static MinimapMarker& AddMarker(SceneObject& object, const Vec4& color,
                                    float size = MinimapMarker::kDefaultSize);
    // Removes the object's marker; its widget is gone before the next drawing. Nothing when it has none.
    static void RemoveMarker(SceneObject& object);
    // Makes `item` the current item with a marker of this colour; the previous item loses its marker.
    void SetItem(SceneObject& item, const Vec4& color);
    // Removes the current item's marker and forgets the item.
    void RemoveItem();

    // Places the marker widgets for the objects' current places (called every frame; see above).
    void PlaceMarkers();
    // The widget that shows the marker of `marked`, or null when it has none on this map.
    SceneObject* MarkerWidget(const SceneObject& marked) const;
    // The widget in the centre that shows the target, or null before the first placement.
    SceneObject* TargetWidget() const;

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("target", target);
        fields("worldRadius", worldRadius);
        fields("targetColor", targetColor);
        fields("targetSize", targetSize);
        fields("targetPicture", targetPicture);
        fields("markerPicture", markerPicture);
        fields("planMin", planMin);
        fields("planMax", planMax);
        fields("currentItem", currentItem);
    }

private:
    struct Widget {
        Ref<UiRect> rect;
        Ref<Image> image;
    };
    struct Entry {
        Ref<MinimapMarker> marker;
        Widget widget;
    };

    void MatchLiveMarkers();
    // Updates one marker's widget; false when the marker is gone and the entry should go.
    bool PlaceEntry(Entry& entry, const SceneObject* centre);
    void PlaceTarget(const SceneObject* centre);
    // Moves the plan's window of the map's Image to the area around the centre.
    void ScrollPlan(const SceneObject& centre);
    Widget MakeWidget(const std::string& name);
    static bool Valid(const Widget& widget);
    void DropWidget(Widget& widget);
    void DropAllWidgets();
    // The anchor point on the map, as fractions of its rectangle, of a world offset from the centre.
    Vec2 MapPoint(const Vec3& offset) const;

    std::vector<Entry> entries_;
    Widget targetWidget_;
    std::uint64_t seenRevision_ = 0;
};

}  // namespace rt
