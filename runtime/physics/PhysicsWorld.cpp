/*
 * Mirrors live colliders and bodies into a Bullet world, steps it and answers ray and sweep
 * queries. Adding components only records proxies and sets a flag; Prepare later places waiting
 * colliders, as parts of a body's compound shape or as collision objects of their own, and then
 * rebuilds changed bodies. A physics step pulls object poses into Bullet, simulates, writes
 * dynamic poses back and delivers contacts. Proxies are shared by raw pointer between the lists
 * here and Bullet's user pointers, so a removal clears those before the proxy is freed.
 */
#include "runtime/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/core/Camera.h"
#include "runtime/core/Log.h"
#include "runtime/core/SceneObject.h"
#include "runtime/physics/BodyProxy.h"
#include "runtime/physics/BulletMath.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/ColliderProxy.h"
#include "runtime/physics/ColliderShape.h"
#include "runtime/physics/ContactTracker.h"
#include "runtime/physics/PhysicsBody.h"

namespace rt {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

// Broadphase groups. Static things pair only with things that belong to bodies.
enum Group : int { kStaticSolid = 1, kBodySolid = 2, kStaticTrigger = 4, kBodyTrigger = 8 };
// Bullet's default filter pairs two objects only if each one's group is in the other's mask. A
// static trigger (4) against a static solid's mask (2 | 8 = 10) gives 0, so they never pair. A
// static solid (1) and a body's solid shape (2, mask 15) do, since 1 is in 15 and 2 is in 10.
constexpr int kPairsWithBodies = kBodySolid | kBodyTrigger;
constexpr int kPairsWithAll = kStaticSolid | kBodySolid | kStaticTrigger | kBodyTrigger;

// Caps rays and sweeps, so that even an infinite maxDistance gives a finite end point.
constexpr float kMaxRayLength = 10000.0f;

// Where a collider's shape or a body sits in the world (no scale: shapes carry it).
struct Frame {
    Vec3 position;
    Quat rotation;
};

Frame FrameOf(const ColliderProxy& collider) {
    return {collider.collider->worldCenter(), collider.object->rotation()};
}
Frame FrameOf(const BodyProxy& body) {
    return {body.object->position(), body.object->rotation()};
}
btTransform ToBullet(const Frame& frame) {
    return bullet::ToBullet(frame.position, frame.rotation);
}

// Expresses a part's pose in the body's axes, as a compound child needs it. With the body turned
// 90° about z and the part 2 m away along world y, the inverse rotation gives a local offset of
// (2, 0, 0).
btTransform Relative(const Frame& body, const Frame& part) {
    const Quat inverse = glm::inverse(body.rotation);
    return bullet::ToBullet(inverse * (part.position - body.position), inverse * part.rotation);
}

// Tolerates rounding: origins may differ by under 0.1 mm (1e-8 is a squared distance) and
// rotations by roughly 0.16°. The absolute value is needed because q and -q are the same rotation.
bool Near(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance2(b.getOrigin()) < 1e-8f &&
           std::abs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-6f;
}

// Bit for bit: the cached matrix is a copy, so an unmoved object compares equal (and fast).
bool Same(const Mat4& a, const Mat4& b) {
    return std::memcmp(&a, &b, sizeof(Mat4)) == 0;
}

bool IsNonConvexMesh(const Collider& collider) {
    const auto* mesh = dynamic_cast<const MeshCollider*>(&collider);
    return mesh && !mesh->convex;
}

// The negated test also catches NaN, which a plain `mass <= 0` would let through. Settings are
// compared with the applied ones in this cleaned form, so a body with mass 0 matches its applied 1
// and is not rebuilt, with a new error line, every step.
BodyProxy::Settings Sanitized(BodyProxy::Settings settings) {
    if (!(settings.mass > 0.0f)) settings.mass = 1.0f;
    return settings;
}

// Wakes the bodies whose bounds meet a box: a static collider appeared, moved or went away there.
struct WakeBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (BodyProxy::Of(object)) object->activate();
        return true;
    }
};

