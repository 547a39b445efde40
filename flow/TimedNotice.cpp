#include "flow/TimedNotice.h"

#include "runtime/core/SceneObject.h"

void TimedNotice::OnActivated() {
    // A sequence of this component: closing the notice early drops it, and the next opening starts afresh.
    CallAfter(seconds, [this] { object().SetActive(false); });
}
