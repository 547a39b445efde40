/*
 * Runs the swings as a sequence that starts an outward tween each pass, lets its completion start
 * the way back, and finally restores `startRot`. StartPendulumEffect resets the shared
 * `elapsedTime` before each run. CaptureStart keeps its first result, so a start in mid-swing
 * cannot take a tilted rotation as the one to return to.
 */
#include "effects/PendulumEffect.h"

#include <algorithm>
#include <memory>

#include "runtime/core/SceneObject.h"
#include "runtime/tween/Tween.h"

void PendulumEffect::OnFirstFrame() {
    CaptureStart();
}

void PendulumEffect::CaptureStart() {
    if (startCaptured_) return;
    startRot = object().eulerAngles();
    startCaptured_ = true;
}

void PendulumEffect::StartPendulumEffect() {
    if (!IsLive()) return;
    // Called before the first frame, the swing still needs the rotation to come back to.
    CaptureStart();
    currentAngle = initialSwingAngle;
    elapsedTime = 0;
    StartSequence(PendulumSwing());
}

rt::Sequence PendulumEffect::PendulumSwing() {
    rt::Ref<rt::SceneObject> target = object();
    // The latest swing's two halves, stopped before the snap so that neither writes over it.
    rt::Tween out;
    auto back = std::make_shared<rt::Tween>();
    while (elapsedTime < totalDuration) {
        // With the defaults, `elapsedTime` 2 gives t = 2 / 5 * 1.5 = 0.6 and an angle of 45 - 27 =
        // 18; the clamp keeps later swings at 0 instead of reversing them.
        const float t = std::clamp(elapsedTime / totalDuration * 1.5f, 0.0f, 1.0f);
        const float angle = initialSwingAngle + (0.0f - initialSwingAngle) * t;
        const float half = swingDuration * 0.5f;
        const rt::Vec3 backTo{-angle, startRot.y, startRot.z};
        // Each swing has its own holder, shared with its callback, so a late completion cannot
        // overwrite the handle of a newer swing.
        back = std::make_shared<rt::Tween>();
        out = rt::Tween::Rotate(object(), {angle, startRot.y, startRot.z}, half)
                  .SetEase(rt::Ease::InOutSine)
                  .OnComplete([target, backTo, half, back] {
                      if (target)
                          *back = rt::Tween::Rotate(*target, backTo, half).SetEase(rt::Ease::InOutSine);
                  });
        elapsedTime += swingDuration;
        co_await rt::WaitSeconds(swingDuration);
    }
    out.Kill();
    back->Kill();
    object().SetEulerAngles(startRot);
}