// The closest solid collider on the mask's layers along a ray.
class ClosestSolid : public btCollisionWorld::ClosestRayResultCallback {
public:
    ClosestSolid(const btVector3& from, const btVector3& to, std::uint32_t layerMask)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask) {}

    // A coarse filter ahead of the shape test. A collider with its own object can be judged by
    // layer here; a body can't, because its parts may sit on different layers.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const ColliderProxy* collider = ColliderProxy::Of(object)) return collider->HitByRays(layerMask_);
        return BodyProxy::Of(object) != nullptr;  // its parts are sorted out one by one below
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ColliderProxy* hit = ColliderProxy::Of(result.m_collisionObject);
        if (!hit) {
            const BodyProxy* body = BodyProxy::Of(result.m_collisionObject);
            const auto* info = result.m_localShapeInfo;
            // A hit on a body names its compound, so the shape info is what tells which child was
            // struck. Without info the lookup falls back to part -1, index 0.
            hit = body ? body->PartAt(info ? info->m_shapePart : -1, info ? info->m_triangleIndex : 0)
                       : nullptr;
            // Returning the unchanged fraction rejects the hit without shortening the ray, so a
            // part on another layer doesn't hide what lies behind it.
            if (!hit || !hit->HitByRays(layerMask_)) return m_closestHitFraction;
        }
        // Bullet reports only hits nearer than the current fraction, and the base call below
        // lowers it, so the last collider stored is the closest one.
        hit_ = hit;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const ColliderProxy* hit() const { return hit_; }

private:
    std::uint32_t layerMask_;
    const ColliderProxy* hit_ = nullptr;
};

// `object` is `ignored` or one of its descendants.
bool Within(const SceneObject& object, const SceneObject* ignored) {
    // A null `ignored` matches nothing.
    return ignored && (&object == ignored || object.IsDescendantOf(*ignored));
}

// The first solid collider on the mask's layers that a swept shape moves into.
class ClosestSolidSweep : public btCollisionWorld::ClosestConvexResultCallback {
public:
    ClosestSolidSweep(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                      const SceneObject* ignore)
        : ClosestConvexResultCallback(from, to), layerMask_(layerMask), ignore_(ignore) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (const ColliderProxy* collider = ColliderProxy::Of(object)) return Hittable(*collider);
        // An ignored body is skipped before its shapes are met: a sweep starting inside them is costly.
        // Other bodies' parts are sorted out one by one below.
        const BodyProxy* body = BodyProxy::Of(object);
        return body && !Within(*body->object, ignore_);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const btCollisionObject* object = result.m_hitCollisionObject;
        const ColliderProxy* hit = ColliderProxy::Of(object);
        if (!hit) {
            const BodyProxy* body = BodyProxy::Of(object);
            const auto* info = result.m_localShapeInfo;
            hit = body ? body->PartAt(info ? info->m_shapePart : -1, info ? info->m_triangleIndex : 0)
                       : nullptr;
        }
        // Unlike the ray query, parts are checked against the ignored object too: a body above it
        // in the hierarchy passes needsCollision, yet may own colliders on it or below it.
        if (!hit || !Hittable(*hit)) return m_closestHitFraction;
        hit_ = hit;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const ColliderProxy* hit() const { return hit_; }

private:
    bool Hittable(const ColliderProxy& collider) const {
        return collider.HitByRays(layerMask_) && !Within(*collider.object, ignore_);
    }

    std::uint32_t layerMask_;
    const SceneObject* ignore_;
    const ColliderProxy* hit_ = nullptr;
};

}  // namespace

struct PhysicsWorld::Impl {
    Impl();
    ~Impl();

    void Prepare();
    BodyProxy* FindOwner(const ColliderProxy& collider) const;
    bool OwnerChanged(const ColliderProxy& collider) const;
    void Place(ColliderProxy& collider);
    void PlaceOwn(ColliderProxy& collider, BodyProxy* body);
    void Unplace(ColliderProxy& collider);
    void MarkPending(ColliderProxy& collider);
    std::unique_ptr<ColliderShape> BuildPartShape(const ColliderProxy& part, bool kinematic) const;
    void Rebuild(BodyProxy& body);
    void ApplySettings(BodyProxy& body, const BodyProxy::Settings& settings);
    BodyProxy* ReadyBody(const PhysicsBody& body);
    void SyncPoses();
    void SyncBody(BodyProxy& body, std::vector<ColliderProxy*>& rehome);
    void SyncOwn(ColliderProxy& collider, std::vector<ColliderProxy*>& rehome);
    void WakeAround(const btCollisionObject& object);
    void WriteBack();

    // The order of these members matters: the world is built from the four before it and is
    // destroyed before them.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};

    // The maps own the proxies through unique_ptr, so a proxy's address survives rehashing. The
    // vectors below and Bullet's user pointers rely on that.
    std::unordered_map<const Collider*, std::unique_ptr<ColliderProxy>> colliders;
    std::unordered_map<const PhysicsBody*, std::unique_ptr<BodyProxy>> bodies;
    // Placed colliders with their own collision object, with the pose they were put at: checked every
    // step, so kept together in one array.
    struct Owning {
        ColliderProxy* collider;
        const SceneObject* object;
        const SceneObject* parent;
        Mat4 matrix;
    };
    // Each entry's position is kept in its collider's ownIndex, which lets Unplace remove it
    // without a search.
    std::vector<Owning> owning;
    std::vector<BodyProxy*> bodyList;     // in the order they went live
    std::vector<ColliderProxy*> pending;  // live colliders waiting to be placed
    // Set whenever a collider waits to be placed or a body must be rebuilt because its membership
    // changed; Prepare clears it.
    bool structureChanged = false;
    ContactTracker contacts;
};

