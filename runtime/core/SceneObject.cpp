/*
 * Keeps a tree of objects consistent in three respects: who owns whom, world transforms, and which
 * components are live. Local position, rotation and scale are the stored truth; the transform
 * setters mark the object and its subtree dirty, and the world getters recompute on demand, going
 * up through the parents first. Activation flows the other way, from a changed object down its
 * subtree through RefreshActivation, and is put off while the runtime holds hooks. SetParent
 * touches all three, so it reads the world pose first, then moves ownership, and refreshes
 * activation last.
 */
#include "runtime/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>

#include "runtime/core/Layers.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

namespace rt {

SceneObject::SceneObject(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= Layers::kCount) {
        Log::Error("layer " + std::to_string(layer) + " does not exist; \"" + name_ + "\" keeps its layer");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActivation();
}

SceneObject* SceneObject::Child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name && !child->IsDestroyed()) return child.get();
    }
    return nullptr;
}

// Takes one path segment per call and leaves the rest to the child. "Shelves/Shelf1" looks for a
// child "Shelves", which looks for "Shelf1", which gets an empty path and returns itself.
SceneObject* SceneObject::FindPath(std::string_view path) const {
    if (path.empty()) return const_cast<SceneObject*>(this);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    // Without the npos case, slash + 1 would wrap to 0 and hand the whole path down again, so the
    // last segment would never end the search.
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Names may repeat: try every child of that name.
    for (const auto& child : children_) {
        if (child->name_ != head || child->IsDestroyed()) continue;
        if (SceneObject* found = child->FindPath(rest)) return found;
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* above = parent_; above; above = above->parent_) {
        if (above == &ancestor) return true;
    }
    return false;
}

// The position counts every entry in the list, including destroyed siblings that are still in it.
// Roots are numbered in the runtime's own list.
std::size_t SceneObject::SiblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : runtime_->roots();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_) return;
    // A cycle would leave the objects owning each other and make every walk up parent_ endless, so
    // it is refused before anything changes.
    if (parent == this || (parent && parent->IsDescendantOf(*this))) {
        Log::Error("\"" + name_ + "\" cannot become a child of itself or of its own descendant");
        return;
    }
    if (IsDestroyed() || (parent && parent->IsDestroyed())) return;
    // Read before detaching, because world values are derived through the old parent. The reads
    // also clear the dirty flag, so that the marking further down reaches the children.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    // This local pointer is the object's only owner until the new parent or the root list takes it
    // over.
    std::unique_ptr<SceneObject> self = runtime_->DetachFromParent(*this);
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(std::move(self));
    } else {
        runtime_->AddRoot(std::move(self));
    }
    if (keepWorldPose) {
        SetPositionAndRotation(worldPosition, worldRotation);
        const Vec3 parentScale = parent ? parent->lossyScale() : Vec3(1.0f);
        // Solves world = parent * local for each axis. World scale 6 under a parent scale of -2
        // gives 6 / 2 * -1 = -3, and -2 * -3 is 6 again. The lower bound keeps a zero parent axis
        // from dividing by zero.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) * glm::sign(parentScale);
    }
    // Needed when the local values are kept: they now mean another world pose, though no setter
    // has run.
    MarkWorldDirty();
    RefreshActivation();
}

void SceneObject::SetLocalPosition(const Vec3& position) {
    localPosition_ = position;
    MarkWorldDirty();
}

void SceneObject::SetLocalRotation(const Quat& rotation) {
    // UpdateWorld turns this into a matrix with mat4_cast, which gives a pure rotation only for a
    // unit quaternion.
    localRotation_ = glm::normalize(rotation);
    MarkWorldDirty();
}

void SceneObject::SetLocalScale(const Vec3& scale) {
    localScale_ = scale;
    MarkWorldDirty();
}

// Relies on the rule that a clean object has only clean ancestors. UpdateWorld keeps it, since it
// brings the parent up to date before clearing its own flag.
void SceneObject::MarkWorldDirty() {
    if (worldDirty_) return;  // a dirty object's descendants are dirty already
    worldDirty_ = true;
    for (const auto& child : children_) child->MarkWorldDirty();
}

void SceneObject::UpdateWorld() const {
    if (!worldDirty_) return;
    // Applied right to left: scale, then rotation, then translation. A child at local x = 1 under
    // an unrotated parent at the origin with scale 2 lands at world x = 2.
    const Mat4 local = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                       glm::scale(Mat4(1.0f), localScale_);
    if (parent_) {
        world_ = parent_->worldMatrix() * local;
        // Rotation and scale are carried down separately rather than taken from the matrix, where
        // uneven parent scales can mix shear into them.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

const Mat4& SceneObject::worldMatrix() const {
    UpdateWorld();
    return world_;
}

Vec3 SceneObject::position() const {
    return Vec3(worldMatrix()[3]);
}

Quat SceneObject::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vec3 SceneObject::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void SceneObject::SetPosition(const Vec3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// Takes the parent's turn off first: under a parent turned 90 degrees, a world turn of 120 degrees
// about the same axis is stored as 30.
void SceneObject::SetRotation(const Quat& rotation) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void SceneObject::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 SceneObject::TransformPoint(const Vec3& local) const {
    return Vec3(worldMatrix() * Vec4(local, 1.0f));
}

Vec3 SceneObject::InverseTransformPoint(const Vec3& world) const {
    return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}

void SceneObject::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction to normalize, so the rotation stays
    // as it was.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(glm::quatLookAt(glm::normalize(direction), worldUp));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    // The back pointer must be set before Refresh, which reads the object's state through it.
    component->object_ = this;
    components_.push_back(std::move(component));
    if (runtime_->holdingHooks()) {
        runtime_->HoldUntilConstructed(*this);
    } else {
        components_.back()->Refresh();
    }
}

void SceneObject::RefreshActivation() {
    if (runtime_->holdingHooks()) {
        runtime_->HoldUntilConstructed(*this);
        return;
    }
    // Stored before any hook or child runs, because the children read their parent's
    // activeInTree_. A child whose own flag is on still becomes inactive under an inactive parent.
    activeInTree_ = activeSelf_ && !IsDestroyed() && !leavingTree_ && (!parent_ || parent_->activeInTree_);
    // Indexes, not iterators: hooks may add components or children meanwhile. Each component reads the
    // object's state afresh, so a hook that deactivates the object stops the rest from going live.
    if (activeInTree_) {
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->Refresh();
        for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
    } else {
        // Going inactive mirrors going live: children before components, each list from the back.
        // The index is checked again because a hook may have shortened the list.
        for (std::size_t i = children_.size(); i-- > 0;) {
            if (i < children_.size()) children_[i]->RefreshActivation();
        }
        for (std::size_t i = components_.size(); i-- > 0;) {
            if (i < components_.size()) components_[i]->Refresh();
        }
    }
}

// Only marks the subtree, and frees nothing. Clearing the anchor makes Refs to the object read
// empty while its memory still exists.
void SceneObject::MarkSubtreeDestroyed() {
    ClearAnchor();
    for (const auto& component : components_) component->MarkDestroyed();
    for (const auto& child : children_) child->MarkSubtreeDestroyed();
}

}  // namespace rt
