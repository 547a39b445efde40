#pragma once
// Timed sequences: routines that run over several frames on the main thread.
//
//     rt::Sequence Blink(Ref<SceneObject> light) {
//         for (int i = 0; i < 3; ++i) {
//             light->SetActive(false);
//             co_await rt::WaitSeconds(0.5f);
//             light->SetActive(true);
//             co_await rt::WaitSeconds(0.5f);
//         }
//     }
//     ... StartSequence(Blink(lamp));
//
// A sequence starts running at once, up to its first wait. It belongs to the component that started it and
// ends when that component's object is deactivated or destroyed (or when the component stops it). Awaiting
// another Sequence runs that one to its end as part of this one. Every wait lasts at least until the next
// frame. Pass coroutine arguments by value: a sequence outlives the statement that started it.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Ref.h"

namespace rt {

class Component;
class SequenceScheduler;
struct FrameClock;

enum class WaitKind { None, GameSeconds, RealSeconds, EndOfFrame, NextFrame, Condition };

using SequenceId = std::uint64_t;

// One running sequence, with the wait it is suspended on.
struct SequenceState {
    SequenceId id = 0;
    SequenceScheduler* scheduler = nullptr;
    Ref<Component> owner;
    bool hasOwner = false;
    std::coroutine_handle<> top;       // the outermost routine; owned by the scheduler
    std::coroutine_handle<> resumeAt;  // the innermost routine, suspended on `wait`
    WaitKind wait = WaitKind::None;
    double until = 0.0;
    std::uint64_t sinceFrame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool finished = false;
};

class [[nodiscard]] Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Finish {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> done) noexcept {
                    auto& promise = done.promise();
                    if (promise.continuation) return promise.continuation;
                    if (promise.state) promise.state->finished = true;
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Finish{};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&&) = delete;
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a sequence runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() const noexcept {}

    // Hands the routine over to the scheduler.
    Handle Release() {
        Handle released = handle_;
        handle_ = {};
        return released;
    }

private:
    explicit Sequence(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A wait; the Wait* functions below make them.
struct WaitFor {
    WaitKind kind;
    float seconds = 0.0f;
    std::function<bool()> condition;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle routine);
    void await_resume() const noexcept {}
};

// Waits `seconds` of game time (stands still while the time scale is 0).
inline WaitFor WaitSeconds(float seconds) {
    return {WaitKind::GameSeconds, seconds, {}};
}
// Waits `seconds` of real time.
inline WaitFor WaitRealSeconds(float seconds) {
    return {WaitKind::RealSeconds, seconds, {}};
}
// Waits until the end of this frame (after rendering, before deferred destruction).
inline WaitFor WaitEndOfFrame() {
    return {WaitKind::EndOfFrame, 0.0f, {}};
}
// Waits for the next frame.
inline WaitFor WaitNextFrame() {
    return {WaitKind::NextFrame, 0.0f, {}};
}
// Waits until `condition` holds; it is checked once a frame, from the next frame on.
inline WaitFor WaitUntil(std::function<bool()> condition) {
    return {WaitKind::Condition, 0.0f, std::move(condition)};
}

// Runs every sequence of a runtime and resumes them when their wait is over.
class SequenceScheduler {
public:
    explicit SequenceScheduler(const FrameClock& clock) : clock_(clock) {}
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    // Starts `sequence` (running it up to its first wait) on behalf of `owner` (may be null).
    SequenceId Start(Sequence sequence, Component* owner);
    // Ends a sequence; one that is running right now ends at its next wait.
    void Stop(SequenceId id);
    void StopAllOwnedBy(const Component& owner);
    bool IsRunning(SequenceId id) const;
    std::size_t RunningCount() const;

    // Resumes the sequences whose game-time, real-time, next-frame or condition wait is over.
    void ResumeDue();
    // Resumes the sequences waiting for the end of the frame.
    void ResumeEndOfFrame();

    const FrameClock& clock() const { return clock_; }

private:
    void Resume(SequenceState& state);
    bool IsDue(const SequenceState& state) const;
    void End(SequenceState& state);
    void RemoveEnded();

    const FrameClock& clock_;
    std::vector<std::unique_ptr<SequenceState>> states_;
    SequenceId nextId_ = 1;
};

}  // namespace rt
