/*
 * Answers a button press with a tween out and, for the kinds other than Shake, a second tween
 * back, started when the first completes. OnFirstFrame records the rest scale and colour and
 * routes clicks to OnPointerDown, which calls Play and schedules the button's own handlers. Play
 * picks the helper for the chosen kind and gives it the length of one leg. The helpers read the
 * recorded values, so the capture has to happen before the first press. Callbacks hold references
 * and test them, because the object may be gone by the time they run.
 */
#include "effects/PressEffect.h"

#include <functional>

#include "runtime/core/SceneObject.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenSequence.h"
#include "sound/SoundController.h"

namespace {

const rt::Vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const rt::Vec4 kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// The image's colour as a tween reads and writes it; the tween ends with the image, so the accessors only
// run while it exists.
std::function<rt::Vec4()> ColorOf(rt::Ref<rt::Image> image) {
    return [image] { return image->color; };
}
std::function<void(rt::Vec4)> SetColorOf(rt::Ref<rt::Image> image) {
    return [image](rt::Vec4 color) { image->color = color; };
}

}  // namespace

void PressEffect::ListFields(rt::FieldList& fields) const {
    // Counted at the moment of listing; with no button found the list shows 0.
    const auto waiting = button ? button->onClick.SubscriberCount() : 0;
    fields("effect", effect);
    fields("effectDuration", effectDuration);
    fields("button", button);
    fields("initialScale", initialScale);
    fields("initialColor", initialColor);
    fields("buttonImage", buttonImage);
    fields("buttonClickedEvent", waiting);
}

void PressEffect::OnFirstFrame() {
    rt::Button* own = object().Get<rt::Button>();
    button = own;
    initialScale = object().localScale();
    if (own) {
        // The callback holds a reference instead of `this`, so a click that arrives after this
        // component is gone does nothing.
        own->TakeOverClicks([self = rt::Ref<PressEffect>(*this)] {
            if (self) self->OnPointerDown();
        });
    }
    rt::Image* image = object().Get<rt::Image>();
    buttonImage = image;
    if (image) initialColor = image->color;
}

void PressEffect::OnDestroyed() {
    // Without this the clicks would still go to the callback above, which does nothing once the
    // component is gone, and the button's handlers would stay silent.
    if (button) button->ReleaseClicks();
}

void PressEffect::OnPointerDown() {
    Play();
    // Every press ticks; what the button does may add a sound of its own.
    if (SoundController::instance) SoundController::instance->PlayNormalButtonSound();
    // The effect and the tick need no button, so they have already started; just the handlers are
    // skipped.
    if (!button) return;
    // A copy for the callback, which then does not depend on this component: if it is removed
    // within the delay, the button's handlers still run.
    rt::Ref<rt::Button> target = button;
    // Real time, so the handlers run while the game is paused; dropped with the button.
    rt::Tween::DelayedCall(
        kHandlerDelay,
        [target] {
            if (target) target->onClick.Raise();
        },
        rt::TimeKind::Real, target);
}

PressEffect& PressEffect::AddTo(rt::Button& target, Effect kind, float duration) {
    // Goes on the button's own object because OnFirstFrame looks for the button and the image
    // there.
    PressEffect& added = target.object().Add<PressEffect>();
    added.effect = kind;
    added.effectDuration = duration;
    return added;
}

void PressEffect::Play() {
    const float d = effectDuration;
    switch (effect) {
        case Effect::ScaleDown:
            // Subtracts a fixed 0.25 on each axis, where ScaleUp and Pulse multiply: a rest scale
            // of 1 shrinks to 0.75, one of 2 to 1.75. With the default duration each leg takes
            // 0.125 s.
            ScaleThere(initialScale - 0.25f, d * 0.5f);
            break;
        case Effect::Shake:
            // One tween over the full duration, with no return leg started here.
            rt::Tween::ShakeScale(object(), d, rt::Vec3(1.0f), 10, 90.0f, true);
            break;
        case Effect::ColorChange:
            ColorThere(kRed, d * 0.5f);
            break;
        case Effect::Rotate:
            RotateThere(15.0f, d * 0.5f);
            break;
        case Effect::ScaleUp:
            ScaleThere(initialScale * 1.2f, d * 0.5f);
            break;
        case Effect::Fade:
            FadeAndBack(d * 0.5f);
            break;
        case Effect::Pulse:
            ScaleThere(initialScale * 1.1f, d * 0.5f);
            break;
        case Effect::ColorFlash:
            // A quarter for each leg, so the flash is over in half the duration: 0.125 s in all
            // for the default 0.25.
            ColorThere(kYellow, d * 0.25f);
            break;
        case Effect::RotateAndScale:
            RotateAndScaleThere(d * 0.5f);
            break;
    }
}

void PressEffect::ScaleThere(const rt::Vec3& to, float half) {
    rt::Ref<rt::SceneObject> target = object();
    // Copied so that the return leg needs neither this component nor the scale at the moment of
    // the press.
    const rt::Vec3 back = initialScale;
    rt::Tween::Scale(object(), to, half).OnComplete([target, back, half] {
        if (target) rt::Tween::Scale(*target, back, half);
    });
}

void PressEffect::ColorThere(const rt::Vec4& to, float half) {
    if (!buttonImage) return;
    rt::Ref<rt::Image> image = buttonImage;
    const rt::Vec4 back = initialColor;
    rt::Tween::Color(image, ColorOf(image), SetColorOf(image), to, half).OnComplete([image, back, half] {
        if (image) rt::Tween::Color(image, ColorOf(image), SetColorOf(image), back, half);
    });
}

void PressEffect::FadeAndBack(float half) {
    if (!buttonImage) return;
    rt::Ref<rt::Image> image = buttonImage;
    rt::Tween::Alpha(image, ColorOf(image), SetColorOf(image), 0.5f, half).OnComplete([image, half] {
        if (image) rt::Tween::Alpha(image, ColorOf(image), SetColorOf(image), 1.0f, half);
    });
}

void PressEffect::RotateThere(float degrees, float half) {
    rt::Ref<rt::SceneObject> target = object();
    // The way out adds to the current rotation, while the way back goes to zero rather than by
    // minus `degrees`. A second press at 10 degrees therefore heads for 25, yet still ends at 0,
    // so quick presses leave no lasting tilt.
    rt::Tween::Rotate(object(), {0.0f, 0.0f, degrees}, half, rt::RotateMode::AddLocalAxes)
        .OnComplete([target, half] {
            if (target) rt::Tween::Rotate(*target, rt::Vec3(0.0f), half);
        });
}

void PressEffect::RotateAndScaleThere(float half) {
    rt::Ref<rt::SceneObject> target = object();
    const rt::Vec3 back = initialScale;
    // Turn and scale run side by side as one sequence, so a single completion starts both return
    // tweens together.
    rt::TweenSequence::Create()
        .Append(rt::Tween::Rotate(object(), {0.0f, 0.0f, 45.0f}, half, rt::RotateMode::AddLocalAxes))
        .Join(rt::Tween::Scale(object(), initialScale * 1.2f, half))
        .OnComplete([target, back, half] {
            if (!target) return;
            rt::Tween::Rotate(*target, rt::Vec3(0.0f), half);
            rt::Tween::Scale(*target, back, half);
        });
}
