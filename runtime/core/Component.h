#pragma once
// Components: the behaviour attached to scene objects.
//
// Hooks, called only while the object is active in the tree (its own flag and every ancestor's are on):
//   OnCreated       once, when the object is first active in the tree (also if the component is disabled)
//   OnActivated     each time the component becomes live: object active in the tree and component enabled
//   OnFirstFrame    once, before the component's first OnFrame
//   OnFrame         every frame while live
//   OnPhysicsStep   every physics step while live
//   OnDeactivated   each time it stops being live (the object leaves the active tree, the component is
//                   disabled, or it is destroyed)
//   OnDestroyed     once, when it is destroyed, if OnCreated ran
//   OnTriggerEntered/Left, OnContact   from the physics world
//   OnAppPaused(bool), OnAppQuit       application notifications, to live components
//
// Order: becoming active goes parent before children, components in order, OnCreated before OnActivated
// for each component; becoming inactive goes children (last to first) before the parent, components in
// reverse order. Sequences a component started end when its object leaves the active tree or is destroyed;
// event handlers added with Listen are removed whenever the component stops being live.
//
// Each concrete component starts its public section with COMPONENT_TYPE(ClassName), which gives it its
// type name and its copy for templates (the copy constructor copies the configuration fields).

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/core/Event.h"
#include "runtime/core/FieldList.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Sequence.h"

namespace rt {

class SceneObject;
class Collider;
struct Contact;

enum class TimeKind { Game, Real };

#define COMPONENT_TYPE(Type)                                  \
public:                                                       \
    static constexpr std::string_view StaticTypeName() {      \
        return #Type;                                         \
    }                                                         \
    std::string_view TypeName() const override {              \
        return StaticTypeName();                              \
    }                                                         \
    std::unique_ptr<::rt::Component> Clone() const override { \
        return std::make_unique<Type>(*this);                 \
    }

class Component : public Referable {
public:
    ~Component() override;
    Component& operator=(const Component&) = delete;

    virtual std::string_view TypeName() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Lists the component's fields for the state dump and the inspector.
    virtual void ListFields(FieldList&) const {}

    virtual void OnCreated() {}
    virtual void OnActivated() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDeactivated() {}
    virtual void OnDestroyed() {}
    virtual void OnTriggerEntered(Collider&) {}
    virtual void OnTriggerLeft(Collider&) {}
    virtual void OnContact(const Contact&) {}
    virtual void OnAppPaused(bool) {}
    virtual void OnAppQuit() {}

    SceneObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Object active in the tree, component enabled and not destroyed.
    bool IsLive() const { return live_ && !IsDestroyed(); }
    // Whether OnFirstFrame has run (it runs in the first frame after the component went live).
    bool HadFirstFrame() const { return firstFrameDone_; }

    // Starts a timed sequence owned by this component; it runs at once up to its first wait. A component
    // that is not live starts nothing and gets 0.
    SequenceId StartSequence(Sequence sequence);
    void StopSequence(SequenceId id);
    void StopAllSequences();
    bool IsSequenceRunning(SequenceId id) const;
    // Calls `action` after `seconds` of game or real time, as a sequence of this component.
    SequenceId CallAfter(float seconds, std::function<void()> action, TimeKind kind = TimeKind::Game);

    // Subscribes `handler` to `event` until the component stops being live. Call it from OnActivated.
    template <class R, class... Args, class F>
    void Listen(Event<R(Args...)>& event, F handler) {
        const SubscriptionId id = event.Subscribe(std::move(handler));
        // Safe when the event's owner is destroyed first: the unsubscriber then does nothing.
        listening_.push_back(event.Unsubscriber(id));
    }

protected:
    Component() = default;
    // Copies the configuration only; a copy starts unattached, not created and not live.
    Component(const Component& other) : Referable(other), enabled_(other.enabled_) {}

private:
    friend class SceneObject;
    friend class Runtime;
    friend class CopyContext;

    // Brings the hooks in line with the object's state: created, live or not.
    void Refresh();
    void BecomeLive();
    void StopBeingLive();
    void MarkDestroyed() { ClearAnchor(); }

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool firstFrameDone_ = false;
    bool destroyedCalled_ = false;
    std::size_t liveIndex_ = 0;
    std::vector<std::function<void()>> listening_;
};

}  // namespace rt
