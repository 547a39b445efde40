/*
 * Keeps active blob shadows in one shared list, from activation until deactivation, for draw-list
 * building to walk.
 */
#include "runtime/render/BlobShadow.h"

#include "runtime/render/LiveList.h"

namespace rt {

const std::vector<BlobShadow*>& BlobShadow::Live() {
    return LiveList<BlobShadow>::All();
}

void BlobShadow::OnActivated() {
    LiveList<BlobShadow>::Add(this);
}

void BlobShadow::OnDeactivated() {
    LiveList<BlobShadow>::Remove(this);
}

}  // namespace rt
