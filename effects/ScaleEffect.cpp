/*
 * Chains two scale tweens, the second started when the first completes, if the object still
 * exists.
 */
#include "effects/ScaleEffect.h"

#include "runtime/core/SceneObject.h"
#include "runtime/tween/Tween.h"

void ScaleEffect::OnActivated() {
    rt::Ref<rt::SceneObject> target = object();
    rt::Tween::Scale(object(), kPopScale, kHalfSeconds).OnComplete([target] {
        if (target) rt::Tween::Scale(*target, 1.0f, kHalfSeconds);
    });
}
