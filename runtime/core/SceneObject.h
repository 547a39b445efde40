#pragma once
// Scene objects: the nodes of a scene. An object has a name, a tag, a layer, its own active flag, a parent
// and ordered children, a transform and components. It is active in the tree when its own flag and the
// flags of all its ancestors are on. Parents own their children; the runtime owns the roots.
//
// Transform: local position, rotation (a quaternion; Euler access in degrees, see Math.h) and scale
// relative to the parent; world values are derived and cached until something above changes.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"

namespace rt {

class Runtime;

enum class Visit { ActiveOnly, All };

class SceneObject : public Referable {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // Layers are 0..31 (see Layers.h); other values are refused with an error line.
    void SetLayer(int layer);

    // Own flag / active in the tree.
    bool activeSelf() const { return activeSelf_; }
    bool activeInTree() const { return activeInTree_; }
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject* Child(std::size_t index) const;
    // The first direct child with this name.
    SceneObject* FindChild(std::string_view name) const;
    // A descendant by relative path ("Shelves/Shelf1").
    SceneObject* FindPath(std::string_view path) const;
    // Moves this object under `parent` (null: a root), as its last child; under the parent it already has
    // it stays where it is among its siblings. With keepWorldPose the object stays where it is in the
    // world; otherwise its local values are kept. Refused (with an error line) when `parent` is this
    // object or one of its descendants.
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    std::size_t SiblingIndex() const;
    bool IsDescendantOf(const SceneObject& ancestor) const;
    Runtime& runtime() const { return *runtime_; }

    // Local transform.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    void SetLocalScale(const Vec3& scale);

    // World transform.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    // The world scale, ignoring any shear from rotated, unevenly scaled parents.
    Vec3 lossyScale() const;
    const Mat4& worldMatrix() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const { return glm::inverse(rotation()) * world; }
    // Turns the object so that its forward axis points at `target`.
    void LookAt(const Vec3& target, const Vec3& worldUp = kUp);

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The first component of type T on this object (not destroyed), or null.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (component->IsDestroyed()) continue;
            if (auto* found = dynamic_cast<T*>(component.get())) return found;
        }
        return nullptr;
    }
    // On this object or its descendants, in tree order (depth first, parent before children).
    template <class T>
    T* GetInChildren(Visit visit = Visit::ActiveOnly) const {
        T* found = nullptr;
        VisitTree(visit, [&found](const SceneObject& object) {
            found = object.Get<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(Visit visit = Visit::ActiveOnly) const {
        std::vector<T*> found;
        VisitTree(visit, [&found](const SceneObject& object) {
            for (const auto& component : object.components_) {
                if (component->IsDestroyed()) continue;
                if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
            }
            return true;
        });
        return found;
    }
    // On this object or its ancestors, nearest first.
    template <class T>
    T* GetInParents() const {
        for (const SceneObject* object = this; object; object = object->parent_) {
            if (T* found = object->Get<T>()) return found;
        }
        return nullptr;
    }

    // Visits this object and its descendants depth first while `visitor` answers true; inactive subtrees
    // are skipped with Visit::ActiveOnly, destroyed ones always.
    template <class F>
    bool VisitTree(Visit visit, F&& visitor) const {
        if (IsDestroyed() || (visit == Visit::ActiveOnly && !activeInTree_)) return true;
        if (!visitor(*this)) return false;
        for (const auto& child : children_) {
            if (!child->VisitTree(visit, visitor)) return false;
        }
        return true;
    }

private:
    friend class Runtime;
    friend class Component;
    friend class CopyContext;

    SceneObject(Runtime& runtime, std::string name);

    void Attach(std::unique_ptr<Component> component);
    // Brings activeInTree and every component's hooks in line after a change at or above this object.
    void RefreshActivation();
    void MarkWorldDirty();
    void UpdateWorld() const;
    void MarkSubtreeDestroyed();

    Runtime* runtime_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInTree_ = false;
    bool keptAcrossLoads_ = false;
    bool leavingTree_ = false;  // being destroyed: its hooks are leaving the tree
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 localPosition_{0.0f};
    Quat localRotation_ = IdentityQuat();
    Vec3 localScale_{1.0f};
    mutable bool worldDirty_ = true;
    mutable Mat4 world_{1.0f};
    mutable Quat worldRotation_ = IdentityQuat();
    mutable Vec3 worldScale_{1.0f};
};

// Sets the own active flag of the referenced object; nothing when the reference is empty, so a scene may
// leave out an optional panel or marker.
inline void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace rt
