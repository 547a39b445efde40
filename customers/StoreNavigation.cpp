#include "customers/StoreNavigation.h"

#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/nav/NavigationWorld.h"

void StoreNavigation::OnFrame() {
    if (!pending_) return;
    pending_ = false;
    // A failed build keeps the mesh there was and writes its error line.
    if (rt::NavigationWorld::Of(object().runtime()).Rebuild().ok()) ++builds;
}
