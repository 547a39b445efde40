/*
 * Lists each light while it is live; when the first leaves, the next takes over.
 */
#include "runtime/render/Light.h"

#include "runtime/render/LiveList.h"

namespace rt {

Light* Light::Active() {
    return LiveList<Light>::First();
}

void Light::OnActivated() {
    LiveList<Light>::Add(this);
}

void Light::OnDeactivated() {
    LiveList<Light>::Remove(this);
}

}  // namespace rt
