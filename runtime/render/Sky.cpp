/*
 * Lists each sky while it is activated, so Active can find the first.
 */
#include "runtime/render/Sky.h"

#include "runtime/render/LiveList.h"

namespace rt {

Sky* Sky::Active() {
    return LiveList<Sky>::First();
}

void Sky::OnActivated() {
    LiveList<Sky>::Add(this);
}

void Sky::OnDeactivated() {
    LiveList<Sky>::Remove(this);
}

}  // namespace rt
