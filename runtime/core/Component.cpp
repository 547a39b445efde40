/*
 * Keeps a component's hooks in step with its object: Refresh works out whether the component
 * should be live and calls BecomeLive or StopBeingLive when that differs from live_. Timed work
 * goes to the runtime's sequences with the component as owner, so it can be stopped by owner.
 * While unattached, a component starts no sequence and stopping does nothing.
 */
#include "runtime/core/Component.h"

#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"

namespace rt {
namespace {

// The action is taken by value so that it lives in the coroutine's frame across the wait.
Sequence RunAfter(float seconds, TimeKind kind, std::function<void()> action) {
    if (kind == TimeKind::Game) {
        co_await WaitSeconds(seconds);
    } else {
        co_await WaitRealSeconds(seconds);
    }
    action();
}

}  // namespace

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (object_ && !object_->runtime().holdingHooks()) Refresh();
}

void Component::Refresh() {
    SceneObject& owner = *object_;
    if (owner.activeInTree_ && !created_ && !IsDestroyed()) {
        // Set before the hook, so a Refresh reached from inside OnCreated does not run it again.
        created_ = true;
        OnCreated();
    }
    // Worked out after OnCreated, which may have disabled or destroyed this component.
    const bool shouldBeLive = created_ && owner.activeInTree_ && enabled_ && !IsDestroyed();
    if (shouldBeLive == live_) return;
    if (shouldBeLive) {
        BecomeLive();
    } else {
        StopBeingLive();
    }
}

void Component::BecomeLive() {
    live_ = true;
    object_->runtime().RegisterLive(*this);
    OnActivated();
}

void Component::StopBeingLive() {
    live_ = false;
    object_->runtime().UnregisterLive(*this);
    OnDeactivated();
    for (auto& unsubscribe : listening_) unsubscribe();
    listening_.clear();
    // Sequences survive disabling the component alone; they end with the object's deactivation.
    if (!object_->activeInTree_ || IsDestroyed()) StopAllSequences();
}

SequenceId Component::StartSequence(Sequence sequence) {
    if (!object_ || !object_->activeInTree_ || IsDestroyed()) return 0;
    return object_->runtime().sequences().Start(std::move(sequence), this);
}

void Component::StopSequence(SequenceId id) {
    if (object_) object_->runtime().sequences().Stop(id);
}

void Component::StopAllSequences() {
    if (object_) object_->runtime().sequences().StopAllOwnedBy(*this);
}

bool Component::IsSequenceRunning(SequenceId id) const {
    return object_ && object_->runtime().sequences().IsRunning(id);
}

SequenceId Component::CallAfter(float seconds, std::function<void()> action, TimeKind kind) {
    return StartSequence(RunAfter(seconds, kind, std::move(action)));
}

}  // namespace rt
