/*
 * Keeps a list of live cameras, picks the one that shows the world, and converts between screen
 * pixels and world space. Activation and deactivation maintain the list, which holds plain
 * pointers, so a camera has to leave it before it is destroyed.
 */
#include "runtime/core/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "runtime/core/SceneObject.h"
#include "runtime/core/Screen.h"

namespace rt {
namespace {

// Live cameras in the order they went live.
std::vector<Camera*>& LiveCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}

float Aspect() {
    return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
}

}  // namespace

Camera* Camera::Active() {
    Camera* best = nullptr;
    for (Camera* camera : LiveCameras()) {
        // With >=, a later camera wins a tie: depths 0, 1, 1 pick the third.
        if (!best || camera->depth >= best->depth) best = camera;
    }
    return best;
}

void Camera::OnActivated() {
    LiveCameras().push_back(this);
}

void Camera::OnDeactivated() {
    std::erase(LiveCameras(), this);
}

Mat4 Camera::ViewMatrix() const {
    return glm::inverse(object().worldMatrix());
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

Ray Camera::ScreenPointToRay(const Vec2& pixel) const {
    // Normalised device coordinates: x right, y up, from -1 to 1.
    const float x = 2.0f * pixel.x / static_cast<float>(Screen::Width()) - 1.0f;
    const float y = 1.0f - 2.0f * pixel.y / static_cast<float>(Screen::Height());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the plane one unit ahead. With a 60 degree field of view the top edge has y =
    // 0.577, which is 30 degrees up.
    const Vec3 local{x * tanHalf * Aspect(), y * tanHalf, -1.0f};
    return {object().position(), glm::normalize(object().rotation() * local)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 local = glm::inverse(object().rotation()) * (world - object().position());
    const float distance = -local.z;
    // A point level with the camera has no projection; the zero distance tells the caller so.
    // Behind the camera the negative distance also mirrors x and y, so check its sign before using
    // the pixel.
    if (std::abs(distance) < 1e-6f) return {0.0f, 0.0f, 0.0f};
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float x = local.x / (distance * tanHalf * Aspect());
    const float y = local.y / (distance * tanHalf);
    return {(x + 1.0f) * 0.5f * static_cast<float>(Screen::Width()),
            (1.0f - y) * 0.5f * static_cast<float>(Screen::Height()), distance};
}

}  // namespace rt
