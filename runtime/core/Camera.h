#pragma once
// A perspective camera looking along its object's forward axis (-Z). The live camera with the highest
// depth shows the world; screen points are pixels with the origin at the top left.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

namespace rt {

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, -1.0f};  // unit length
};

class Camera : public Component {
    COMPONENT_TYPE(Camera)

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000.0f;
    int depth = 0;

    // The camera that shows the world: the live one with the highest depth (the latest on a tie), or null.
    static Camera* Active();

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // The ray from the camera through a pixel of the screen.
    Ray ScreenPointToRay(const Vec2& pixel) const;
    // The pixel where a world point shows, and its distance in front of the camera (negative: behind).
    Vec3 WorldToScreenPoint(const Vec3& world) const;

    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(FieldList& fields) const override {
        fields("fieldOfView", fieldOfView);
        fields("nearPlane", nearPlane);
        fields("farPlane", farPlane);
        fields("depth", depth);
    }
};

}  // namespace rt
