#pragma once
// A weak handle to a tween, delayed call or sequence. The service owns what it points at; a handle whose
// tween has ended (or an empty one) reads as not playing and ignores every call.

#include <memory>

namespace rt {

class TweenNode;

class TweenHandle {
public:
    TweenHandle() = default;

    // True from the start until it completes or is killed, also while it waits for its delay or its place
    // in a sequence; false once its target object or owner component is destroyed.
    bool IsPlaying() const;
    // Stops it where it is; its completion callback does not run. Killing a sequence kills its tweens.
    void Kill();
    // Jumps to the end at once: it writes its end values and runs its completion callback (a sequence runs
    // every tween and callback still ahead of it, in order). A tween inside a sequence is left to it.
    void Complete();

protected:
    explicit TweenHandle(std::weak_ptr<TweenNode> node) : node_(std::move(node)) {}
    std::shared_ptr<TweenNode> node() const { return node_.lock(); }

private:
    friend class TweenSequence;
    std::weak_ptr<TweenNode> node_;
};

}  // namespace rt
