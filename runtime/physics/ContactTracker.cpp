/*
 * Turns Bullet's contact manifolds into queued enter, leave and touch calls for live components.
 * Update sorts the manifolds into trigger and solid pairs, compares them with the sets kept from
 * the previous step, queues the differences and swaps the new sets in; Deliver then runs the
 * queue. Trigger pairs are keyed by Collider pointers, solid pairs by the proxy of a body or
 * static collider. These keys are raw pointers, so ColliderRemoved and BodyRemoved have to be
 * called before the things they point to go away.
 */
#include "runtime/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <functional>

#include "runtime/core/SceneObject.h"
#include "runtime/physics/BodyProxy.h"
#include "runtime/physics/BulletMath.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/ColliderProxy.h"
#include "runtime/physics/PhysicsBody.h"

namespace rt {
namespace {

// Solids count as touching from this separation on (resting contacts hover around zero); triggers from
// zero, their true boundary.
constexpr float kContactTouch = 0.005f;

// One side of a Bullet pair as the game sees it.
struct Side {
    const void* key = nullptr;  // BodyProxy* or ColliderProxy*
    SceneObject* object = nullptr;
    PhysicsBody* body = nullptr;
    Vec3 velocity{0.0f};
    bool destroyed = false;
};

// A body's proxy is the key for all its parts, so a body resting on a floor with two parts still
// makes one pair and one report.
Side SideOf(const btCollisionObject* object) {
    if (const BodyProxy* body = BodyProxy::Of(object)) {
        // A kinematic body's velocity is the motion it made in this step.
        const Vec3 velocity =
            body->dynamic() ? body->velocityBeforeStep : bullet::FromBullet(body->rigid->getLinearVelocity());
        return {body, body->object, body->component, velocity, body->component->IsDestroyed()};
    }
    const ColliderProxy* collider = ColliderProxy::Of(object);
    return {collider, collider->object, nullptr, Vec3(0.0f), collider->collider->IsDestroyed()};
}

// The collider a contact point names on one side.
const ColliderProxy* ProxyAt(const btCollisionObject* object, int shapePart, int index) {
    if (const BodyProxy* body = BodyProxy::Of(object)) return body->PartAt(shapePart, index);
    return ColliderProxy::Of(object);
}

// Bullet can hold contact points for shapes that are close but still apart, so a manifold with
// points is not enough. A point at 0.004 starts a contact, one at 0.006 does not.
bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= kContactTouch) return true;
    }
    return false;
}

// Only for keys of trigger pairs, which are made from Collider pointers. Solid pairs hold proxies,
// and casting those would be wrong.
Collider* AsCollider(const void* key) {
    return static_cast<Collider*>(const_cast<void*>(key));
}

// Calls `hook` on the live components of `object`; hooks may add components meanwhile.
void Tell(SceneObject& object, const std::function<void(Component&)>& hook) {
    const auto& components = object.components();
    // An index survives a hook that grows the list, where an iterator could be invalidated. The
    // size is read again each turn, so added components are reached too if they are live.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component.IsLive() && !component.IsDestroyed()) hook(component);
    }
}

// Leaves points and otherCollider empty for QueueContacts to fill. For a body falling at (0, -3,
// 0) onto a static floor, the floor is told (0, -3, 0) and the body (0, 3, 0).
Contact SeenFrom(const Side& self, const Side& other) {
    Contact contact;
    contact.other = other.object;
    contact.otherName = other.object->name();
    contact.otherTag = other.object->tag();
    contact.otherBody = other.body;
    contact.relativeVelocity = other.velocity - self.velocity;
    return contact;
}

}  // namespace

std::size_t ContactTracker::PairHash::operator()(const Pair& pair) const {
    const std::hash<const void*> hash;
    return hash(pair.first) * 31u ^ hash(pair.second);
}

// The vector fixes the order of the calls and the set makes lookups fast, so both must change
// together. A duplicate leaves both as they were.
bool ContactTracker::PairSet::Insert(const Pair& pair) {
    if (!members.insert(pair).second) return false;
    order.push_back(pair);
    return true;
}

void ContactTracker::PairSet::Erase(const Pair& pair) {
    if (members.erase(pair) == 0) return;
    std::erase(order, pair);
}

void ContactTracker::PairSet::Clear() {
    order.clear();
    members.clear();
}