PhysicsWorld::Impl::Impl() {
    world.setGravity(ToBullet(kDefaultGravity));
    // Only moving objects need new bounds each step; moved static ones get theirs in SyncOwn.
    world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::Impl::~Impl() {
    // The proxies own the Bullet objects and are destroyed before `world`, as members declared
    // after it. Everything is therefore taken out here, while both sides still exist.
    for (const Owning& entry : owning) world.removeCollisionObject(entry.collider->own.get());
    for (BodyProxy* body : bodyList) {
        for (btActionInterface* action : body->actions) world.removeAction(action);
        if (body->inWorld) world.removeRigidBody(body->rigid.get());
    }
}

// ---- structure: which collider is where -----------------------------------------------------------------

void PhysicsWorld::Impl::Prepare() {
    // Makes the check cheap enough for queries and velocity reads to run it first every time.
    if (!structureChanged) return;
    structureChanged = false;
    const std::vector<ColliderProxy*> waiting = std::move(pending);
    pending.clear();
    // All colliders are placed before any body is rebuilt, so a body that gains five colliders at
    // once is rebuilt once, not five times.
    for (ColliderProxy* collider : waiting) Place(*collider);
    for (BodyProxy* body : bodyList) {
        if (body->dirty) Rebuild(*body);
    }
}

// Walks up from the collider's own object, so the nearest body wins. A PhysicsBody that isn't
// registered in `bodies` is passed over, and the search goes on to its ancestors.
BodyProxy* PhysicsWorld::Impl::FindOwner(const ColliderProxy& collider) const {
    for (const SceneObject* at = collider.object; at; at = at->parent()) {
        for (const auto& component : at->components()) {
            auto* body = dynamic_cast<const PhysicsBody*>(component.get());
            if (!body) continue;
            if (auto found = bodies.find(body); found != bodies.end()) return found->second.get();
        }
    }
    return nullptr;
}

// Compares the recorded owner with the one the hierarchy gives now. SyncBody and SyncOwn call it
// only after a matrix or parent change, which spares the walk up the tree for colliders at rest.
bool PhysicsWorld::Impl::OwnerChanged(const ColliderProxy& collider) const {
    // On the body's own object it stays the body's (its removal re-places the colliders anyway).
    if (collider.body && collider.object == collider.body->object) return false;
    return FindOwner(collider) != collider.body;
}

void PhysicsWorld::Impl::Place(ColliderProxy& collider) {
    // Set before the shape is built, so a collider whose shape fails still counts as placed. It is
    // then not retried, or logged again, until MarkPending puts it back in the queue.
    collider.placed = true;
    collider.trigger = collider.collider->isTrigger;
    collider.lastMatrix = collider.object->worldMatrix();
    collider.lastParent = collider.object->parent();
    BodyProxy* owner = FindOwner(collider);
    // Only solid colliders join the compound. A trigger under a body keeps an object of its own,
    // because the no-response flag applies to a whole collision object and would switch off the
    // solid parts as well.
    const bool part = owner && !collider.trigger;
    collider.shape = part ? BuildPartShape(collider, owner->Wanted().kinematic)
                          : ColliderShape::Build(*collider.collider, true);
    if (!collider.shape) {
        Log::Error("the mesh collider on \"" + collider.object->name() +
                   "\" has no triangles; it stays out of the physics world");
        return;
    }
    if (!part) {
        PlaceOwn(collider, owner);
        return;
    }
    // The part gets no collision object; marking the body dirty makes Prepare build it into the
    // compound.
    collider.body = owner;
    owner->parts.push_back(&collider);
    owner->dirty = true;
}

void PhysicsWorld::Impl::PlaceOwn(ColliderProxy& collider, BodyProxy* body) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(&collider.shape->shape());
    object->setWorldTransform(ToBullet(FrameOf(collider)));
    object->setUserPointer(&collider);
    object->setUserIndex(ColliderProxy::kUserIndex);
    // Static even when a body carries the trigger: SyncOwn moves it by setting its transform, and
    // the solver never does.
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // A trigger riding on a body moves every step; static ones sleep until something wakes near them.
    object->setActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const int group = collider.trigger ? (body ? kBodyTrigger : kStaticTrigger) : kStaticSolid;
    world.addCollisionObject(object.get(), group, body ? kPairsWithAll : kPairsWithBodies);
    collider.body = body;
    if (body) body->triggers.push_back(&collider);
    collider.own = std::move(object);
    collider.ownIndex = owning.size();
    // Stores the pose just used, so the next SyncPoses skips this collider unless its object moves
    // or changes parent.
    owning.push_back({&collider, collider.object, collider.object->parent(), collider.object->worldMatrix()});
    if (!body) WakeAround(*collider.own);
}

