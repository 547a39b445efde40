#pragma once
// Turns the touching pairs of each physics step into trigger and contact calls: a trigger pair is entered
// and left once each, a contact is reported once when two solids start touching. Calls are queued and
// delivered in order; calls caused while delivering (a handler deactivating an object) join the queue.

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/physics/Contact.h"

class btDispatcher;
class btPersistentManifold;

namespace rt {

class Collider;
class SceneObject;
struct BodyProxy;
struct ColliderProxy;

class ContactTracker {
public:
    // Compares the pairs touching after this step with the last step's and queues the calls.
    void Update(btDispatcher& dispatcher);
    // A collider stops being live: the trigger pairs it is in are left now, its contacts are forgotten.
    void ColliderRemoved(const ColliderProxy& proxy);
    // A body leaves the world: its contacts are forgotten (its colliders keep their trigger pairs).
    void BodyRemoved(const BodyProxy& proxy);
    // Delivers the queued calls; does nothing when called from inside a delivery.
    void Deliver();

private:
    using Pair = std::pair<const void*, const void*>;  // in address order
    struct PairHash {
        std::size_t operator()(const Pair& pair) const;
    };
    // The pairs touching after the last step, in the order they were found.
    struct PairSet {
        std::vector<Pair> order;
        std::unordered_set<Pair, PairHash> members;
        bool Insert(const Pair& pair);
        void Erase(const Pair& pair);
        void Clear();
    };
    struct Call {
        enum class Kind { Enter, Leave, Touch };
        Kind kind = Kind::Touch;
        Collider* first = nullptr;  // Enter and Leave: the two colliders
        Collider* second = nullptr;
        SceneObject* receiver = nullptr;  // Touch: the object told, and what it is told
        Contact contact;
    };

    static Pair Ordered(const void* a, const void* b);
    static Call Between(Call::Kind kind, const Pair& colliders);
    void ScanTriggerManifold(const btPersistentManifold& manifold, PairSet& touching) const;
    void QueueContacts(const Pair& pair);
    static void Run(const Call& call);

    PairSet triggers_;  // pairs of Collider*
    PairSet contacts_;  // pairs of owners: BodyProxy* or, for a static collider, ColliderProxy*
    // Scratch of Update, kept to save allocations: this step's pairs and the manifolds of solid pairs.
    PairSet touchingTriggers_;
    PairSet touchingContacts_;
    std::vector<std::pair<Pair, const btPersistentManifold*>> contactManifolds_;
    std::deque<Call> queue_;
    bool delivering_ = false;
};

}  // namespace rt
