#pragma once
// One tween, delayed call or sequence as the tween service (or the sequence holding it) drives it. Game code
// does not see nodes; it holds Tween and TweenSequence handles.
//
// A node waits for its delay, then begins (captures its start values) and writes its values every advance
// until its length has passed; then it completes and runs its completion callback. A node whose target
// object or owner component is destroyed is lost: it stops at once and runs no callback.

#include <functional>
#include <utility>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/tween/Ease.h"

namespace rt {

class TweenNode {
public:
    enum class Step { Running, Done, Lost };

    // A node of `seconds` that writes to `target` (may be empty) on behalf of `owner` (may be empty). An
    // already destroyed target or owner makes it lost from the start.
    TweenNode(float seconds, Ref<SceneObject> target, Ref<Component> owner);
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    Step Advance(double delta) { return GoTo(elapsed_ + delta); }
    // Moves the node to `elapsed` seconds after it was started, its delay included. Time only moves on.
    Step GoTo(double elapsed);
    // Jumps to the end: end values and completion callbacks. A node in a sequence is left to its sequence.
    void Complete();
    // Stops without a callback.
    virtual void Kill();
    // Kills the nodes (this one and any inside it) that write to or are owned by `anchor`; answers how many.
    virtual int KillBoundTo(const RefAnchor& anchor);

    // Waiting for its delay or running, with its target and owner still there.
    bool IsPlaying() const;
    // Completed, killed or lost.
    bool IsFinished() const { return state_ == State::Completed || state_ == State::Killed; }
    bool WasKilled() const { return state_ == State::Killed; }
    // Its target and owner, when it has them, are not destroyed (a sequence: nor those of its tweens).
    virtual bool IsAlive() const;
    bool HasBegun() const { return state_ != State::Waiting; }
    // Neither a target nor an owner (a sequence: nor any of its tweens): nothing ends it but its own end, a
    // kill or a scene load.
    virtual bool IsFree() const { return !target_.anchor() && !owner_.anchor(); }

    Ease ease() const { return ease_; }
    void SetEase(Ease ease) { ease_ = ease; }
    float delay() const { return delay_; }
    // Only before the node begins.
    void SetDelay(float seconds);
    TimeKind timeKind() const { return timeKind_; }
    void SetTimeKind(TimeKind kind) { timeKind_ = kind; }
    void SetOwner(Ref<Component> owner) { owner_ = std::move(owner); }
    void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

    // Seconds from its start to its end, its delay included.
    double Span() const { return delay_ + Length(); }
    TweenNode* parent() const { return parent_; }
    void SetParent(TweenNode* parent) { parent_ = parent; }

protected:
    // Seconds of the motion itself, without the delay.
    virtual double Length() const { return seconds_; }
    // Captures the start values, when the delay is over.
    virtual void Begin() {}
    // Writes the values `time` seconds into the motion (0 to Length()); false when a target it writes to
    // is gone.
    virtual bool Apply(double time) = 0;

    // The share of the motion done at `time`: 0 to 1, and 1 for a node of no length.
    float Progress(double time) const;
    float EasedProgress(double time) const { return ApplyEase(ease_, Progress(time)); }
    SceneObject* target() const { return target_.get(); }

private:
    enum class State { Waiting, Running, Completed, Killed };

    void Finish();

    double seconds_;
    double elapsed_ = 0.0;
    float delay_ = 0.0f;
    Ease ease_ = kDefaultEase;
    TimeKind timeKind_ = TimeKind::Game;
    State state_ = State::Waiting;
    Ref<SceneObject> target_;
    Ref<Component> owner_;
    std::function<void()> onComplete_;
    TweenNode* parent_ = nullptr;
};

}  // namespace rt