// Undoes Place and leaves the collider without an owner. Calling it on a collider that isn't
// placed does nothing, and one whose shape failed has neither an object nor a body to leave.
void PhysicsWorld::Impl::Unplace(ColliderProxy& collider) {
    if (!collider.placed) return;
    collider.placed = false;
    if (collider.own) {
        // Done while the object still has its shape and transform, which give the box to search.
        // Bodies resting on it would otherwise stay asleep in mid-air.
        if (!collider.body) WakeAround(*collider.own);
        world.removeCollisionObject(collider.own.get());
        // Fills the gap with the last entry and corrects that entry's index. With entries A, B, C,
        // removing A moves C to 0; removing C only pops it.
        owning[collider.ownIndex] = owning.back();
        owning[collider.ownIndex].collider->ownIndex = collider.ownIndex;
        owning.pop_back();
        if (collider.body) std::erase(collider.body->triggers, &collider);
        collider.own.reset();
    } else if (BodyProxy* body = collider.body) {
        // The body leaves the world until it is rebuilt without this part.
        std::erase(body->parts, &collider);
        // The compound still points at this part's shape, which may be freed right after this
        // call, so the body must not be simulated or queried until Rebuild replaces the compound.
        if (body->inWorld) world.removeRigidBody(body->rigid.get());
        body->inWorld = false;
        body->dirty = true;
        structureChanged = true;
    }
    collider.body = nullptr;
}

void PhysicsWorld::Impl::MarkPending(ColliderProxy& collider) {
    Unplace(collider);
    // A collider can be marked several times before the next Prepare. A duplicate entry would
    // place it twice.
    if (std::find(pending.begin(), pending.end(), &collider) == pending.end()) pending.push_back(&collider);
    structureChanged = true;
}

std::unique_ptr<ColliderShape> PhysicsWorld::Impl::BuildPartShape(const ColliderProxy& part,
                                                                  bool kinematic) const {
    if (!kinematic && IsNonConvexMesh(*part.collider)) {
        Log::Error("the non-convex mesh collider on \"" + part.object->name() +
                   "\" belongs to a dynamic body; its convex hull is used");
    }
    return ColliderShape::Build(*part.collider, kinematic);
}

// Builds the compound from the current parts, and creates the rigid body the first time or reuses
// it later, so pointers to it survive a rebuild. Velocities are carried over; the pose comes from
// the object.
void PhysicsWorld::Impl::Rebuild(BodyProxy& body) {
    const BodyProxy::Settings wanted = Sanitized(body.Wanted());
    if (wanted.mass != body.Wanted().mass && !wanted.kinematic) {
        Log::Error("the body of \"" + body.object->name() + "\" has no positive mass; it weighs 1 kg");
    }
    PhysicsBody& component = *body.component;
    btVector3 linear = ToBullet(component.heldVelocity_);
    btVector3 angular = ToBullet(component.heldAngularVelocity_);
    // The held velocities matter only for the first build after activation. From then on the rigid
    // body has the current ones.
    if (body.rigid) {
        linear = body.rigid->getLinearVelocity();
        angular = body.rigid->getAngularVelocity();
    }
    if (wanted.kinematic) linear = angular = btVector3(0, 0, 0);
    // Taken out before the shape changes, so pairs cached for the old compound are dropped and the
    // broadphase gets new bounds and a new mask on re-adding.
    if (body.inWorld) world.removeRigidBody(body.rigid.get());

    const Frame frame = FrameOf(body);
    auto compound = std::make_unique<btCompoundShape>();
    // Child i of the compound is parts[i]. SyncBody relies on this when it moves a single child.
    for (ColliderProxy* part : body.parts) {
        // A non-convex mesh is kept as triangles only while the body is kinematic.
        if (IsNonConvexMesh(*part->collider) && part->shape->concave() != wanted.kinematic) {
            part->shape = BuildPartShape(*part, wanted.kinematic);
        }
        compound->addChildShape(Relative(frame, FrameOf(*part)), &part->shape->shape());
    }
    if (!body.rigid) {
        // Mass 0 is a placeholder; ApplySettings sets the real mass and inertia below.
        body.rigid = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0, nullptr, compound.get()));
        body.rigid->setUserPointer(&body);
        body.rigid->setUserIndex(BodyProxy::kUserIndex);
    } else {
        body.rigid->setCollisionShape(compound.get());
    }
    // Frees the old compound only now that the rigid body points at the new one. It must also
    // precede ApplySettings, which computes inertia from body.compound.
    body.compound = std::move(compound);
    ApplySettings(body, wanted);
    const btTransform pose = ToBullet(frame);
    body.rigid->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between interpolation pose and world
    // pose. Setting both here keeps a rebuild from showing up as motion.
    body.rigid->setInterpolationWorldTransform(pose);
    body.rigid->setLinearVelocity(linear);
    body.rigid->setAngularVelocity(angular);
    body.rigid->setInterpolationLinearVelocity(linear);
    body.rigid->setInterpolationAngularVelocity(angular);
    // A body without solid parts still moves, but pairs with nothing.
    world.addRigidBody(body.rigid.get(), kBodySolid, body.parts.empty() ? 0 : kPairsWithAll);
    body.inWorld = true;
    body.dirty = false;
    body.lastMatrix = body.object->worldMatrix();
}

