#include "runtime/tween/TweenNode.h"

#include <algorithm>

#include "runtime/core/SceneObject.h"

namespace rt {
namespace {

// Frame times are float sums; this much short of the end counts as the end.
constexpr double kEndSlack = 1e-5;

}  // namespace

TweenNode::TweenNode(float seconds, Ref<SceneObject> target, Ref<Component> owner)
    : seconds_(std::max(0.0f, seconds)), target_(std::move(target)), owner_(std::move(owner)) {}

bool TweenNode::IsAlive() const {
    // An anchor without a target is a destroyed object; no anchor means none was given.
    return (!target_.anchor() || target_) && (!owner_.anchor() || owner_);
}

bool TweenNode::IsPlaying() const {
    return !IsFinished() && IsAlive();
}

void TweenNode::SetDelay(float seconds) {
    if (!HasBegun()) delay_ = std::max(0.0f, seconds);
}

float TweenNode::Progress(double time) const {
    const double length = Length();
    if (length <= 0.0) return 1.0f;
    return static_cast<float>(std::clamp(time / length, 0.0, 1.0));
}

TweenNode::Step TweenNode::GoTo(double elapsed) {
    if (IsFinished()) return Step::Done;
    if (!IsAlive()) {
        Kill();
        return Step::Lost;
    }
    elapsed_ = std::max(elapsed_, elapsed);
    if (elapsed_ + kEndSlack < delay_) return Step::Running;
    if (state_ == State::Waiting) {
        state_ = State::Running;
        Begin();
    }
    const double length = Length();
    const bool done = elapsed_ - delay_ + kEndSlack >= length;
    const double time = done ? length : std::max(0.0, elapsed_ - delay_);
    if (!Apply(time)) {
        Kill();
        return Step::Lost;
    }
    // A callback run inside Apply (a sequence's) may have completed or killed this node.
    if (state_ != State::Running) return Step::Done;
    if (!done) return Step::Running;
    Finish();
    return Step::Done;
}

void TweenNode::Finish() {
    state_ = State::Completed;
    // Moved out first: the callback may start tweens or drop the last handle, and runs only once.
    auto callback = std::move(onComplete_);
    onComplete_ = nullptr;
    if (callback) callback();
}

void TweenNode::Complete() {
    if (parent_ || IsFinished()) return;
    GoTo(Span());
}

void TweenNode::Kill() {
    if (IsFinished()) return;
    state_ = State::Killed;
    onComplete_ = nullptr;
}

int TweenNode::KillBoundTo(const RefAnchor& anchor) {
    if (IsFinished() || (target_.anchor().get() != &anchor && owner_.anchor().get() != &anchor)) return 0;
    Kill();
    return 1;
}

}  // namespace rt
