/*
 * Keeps the live lights in activation order, so when the active one goes off, the next oldest
 * takes its place.
 */
#include "runtime/render/Light.h"

#include <algorithm>
#include <vector>

namespace rt {
namespace {

std::vector<Light*>& LiveLights() {
    static std::vector<Light*> lights;
    return lights;
}

}  // namespace

Light* Light::Active() {
    return LiveLights().empty() ? nullptr : LiveLights().front();
}

void Light::OnActivated() {
    LiveLights().push_back(this);
}

void Light::OnDeactivated() {
    std::erase(LiveLights(), this);
}

}  // namespace rt