void PhysicsWorld::Impl::ApplySettings(BodyProxy& body, const BodyProxy::Settings& settings) {
    btRigidBody& rigid = *body.rigid;
    // Only the two flags handled here are cleared. The static flag is left to setMassProps, which
    // sets it for mass 0 and clears it for any other mass.
    int flags = rigid.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (settings.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (!settings.response) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    rigid.setCollisionFlags(flags);
    if (settings.kinematic) {
        rigid.setMassProps(0, btVector3(0, 0, 0));
        // Forced, because setActivationState doesn't leave DISABLE_DEACTIVATION once it is set. A
        // kinematic body stays awake so that its motion keeps acting on what it touches.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Without parts the body gets the inertia of a 1 m cube.
        btVector3 inertia = btVector3(1, 1, 1) * (settings.mass / 6.0f);
        // The default above is m / 6 per axis, so 3 kg gives 0.5 kg·m². With parts, the compound
        // overwrites it.
        if (body.compound->getNumChildShapes() > 0)
            body.compound->calculateLocalInertia(settings.mass, inertia);
        rigid.setMassProps(settings.mass, inertia);
        rigid.forceActivationState(ACTIVE_TAG);
        rigid.setDeactivationTime(0);
    }
    const int gravityFlag = BT_DISABLE_WORLD_GRAVITY;
    // The flag is needed besides the zero gravity below: without it, adding the body to the world
    // or changing the world's gravity would give the body the world's value again.
    rigid.setFlags(settings.gravity ? rigid.getFlags() & ~gravityFlag : rigid.getFlags() | gravityFlag);
    rigid.setGravity(settings.gravity ? world.getGravity() : btVector3(0, 0, 0));
    rigid.updateInertiaTensor();
    // Records the cleaned settings that later checks compare against to notice an edited field.
    body.applied = settings;
}

// Gives the body's proxy with structure and settings up to date, or null if the body isn't
// registered. It doesn't read object poses, except where it has to rebuild.
BodyProxy* PhysicsWorld::Impl::ReadyBody(const PhysicsBody& component) {
    Prepare();
    const auto found = bodies.find(&component);
    if (found == bodies.end()) return nullptr;
    BodyProxy& body = *found->second;
    if (Sanitized(body.Wanted()) != body.applied) Rebuild(body);
    return &body;
}

// ---- poses ----------------------------------------------------------------------------------------------

void PhysicsWorld::Impl::SyncPoses() {
    // Comes first so that removed parts are gone and waiting colliders have their shapes before
    // the loops below look at them.
    Prepare();
    std::vector<ColliderProxy*> rehome;
    // Colliders that need a new owner or scale are only gathered here. Moving them at once would
    // erase from `parts` and `owning` while these loops run over them.
    for (BodyProxy* body : bodyList) SyncBody(*body, rehome);
    for (Owning& entry : owning) {
        const Mat4& matrix = entry.object->worldMatrix();
        if (Same(matrix, entry.matrix) && entry.object->parent() == entry.parent) continue;
        entry.matrix = matrix;
        entry.parent = entry.object->parent();
        SyncOwn(*entry.collider, rehome);
    }
    if (rehome.empty()) return;
    for (ColliderProxy* collider : rehome) MarkPending(*collider);
    // Places the gathered colliders now, so the coming step already sees them under their new
    // owner.
    Prepare();
}

void PhysicsWorld::Impl::SyncBody(BodyProxy& body, std::vector<ColliderProxy*>& rehome) {
    // A changed field only marks the body; the rebuild waits until the parts have been checked.
    if (Sanitized(body.Wanted()) != body.applied) body.dirty = true;
    const Frame frame = FrameOf(body);
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        ColliderProxy& part = *body.parts[i];
        const Mat4& matrix = part.object->worldMatrix();
        if (Same(matrix, part.lastMatrix) && part.object->parent() == part.lastParent) continue;
        part.lastMatrix = matrix;
        part.lastParent = part.object->parent();
        // Scale is built into the shape, so a change of scale needs a new shape, not just a new
        // transform.
        if (OwnerChanged(part) || part.shape->scale() != part.collider->worldScale()) {
            rehome.push_back(&part);
            continue;
        }
        if (part.object == body.object) continue;  // its place in the body is fixed by its centre
        const btTransform relative = Relative(frame, FrameOf(part));
        // When the whole body moves, the matrices of its child objects change but their offsets
        // don't. A body going from x = 0 to x = 100 keeps a child at 1 m, and Near then spares the
        // compound an update.
        if (!Near(relative, body.compound->getChildTransform(static_cast<int>(i)))) {
            body.compound->updateChildTransform(static_cast<int>(i), relative);
        }
    }
    if (body.dirty) {
        Rebuild(body);
        // Rebuild has already taken the object's pose and stored its matrix.
        return;
    }
    const Mat4& matrix = body.object->worldMatrix();
    if (Same(matrix, body.lastMatrix)) return;
    // Moved by code: a kinematic body follows, a dynamic one is put there and keeps its velocity.
    body.lastMatrix = matrix;
    const btTransform pose = ToBullet(frame);
    body.rigid->setWorldTransform(pose);
    // For a kinematic body the interpolation pose stays behind on purpose, since Bullet turns the
    // gap into velocity: 0.1 m over a 0.02 s step reads as 5 m/s. A dynamic body gets both poses,
    // so the jump doesn't count as motion, and is woken.
    if (body.dynamic()) {
        body.rigid->setInterpolationWorldTransform(pose);
        body.rigid->activate(true);
    }
    world.updateSingleAabb(body.rigid.get());
}

