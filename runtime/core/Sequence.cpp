/*
 * Drives coroutines through their waits, with one SequenceState per started sequence. Start runs
 * the routine at once; each wait it reaches records in the state when and where to go on, and
 * ResumeDue or ResumeEndOfFrame later continues it from there. Awaited sequences share the state
 * of the outermost one. Ending a sequence destroys its routine, but the state stays in the list
 * until ResumeDue sweeps it, so indexes and references hold while sequences run.
 */
#include "runtime/core/Sequence.h"

#include <algorithm>
#include <exception>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Log.h"
#include "runtime/core/Time.h"

namespace rt {

// Rethrows the current exception to sort it by type. Swallowing it lets the routine reach its
// final suspend: a failed inner sequence counts as finished, and the one awaiting it goes on.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("a timed sequence failed and was stopped: ") + error.what());
    } catch (...) {
        Log::Error("a timed sequence failed and was stopped");
    }
}

void WaitFor::await_suspend(Sequence::Handle routine) {
    SequenceState& state = *routine.promise().state;
    const FrameClock& clock = state.scheduler->clock();
    // The routine that waits may be an inner one, so this is what gets resumed, while `top` stays
    // the one to destroy.
    state.resumeAt = routine;
    state.wait = kind;
    state.sinceFrame = clock.frame;
    state.condition = std::move(condition);
    // The deadline is fixed when the wait begins: 0.5 seconds from game time 10 is due at 10.5.
    if (kind == WaitKind::GameSeconds) state.until = clock.gameTime + seconds;
    if (kind == WaitKind::RealSeconds) state.until = clock.realTime + seconds;
}

SequenceScheduler::~SequenceScheduler() {
    for (auto& state : states_) {
        if (state->top) state->top.destroy();
    }
}

SequenceId SequenceScheduler::Start(Sequence sequence, Component* owner) {
    Sequence::Handle routine = sequence.Release();
    // Ids start at 1, so 0 never names a sequence.
    if (!routine) return 0;
    auto state = std::make_unique<SequenceState>();
    state->id = nextId_++;
    state->scheduler = this;
    state->owner = owner;
    state->hasOwner = owner != nullptr;
    state->top = routine;
    state->resumeAt = routine;
    // Must be set before the first Resume: waits and the final suspend reach the state through the
    // promise.
    routine.promise().state = state.get();
    SequenceState& started = *state;
    states_.push_back(std::move(state));
    Resume(started);
    return started.id;
}

void SequenceScheduler::Resume(SequenceState& state) {
    // Cleared before resuming, because the routine writes its next wait into the same fields.
    state.wait = WaitKind::None;
    state.condition = nullptr;
    state.running = true;
    state.resumeAt.resume();
    state.running = false;
    if (state.finished) End(state);
}

// A routine may be destroyed only while suspended. For one that is running, this just sets the
// flag, and Resume calls End again once control is back.
void SequenceScheduler::End(SequenceState& state) {
    state.finished = true;
    if (state.running) return;  // a sequence that stops itself ends at its next wait
    if (state.top) state.top.destroy();
    state.top = {};
    state.resumeAt = {};
    state.condition = nullptr;
}

void SequenceScheduler::Stop(SequenceId id) {
    for (auto& state : states_) {
        if (state->id == id && state->top) End(*state);
    }
}

void SequenceScheduler::StopAllOwnedBy(const Component& owner) {
    for (auto& state : states_) {
        // Compared by anchor: a destroyed owner's Ref already reads empty.
        if (state->hasOwner && state->top && state->owner.anchor() == owner.anchor()) End(*state);
    }
}

// A sequence that stops itself counts as ended at once, even while it runs on to its next wait.
bool SequenceScheduler::IsRunning(SequenceId id) const {
    return std::any_of(states_.begin(), states_.end(),
                       [id](const auto& state) { return state->id == id && !state->finished; });
}

std::size_t SequenceScheduler::RunningCount() const {
    return std::count_if(states_.begin(), states_.end(), [](const auto& state) { return !state->finished; });
}

bool SequenceScheduler::IsDue(const SequenceState& state) const {
    // A wait begun in frame 7 is first looked at in frame 8, even when it is for 0 seconds.
    if (state.sinceFrame >= clock_.frame) return false;
    switch (state.wait) {
        case WaitKind::GameSeconds:
            return clock_.gameTime >= state.until;
        case WaitKind::RealSeconds:
            return clock_.realTime >= state.until;
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Condition:
            return !state.condition || state.condition();
        case WaitKind::EndOfFrame:
        case WaitKind::None:
            return false;
    }
    return false;
}

void SequenceScheduler::ResumeDue() {
    // Sequences started meanwhile are appended and wait at least a frame, so the count is taken once.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceState& state = *states_[i];
        if (state.finished) continue;
        // hasOwner tells an owner that is gone from one that was never given; sequences without an
        // owner run on.
        if (state.hasOwner && !state.owner) {
            End(state);  // its owner was destroyed
            continue;
        }
        if (IsDue(state)) Resume(state);
    }
    RemoveEnded();
}

// Each state is visited once, so a sequence that waits for the end of the frame again goes on in
// the next pass.
void SequenceScheduler::ResumeEndOfFrame() {
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        SequenceState& state = *states_[i];
        if (!state.finished && state.wait == WaitKind::EndOfFrame) {
            if (state.hasOwner && !state.owner) {
                End(state);
                continue;
            }
            Resume(state);
        }
    }
}

void SequenceScheduler::RemoveEnded() {
    std::erase_if(states_,
                  [](const auto& state) { return state->finished && !state->running && !state->top; });
}

}  // namespace rt
