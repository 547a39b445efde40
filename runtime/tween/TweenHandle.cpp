/*
 * Forwards handle calls to the node, holding a shared pointer so it outlives any callback run in
 * the meantime.
 */
#include "runtime/tween/TweenHandle.h"

#include "runtime/tween/TweenNode.h"

namespace rt {

bool TweenHandle::IsPlaying() const {
    const auto target = node();
    return target && target->IsPlaying();
}

void TweenHandle::Kill() {
    if (const auto target = node()) target->Kill();
}

void TweenHandle::Complete() {
    if (const auto target = node()) target->Complete();
}

}  // namespace rt