void PhysicsWorld::Impl::SyncOwn(ColliderProxy& collider, std::vector<ColliderProxy*>& rehome) {
    if (OwnerChanged(collider) || collider.shape->scale() != collider.collider->worldScale()) {
        rehome.push_back(&collider);
        return;
    }
    // Wakes bodies at the old place, which may have lost their support, and after the move those
    // at the new place, which may now be touched.
    if (!collider.body) WakeAround(*collider.own);
    collider.own->setWorldTransform(ToBullet(FrameOf(collider)));
    world.updateSingleAabb(collider.own.get());
    if (!collider.body) WakeAround(*collider.own);
}

void PhysicsWorld::Impl::WakeAround(const btCollisionObject& object) {
    btVector3 min;
    btVector3 max;
    // Uses the shape's world box, so bodies that are merely near may wake too.
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    WakeBodies wake;
    broadphase.aabbTest(min, max, wake);
}

void PhysicsWorld::Impl::WriteBack() {
    for (BodyProxy* body : bodyList) {
        // Sleeping bodies haven't moved, and a kinematic body takes its pose from the object, not
        // the other way round.
        if (!body->inWorld || !body->dynamic() || !body->rigid->isActive()) continue;
        const btTransform& pose = body->rigid->getWorldTransform();
        body->object->SetPositionAndRotation(FromBullet(pose.getOrigin()), FromBullet(pose.getRotation()));
        // Without this, the next SyncBody would take the simulation's own write for a move by code
        // and put the body there again.
        body->lastMatrix = body->object->worldMatrix();
    }
}

// ---- the service ----------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() = default;

// Creates the service on first use, so a runtime without physics components doesn't pay for a
// world.
PhysicsWorld& PhysicsWorld::Of(Runtime& runtime) {
    if (auto* world = runtime.GetService<PhysicsWorld>()) return *world;
    return runtime.AddService<PhysicsWorld>();
}

