#pragma once
// Tween sequences: tweens, pauses and callbacks laid out on one timeline that plays as a whole.
//
//     rt::TweenSequence::Create(this)
//         .Append(rt::Tween::RotateLocal(button, {0, 0, 45}, 0.125f, rt::RotateMode::AddLocalAxes))
//         .Join(rt::Tween::Scale(button, initialScale * 1.2f, 0.125f))
//         .OnComplete([this] { ... });
//
// Build it at once, in the code that creates it: once it has begun (at the next tween stage) it takes no
// more. Each tween handed to it leaves the service and is driven by the sequence; it begins (captures its
// start values) when the timeline reaches it, so an appended tween starts from where the ones before it
// ended. A tween's delay counts as part of its place on the timeline. Sequences nest: a sequence can be
// appended to another.
//
// The timeline runs linearly on the sequence's own time kind. One frame may cross several places; they
// are then played in timeline order, each to its end before the next begins. When a tween of the sequence
// loses its target (destroyed), or the sequence's owner is destroyed, the whole sequence stops without
// running any further callback. A tween killed through its own handle is just skipped.

#include <functional>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/tween/TweenHandle.h"

namespace rt {

class TweenSequence : public TweenHandle {
public:
    TweenSequence() = default;

    // An empty sequence. `owner` (may be empty) ends it when destroyed; without one it is free and a scene
    // load ends it.
    static TweenSequence Create(Ref<Component> owner = {});

    // After everything already in it.
    TweenSequence& Append(const TweenHandle& tween);
    // At the same start as the tween added last (the start of the timeline when there is none).
    TweenSequence& Join(const TweenHandle& tween);
    // At `seconds` from the start of the timeline.
    TweenSequence& Insert(float seconds, const TweenHandle& tween);
    // A pause of `seconds` after everything already in it.
    TweenSequence& AppendInterval(float seconds);
    // A call after everything already in it.
    TweenSequence& AppendCallback(std::function<void()> callback);
    // A call at `seconds` from the start of the timeline.
    TweenSequence& InsertCallback(float seconds, std::function<void()> callback);

    // Waits `seconds` before the timeline starts; only before it has begun.
    TweenSequence& SetDelay(float seconds);
    // Game time (the default) or real time.
    TweenSequence& SetTime(TimeKind kind);
    // Replaces the callback run when the whole timeline has played.
    TweenSequence& OnComplete(std::function<void()> callback);

    // Seconds of the timeline so far, without the sequence's delay; 0 for an empty handle.
    float Duration() const;

private:
    using TweenHandle::TweenHandle;
    // Adds `tween` at `start` seconds, or after everything when `start` is negative.
    TweenSequence& Place(double start, const TweenHandle& tween, bool join);
};

}  // namespace rt
