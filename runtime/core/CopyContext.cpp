/*
 * Copies a scene object tree and redirects the Refs inside the copy. CopyTree fills copies_ with
 * original anchor to copy anchor, while the hook gathers in slots_ the Refs constructed meanwhile;
 * Remap joins the two. It has to run after the whole tree is copied, since a Ref may point at an
 * object copied later than itself. Nested contexts form a stack through outer_, and the innermost
 * one receives the registrations.
 */
#include "runtime/core/CopyContext.h"

#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"

namespace rt {
namespace {

CopyContext* open = nullptr;

}  // namespace

void detail::RefRemapHook::Register(std::shared_ptr<RefAnchor>* slot) {
    if (open) open->slots_.insert(slot);
}

void detail::RefRemapHook::Unregister(std::shared_ptr<RefAnchor>* slot) {
    // Remap dereferences each slot, so one that goes away earlier must leave the set.
    if (open) open->slots_.erase(slot);
}

CopyContext::CopyContext() : outer_(open) {
    open = this;
    detail::RefRemapHook::active = true;
}

CopyContext::~CopyContext() {
    // Remap has normally closed the context already; this covers leaving without it.
    if (open == this) open = outer_;
    detail::RefRemapHook::active = open != nullptr;
}

std::unique_ptr<SceneObject> CopyContext::CopyTree(const SceneObject& original, Runtime& runtime) {
    std::unique_ptr<SceneObject> copy(new SceneObject(runtime, original.name_));
    copies_[original.anchor().get()] = copy->anchor();
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->localPosition_ = original.localPosition_;
    copy->localRotation_ = original.localRotation_;
    copy->localScale_ = original.localScale_;
    for (const auto& component : original.components_) {
        // A skipped component gets no entry in copies_, so Refs to it keep their target.
        if (component->IsDestroyed()) continue;
        std::unique_ptr<Component> clone = component->Clone();
        clone->object_ = copy.get();
        copies_[component->anchor().get()] = clone->anchor();
        copy->components_.push_back(std::move(clone));
    }
    for (const auto& child : original.children_) {
        if (child->IsDestroyed()) continue;
        std::unique_ptr<SceneObject> childCopy = CopyTree(*child, runtime);
        childCopy->parent_ = copy.get();
        copy->children_.push_back(std::move(childCopy));
    }
    return copy;
}

void CopyContext::Remap() {
    for (std::shared_ptr<RefAnchor>* slot : slots_) {
        if (!*slot) continue;
        auto it = copies_.find(slot->get());
        if (it != copies_.end()) *slot = it->second;
    }
    slots_.clear();
    if (open == this) open = outer_;
    detail::RefRemapHook::active = open != nullptr;
}

}  // namespace rt