Vec3 PhysicsWorld::gravity() const {
    return FromBullet(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vec3& gravity) {
    impl_->world.setGravity(ToBullet(gravity));
}

namespace {

// The hit of a closest-hit query that ran over `reach` metres, if it found one.
template <class Query>
std::optional<RaycastHit> HitOf(const Query& query, float reach) {
    // A template because Bullet's ray and sweep callbacks share these field names but no base
    // class that holds them.
    if (!query.hit()) return std::nullopt;
    const ColliderProxy& hit = *query.hit();
    return RaycastHit{hit.collider,
                      hit.object,
                      hit.body ? hit.body->component : nullptr,
                      FromBullet(query.m_hitPointWorld),
                      glm::normalize(FromBullet(query.m_hitNormalWorld)),
                      query.m_closestHitFraction * reach};
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask) {
    // Places waiting colliders but doesn't pick up objects moved by code; those are found at their
    // last synced pose until SyncPoses runs.
    impl_->Prepare();
    const float length = glm::length(direction);
    // Written as negations so that NaN also ends in no hit.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float reach = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBullet(origin);
    // The direction needn't be a unit vector. With length 2 and a reach of 10 it is scaled by 5,
    // giving a ray of 10 m, and a hit at fraction 0.25 is then 2.5 m away.
    const btVector3 to = ToBullet(origin + direction * (reach / length));
    ClosestSolid query(from, to, layerMask);
    impl_->world.rayTest(from, to, query);
    return HitOf(query, reach);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Camera& camera, const Vec2& screenPixel,
                                                float maxDistance, std::uint32_t layerMask) {
    const Ray ray = camera.ScreenPointToRay(screenPixel);
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

std::optional<RaycastHit> PhysicsWorld::SweepCapsule(const Vec3& center, float radius, float height,
                                                     const Vec3& direction, float maxDistance,
                                                     std::uint32_t layerMask, const SceneObject* ignore) {
    impl_->Prepare();
    const float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || !(radius > 0.0f)) return std::nullopt;
    const float reach = std::min(maxDistance, kMaxRayLength);
    // `height` includes both caps, while Bullet wants only the part between them: radius 0.5 and
    // height 2 give 1. A height below the diameter gives 0, a sphere. The capsule stands along y
    // and isn't turned.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    const btTransform from = bullet::ToBullet(center, IdentityQuat());
    const btTransform to = bullet::ToBullet(center + direction * (reach / length), IdentityQuat());
    ClosestSolidSweep query(from.getOrigin(), to.getOrigin(), layerMask, ignore);
    impl_->world.convexSweepTest(&capsule, from, to, query);
    return HitOf(query, reach);
}

void PhysicsWorld::SyncPoses() {
    impl_->SyncPoses();
}

void PhysicsWorld::OnPhysicsStep(float step) {
    // Has to come first: it applies moves made by code and builds the rigid bodies that the loop
    // below reads without a null check.
    impl_->SyncPoses();
    for (BodyProxy* body : impl_->bodyList) {
        // Saved now because the solver changes velocities when it resolves contacts.
        body->velocityBeforeStep = FromBullet(body->rigid->getLinearVelocity());
    }
    // With 0 substeps Bullet advances once by exactly `step`, without splitting or saving up time.
    impl_->world.stepSimulation(step, 0);
    impl_->WriteBack();
    impl_->contacts.Update(impl_->dispatcher);
    // Runs after WriteBack, so objects already have their new poses when contacts are delivered.
    impl_->contacts.Deliver();
}

void PhysicsWorld::AddCollider(Collider& collider) {
    auto proxy = std::make_unique<ColliderProxy>(collider);
    // Only queued here. The shape is built at the next Prepare, so fields set in between still
    // count.
    impl_->pending.push_back(proxy.get());
    impl_->structureChanged = true;
    impl_->colliders.emplace(&collider, std::move(proxy));
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    const auto found = impl_->colliders.find(&collider);
    if (found == impl_->colliders.end()) return;
    ColliderProxy& proxy = *found->second;
    impl_->Unplace(proxy);
    // Needed for a collider that goes away before any Prepare has placed it.
    std::erase(impl_->pending, &proxy);
    // Must run while the proxy exists; it is freed on the next line.
    impl_->contacts.ColliderRemoved(proxy);
    impl_->colliders.erase(found);
    impl_->contacts.Deliver();
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (const auto found = impl_->colliders.find(&collider); found != impl_->colliders.end()) {
        impl_->MarkPending(*found->second);
    }
}

void PhysicsWorld::AddBody(PhysicsBody& body) {
    auto proxy = std::make_unique<BodyProxy>(body);
    impl_->bodyList.push_back(proxy.get());
    impl_->bodies.emplace(&body, std::move(proxy));
    impl_->structureChanged = true;
    // Colliders already live below the body may belong to it now.
    for (Collider* collider : body.object().GetAllInChildren<Collider>()) {
        const auto found = impl_->colliders.find(collider);
        // Colliders not yet placed are already queued and will find this body by themselves.
        if (found != impl_->colliders.end() && found->second->placed) impl_->MarkPending(*found->second);
    }
}

void PhysicsWorld::RemoveBody(PhysicsBody& body) {
    const auto found = impl_->bodies.find(&body);
    if (found == impl_->bodies.end()) return;
    BodyProxy& proxy = *found->second;
    if (proxy.rigid) {
        // Saved so that the component reports its last motion while out of the world and resumes
        // with it when activated again.
        body.heldVelocity_ = FromBullet(proxy.rigid->getLinearVelocity());
        body.heldAngularVelocity_ = FromBullet(proxy.rigid->getAngularVelocity());
        if (proxy.inWorld) impl_->world.removeRigidBody(proxy.rigid.get());
        // Tells Unplace, called for each part below, that the rigid body has already left the
        // world.
        proxy.inWorld = false;
    }
    for (btActionInterface* action : proxy.actions) impl_->world.removeAction(action);
    // Iterates over copies, because MarkPending erases each collider from the original list. The
    // colliders are placed at the next Prepare, when this body is no longer in `bodies`, so they
    // go to a body further up or become static.
    for (ColliderProxy* part : std::vector(proxy.parts)) impl_->MarkPending(*part);
    for (ColliderProxy* trigger : std::vector(proxy.triggers)) impl_->MarkPending(*trigger);
    impl_->contacts.BodyRemoved(proxy);
    std::erase(impl_->bodyList, &proxy);
    impl_->bodies.erase(found);
}

Vec3 PhysicsWorld::VelocityOf(const PhysicsBody& body, bool angular) const {
    const BodyProxy* proxy = impl_->ReadyBody(body);
    // An unregistered body reads as at rest.
    if (!proxy) return Vec3(0.0f);
    return FromBullet(angular ? proxy->rigid->getAngularVelocity() : proxy->rigid->getLinearVelocity());
}

void PhysicsWorld::SetVelocityOf(PhysicsBody& body, const Vec3& velocity, bool angular) {
    BodyProxy* proxy = impl_->ReadyBody(body);
    // A kinematic body's velocity comes from its object's motion, so a value set here is ignored.
    if (!proxy || !proxy->dynamic()) return;
    if (angular) {
        proxy->rigid->setAngularVelocity(ToBullet(velocity));
    } else {
        proxy->rigid->setLinearVelocity(ToBullet(velocity));
    }
    // A sleeping body isn't integrated, so without waking it the new velocity would have no
    // effect.
    proxy->rigid->activate(true);
}

void PhysicsWorld::Push(PhysicsBody& body, const Vec3& amount, PushMode mode, bool torque) {
    BodyProxy* proxy = impl_->ReadyBody(body);
    if (!proxy || !proxy->dynamic()) return;
    btRigidBody& rigid = *proxy->rigid;
    const btVector3 value = ToBullet(amount);
    switch (mode) {
        case PushMode::Force:
            // Bullet adds forces and torques up until the step uses and clears them, so several
            // pushes before one step combine.
            torque ? rigid.applyTorque(value) : rigid.applyCentralForce(value);
            break;
        case PushMode::Acceleration:
            if (torque) {
                // Torque = inertia × angular acceleration, in the body's own axes.
                const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
                // The transpose takes the vector into the body's axes, where inertia is one number
                // per axis, and the basis takes the result back. Unrotated, with inertia 2 about
                // y, 4 rad/s² about y needs a torque of 8.
                rigid.applyTorque(basis * ((basis.transpose() * value) * rigid.getLocalInertia()));
            } else {
                // Uses the applied mass, already corrected if the field wasn't positive: 3 m/s² on
                // 2 kg becomes 6 N.
                rigid.applyCentralForce(value * proxy->applied.mass);
            }
            break;
        case PushMode::Impulse:
            torque ? rigid.applyTorqueImpulse(value) : rigid.applyCentralImpulse(value);
            break;
        case PushMode::VelocityChange:
            torque ? rigid.setAngularVelocity(rigid.getAngularVelocity() + value)
                   : rigid.setLinearVelocity(rigid.getLinearVelocity() + value);
            break;
        default:
            // Leaves before the wake-up below, so an unknown mode doesn't disturb a sleeping body.
            return;
    }
    rigid.activate(true);
}

btDiscreteDynamicsWorld& PhysicsWorld::bulletWorld() {
    // Prepare may add or remove bodies, so callers get the world with the structure already
    // current.
    impl_->Prepare();
    return impl_->world;
}

btRigidBody* PhysicsWorld::RigidBodyOf(PhysicsBody& body) {
    BodyProxy* proxy = impl_->ReadyBody(body);
    // The pointer stays the same through rebuilds and ends with the body's removal.
    return proxy ? proxy->rigid.get() : nullptr;
}

void PhysicsWorld::AddAction(PhysicsBody& body, btActionInterface& action) {
    const auto found = impl_->bodies.find(&body);
    if (found == impl_->bodies.end()) return;
    // The list lets RemoveBody and the destructor detach the action from Bullet. The action isn't
    // owned here and must outlive its registration.
    found->second->actions.push_back(&action);
    impl_->world.addAction(&action);
}

void PhysicsWorld::RemoveAction(btActionInterface& action) {
    for (BodyProxy* body : impl_->bodyList) {
        // Bullet is told only if a body still lists the action, so removing one that already went
        // with its body does nothing.
        if (std::erase(body->actions, &action) > 0) impl_->world.removeAction(&action);
    }
}

bool PhysicsWorld::HasAction(const btActionInterface& action) const {
    for (const BodyProxy* body : impl_->bodyList) {
        if (std::find(body->actions.begin(), body->actions.end(), &action) != body->actions.end())
            return true;
    }
    return false;
}

}  // namespace rt