ContactTracker::Pair ContactTracker::Ordered(const void* a, const void* b) {
    // std::less orders unrelated pointers reliably, which a plain < does not promise. Both orders
    // of the same two pointers thus give one key.
    return std::less<const void*>()(a, b) ? Pair{a, b} : Pair{b, a};
}

// Reads isTrigger through the pointers, so both colliders must still exist. The swap can undo the
// address order, so a call's colliders need Ordered again before they are compared with a pair.
ContactTracker::Call ContactTracker::Between(Call::Kind kind, const Pair& colliders) {
    Call call;
    call.kind = kind;
    call.first = AsCollider(colliders.first);
    call.second = AsCollider(colliders.second);
    // The trigger's object is told first.
    if (!call.first->isTrigger) std::swap(call.first, call.second);
    return call;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
    // After the swaps of the previous Update the scratch sets hold outdated pairs, so they are
    // emptied first.
    touchingTriggers_.Clear();
    touchingContacts_.Clear();
    contactManifolds_.clear();
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        if (manifold->getNumContacts() == 0) continue;
        const ColliderProxy* a = ColliderProxy::Of(manifold->getBody0());
        const ColliderProxy* b = ColliderProxy::Of(manifold->getBody1());
        // A trigger has its own collision object even when it rides on a body, so checking the two
        // objects' own proxies finds it. The proxy is null for a body.
        if ((a && a->trigger) || (b && b->trigger)) {
            ScanTriggerManifold(*manifold, touchingTriggers_);
            continue;
        }
        const Side first = SideOf(manifold->getBody0());
        const Side second = SideOf(manifold->getBody1());
        if (first.destroyed || second.destroyed) continue;
        const Pair pair = Ordered(first.key, second.key);
        contactManifolds_.emplace_back(pair, manifold);
        // A pair keeps touching while Bullet keeps its contact points; it starts at kContactTouch.
        if (contacts_.members.contains(pair) || Touching(*manifold)) touchingContacts_.Insert(pair);
    }
    // Only new pairs are reported; a solid pair that ends is dropped without a call. This has to
    // run before the swap, while contacts_ still holds the previous step.
    for (const Pair& pair : touchingContacts_.order) {
        if (!contacts_.members.contains(pair)) QueueContacts(pair);
    }
    std::swap(contacts_, touchingContacts_);
    // Leaves are queued before enters, so a body passing from one trigger to another within a step
    // leaves the first before it enters the second.
    for (const Pair& pair : triggers_.order) {
        if (!touchingTriggers_.members.contains(pair)) queue_.push_back(Between(Call::Kind::Leave, pair));
    }
    for (const Pair& pair : touchingTriggers_.order) {
        if (!triggers_.members.contains(pair)) queue_.push_back(Between(Call::Kind::Enter, pair));
    }
    std::swap(triggers_, touchingTriggers_);
}

// Pairs are taken from each point rather than from the manifold, since one manifold with a body
// can involve several of its parts.
void ContactTracker::ScanTriggerManifold(const btPersistentManifold& manifold, PairSet& touching) const {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        if (point.getDistance() > 0.0f) continue;
        const ColliderProxy* a = ProxyAt(manifold.getBody0(), point.m_partId0, point.m_index0);
        const ColliderProxy* b = ProxyAt(manifold.getBody1(), point.m_partId1, point.m_index1);
        if (!a || !b || a == b || a->body == b->body) continue;  // also: two static colliders
        // A destroyed collider's pair is not inserted, so Update finds it missing and queues a
        // Leave if it had been entered.
        if (a->collider->IsDestroyed() || b->collider->IsDestroyed()) continue;
        touching.Insert(Ordered(a->collider, b->collider));
    }
}

