#pragma once
// A short animated answer to a click, for a button: one of nine effect kinds chosen per button. Before its
// first frame it captures the object's local scale and its image's colour, and takes the button's clicks
// over: a click plays the effect and runs the button's own handlers 0.01 s of real time later, so they run
// on time while the game is paused. The effect and the handlers do not wait for each other.
//
// Every effect returns to the captured scale or colour, not to the values of the moment of the click, and
// the turning ones end at no rotation; presses in quick succession start overlapping tweens, the later one
// winning. The tweens run on game time with the default ease. Without an image the colour and alpha
// effects play nothing.
//
// It belongs on the button's own object; elsewhere it does nothing.

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

class PressEffect : public rt::Component {
    COMPONENT_TYPE(PressEffect)

    enum class Effect {
        ScaleDown,
        Shake,
        ColorChange,
        Rotate,
        ScaleUp,
        Fade,
        Pulse,
        ColorFlash,
        RotateAndScale,
    };

    // Real seconds from the click to the button's handlers.
    static constexpr float kHandlerDelay = 0.01f;

    Effect effect = Effect::ScaleDown;
    // Seconds; each effect splits it into its halves.
    float effectDuration = 0.25f;
    rt::Ref<rt::Button> button;
    rt::Vec3 initialScale{1.0f};
    rt::Vec4 initialColor{1.0f};
    // May be absent.
    rt::Ref<rt::Image> buttonImage;

    // The button's handlers that a click runs after the effect stay subscribed to its onClick; the dump
    // shows how many there are as `buttonClickedEvent`.
    void ListFields(rt::FieldList& fields) const override;

    // Captures the scale and colour and takes the button's clicks over.
    void OnFirstFrame() override;
    // Gives the clicks back to the button's handlers.
    void OnDestroyed() override;

    // A click: plays the effect and the sound board's button tick, then runs the button's handlers after
    // kHandlerDelay.
    void OnPointerDown();

    // Adds a press effect of that kind to the button's object.
    static PressEffect& AddTo(rt::Button& target, Effect kind, float duration = 0.25f);

private:
    void Play();
    // The first half to `to`, then back to the captured scale; each half lasts `half` seconds.
    void ScaleThere(const rt::Vec3& to, float half);
    void ColorThere(const rt::Vec4& to, float half);
    void FadeAndBack(float half);
    void RotateThere(float degrees, float half);
    void RotateAndScaleThere(float half);
};
