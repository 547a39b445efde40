#pragma once
// Weak references between scene objects and components.
//
// Every scene object and component owns an anchor; a Ref shares the anchor, and the anchor is cleared the
// moment its target is destroyed (before the deferred destruction runs), so a Ref reads empty from then on
// and no code ever reaches a dead object. Refs are the only way components point at each other: copying a
// template remaps the Refs that point inside the copied tree (see CopyContext).

#include <memory>
#include <type_traits>

namespace rt {

class Referable;

struct RefAnchor {
    Referable* target = nullptr;  // what Refs see: cleared as soon as destruction is asked for
    Referable* memory = nullptr;  // cleared only when the object is really freed
};

// Base of everything a Ref can point at. The anchor lives as long as any Ref to it.
class Referable {
public:
    Referable() : anchor_(std::make_shared<RefAnchor>(RefAnchor{this, this})) {}
    Referable(const Referable&) : Referable() {}
    Referable& operator=(const Referable&) { return *this; }
    virtual ~Referable() {
        anchor_->target = nullptr;
        anchor_->memory = nullptr;
    }

    const std::shared_ptr<RefAnchor>& anchor() const { return anchor_; }
    // True once destruction was asked for; the object may still sit in the tree until the frame ends.
    bool IsDestroyed() const { return anchor_->target == nullptr; }

protected:
    void ClearAnchor() { anchor_->target = nullptr; }

private:
    std::shared_ptr<RefAnchor> anchor_;
};

namespace detail {
// While a copy runs, Refs copied into the new tree register here so they can be remapped afterwards.
struct RefRemapHook {
    static void Register(std::shared_ptr<RefAnchor>* slot);
    static void Unregister(std::shared_ptr<RefAnchor>* slot);
    static inline bool active = false;
};
}  // namespace detail

template <class T>
class Ref {
public:
    // Every constructor registers with an open copy, so a Ref assigned later inside a copied component is
    // remapped too.
    Ref() { Track(); }
    Ref(std::nullptr_t) { Track(); }
    Ref(T* target) : anchor_(target ? target->anchor() : nullptr) { Track(); }
    Ref(T& target) : anchor_(target.anchor()) { Track(); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : anchor_(other.anchor()) {
        Track();
    }
    Ref(const Ref& other) : anchor_(other.anchor_) { Track(); }
    Ref(Ref&& other) noexcept : anchor_(std::move(other.anchor_)) { Track(); }
    Ref& operator=(const Ref& other) {
        anchor_ = other.anchor_;
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        anchor_ = std::move(other.anchor_);
        return *this;
    }
    ~Ref() {
        if (detail::RefRemapHook::active) detail::RefRemapHook::Unregister(&anchor_);
    }

    // The target, or nullptr when empty or destroyed.
    T* get() const { return anchor_ && anchor_->target ? static_cast<T*>(anchor_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { anchor_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    const std::shared_ptr<RefAnchor>& anchor() const { return anchor_; }

private:
    void Track() {
        if (detail::RefRemapHook::active) detail::RefRemapHook::Register(&anchor_);
    }

    std::shared_ptr<RefAnchor> anchor_;
};

}  // namespace rt