// The pair must come from this step's contactManifolds_, or manifolds.front() has nothing to
// return. All manifolds between the two owners are merged into one contact for each side.
void ContactTracker::QueueContacts(const Pair& pair) {
    std::vector<const btPersistentManifold*> manifolds;
    for (const auto& [owners, manifold] : contactManifolds_) {
        if (owners == pair) manifolds.push_back(manifold);
    }
    const btPersistentManifold& first = *manifolds.front();
    const Side sides[2] = {SideOf(first.getBody0()), SideOf(first.getBody1())};
    for (int self = 0; self < 2; ++self) {
        const Side& me = sides[self];
        const Side& other = sides[1 - self];
        Call call;
        call.receiver = me.object;
        call.contact = SeenFrom(me, other);
        for (const btPersistentManifold* manifold : manifolds) {
            // Checked for each manifold, because Bullet may list the same two owners in either
            // order.
            const bool meFirst = SideOf(manifold->getBody0()).key == me.key;
            for (int i = 0; i < manifold->getNumContacts(); ++i) {
                const btManifoldPoint& point = manifold->getContactPoint(i);
                // Bullet's normal points from its second object toward its first.
                const Vec3 normal = bullet::FromBullet(point.m_normalWorldOnB) * (meFirst ? 1.0f : -1.0f);
                const Vec3 middle = 0.5f * (bullet::FromBullet(point.getPositionWorldOnA()) +
                                            bullet::FromBullet(point.getPositionWorldOnB()));
                call.contact.points.push_back({middle, normal, point.getDistance()});
                // The first point that names a part settles otherCollider; later points only add
                // to the list.
                if (call.contact.otherCollider) continue;
                const ColliderProxy* part =
                    meFirst ? ProxyAt(manifold->getBody1(), point.m_partId1, point.m_index1)
                            : ProxyAt(manifold->getBody0(), point.m_partId0, point.m_index0);
                if (part) call.contact.otherCollider = part->collider;
            }
        }
        queue_.push_back(std::move(call));
    }
}

void ContactTracker::ColliderRemoved(const ColliderProxy& proxy) {
    const void* collider = proxy.collider;
    // Iterates over a copy because Erase changes triggers_.order.
    const std::vector<Pair> pairs = triggers_.order;
    for (const Pair& pair : pairs) {
        if (pair.first != collider && pair.second != collider) continue;
        triggers_.Erase(pair);
        // Entered in this step but not yet told: neither call is made.
        const auto queuedEnter = std::find_if(queue_.begin(), queue_.end(), [&](const Call& call) {
            return call.kind == Call::Kind::Enter && Ordered(call.first, call.second) == pair;
        });
        if (queuedEnter != queue_.end()) {
            queue_.erase(queuedEnter);
        } else {
            // The pair is already out of triggers_, so the next Update could not notice that it
            // ended; the Leave has to be queued here.
            queue_.push_back(Between(Call::Kind::Leave, pair));
        }
    }
    const std::vector<Pair> contacts = contacts_.order;
    for (const Pair& pair : contacts) {
        // Only a static collider's proxy can match. Contacts of a body's part are stored under the
        // body and stay.
        if (pair.first == &proxy || pair.second == &proxy) contacts_.Erase(pair);
    }
}

// Once forgotten, a pair that touches again after the body returns is reported as a new contact.
void ContactTracker::BodyRemoved(const BodyProxy& proxy) {
    const std::vector<Pair> contacts = contacts_.order;
    for (const Pair& pair : contacts) {
        if (pair.first == &proxy || pair.second == &proxy) contacts_.Erase(pair);
    }
}

void ContactTracker::Deliver() {
    if (delivering_) return;
    delivering_ = true;
    while (!queue_.empty()) {
        const Call call = std::move(queue_.front());
        // Popped before it runs, because handlers can add to the queue or erase from it. If a
        // handler removes the collider of an Enter being delivered, ColliderRemoved no longer
        // finds that Enter and queues the matching Leave.
        queue_.pop_front();
        Run(call);
    }
    delivering_ = false;
}

void ContactTracker::Run(const Call& call) {
    switch (call.kind) {
        case Call::Kind::Enter:
            Tell(call.first->object(), [&](Component& c) { c.OnTriggerEntered(*call.second); });
            Tell(call.second->object(), [&](Component& c) { c.OnTriggerEntered(*call.first); });
            break;
        case Call::Kind::Leave:
            Tell(call.first->object(), [&](Component& c) { c.OnTriggerLeft(*call.second); });
            Tell(call.second->object(), [&](Component& c) { c.OnTriggerLeft(*call.first); });
            break;
        // One side only: QueueContacts has queued a separate call for each object.
        case Call::Kind::Touch:
            Tell(*call.receiver, [&](Component& c) { c.OnContact(call.contact); });
            break;
    }
}

}  // namespace rt
