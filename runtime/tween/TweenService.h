#pragma once
// The tween service: drives every tween, delayed call and tween sequence of a runtime in the frame's tween
// stage (after the timed sequences, before navigation and animation).
//
// Each frame a playing tween advances by the frame's game seconds (frozen at time scale 0), or by its real
// seconds when it was set to real time. Tweens advance in the order they were started, so of two tweens
// writing the same value the later one wins. A tween started during this stage (from a completion
// callback) first advances in the next frame; one started earlier in the frame advances in this one.
//
// Tweens live until they end, are killed, or lose their target object or owner component (destroyed).
// A scene load kills the free ones (no target and no owner; for a sequence, none in any of its tweens
// either); the others end with their objects, so tweens of objects kept across loads go on.
//
// Add it at start-up: runtime.AddService<TweenService>(runtime). Of() adds it on first use otherwise.

#include <cstddef>
#include <memory>
#include <vector>

#include "runtime/core/Runtime.h"

namespace rt {

class TweenNode;

class TweenService : public Service {
public:
    explicit TweenService(Runtime& runtime);
    ~TweenService() override;

    // The runtime's tween service, added if it has none.
    static TweenService& Of(Runtime& runtime);

    void OnTweens(float delta) override;
    void OnSceneUnloading() override;

    // Drives `node` from now on (the Tween and TweenSequence factories call this).
    void Add(std::shared_ptr<TweenNode> node);
    // Kills every tween that writes to `target` or is owned by `owner`, also inside sequences; no
    // callbacks run. Answers how many were killed.
    int KillAllOf(const SceneObject& target);
    int KillAllOf(const Component& owner);
    // Tweens, delayed calls and sequences still playing (a sequence counts once).
    std::size_t PlayingCount() const;

    Runtime& runtime() const { return runtime_; }

private:
    int KillBoundTo(const RefAnchor& anchor);

    Runtime& runtime_;
    std::vector<std::shared_ptr<TweenNode>> nodes_;
    bool advancing_ = false;
};

}  // namespace rt
