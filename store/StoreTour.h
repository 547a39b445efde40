#pragma once
// The cut scene after the store is bought: its camera circles the store, looking at it, through `sweep`
// degrees over `seconds` of game time (so it follows the dealer's slow motion), and the objects listed in
// `hidden` (the player and the gameplay interface) are off while it plays. At the end they come back and
// the tour turns itself off.

#include <vector>

#include "runtime/core/Camera.h"
#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class StoreTour : public rt::Component {
    COMPONENT_TYPE(StoreTour)

    rt::Ref<rt::Camera> camera;
    // The point looked at and circled, and the camera's distance from it across and its height above it.
    rt::Vec3 centre{0.0f};
    float radius = 14.0f;
    float height = 5.0f;
    // Where the circle starts (degrees about +Y, 0 in front of +Z) and how far it turns.
    float startAngle = -50.0f;
    float sweep = 100.0f;
    float seconds = 5.0f;
    std::vector<rt::Ref<rt::SceneObject>> hidden;

    void ListFields(rt::FieldList& fields) const override {
        fields("camera", camera);
        fields("centre", centre);
        fields("radius", radius);
        fields("height", height);
        fields("startAngle", startAngle);
        fields("sweep", sweep);
        fields("seconds", seconds);
        fields("hidden", hidden);
        fields("elapsed", elapsed_);
    }

    void OnActivated() override;
    void OnFrame() override;

private:
    void PlaceCamera();
    void ShowHidden(bool shown);

    float elapsed_ = 0.0f;
};
