/*
 * Keeps the list of active lamps: activation adds a lamp, deactivation removes it, and Live
 * returns the list.
 */
#include "runtime/render/PointLight.h"

#include "runtime/render/LiveList.h"

namespace rt {

const std::vector<PointLight*>& PointLight::Live() {
    return LiveList<PointLight>::All();
}

void PointLight::OnActivated() {
    LiveList<PointLight>::Add(this);
}

void PointLight::OnDeactivated() {
    LiveList<PointLight>::Remove(this);
}

}  // namespace rt
