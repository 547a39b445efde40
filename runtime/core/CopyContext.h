#pragma once
// Copies an object tree for Runtime::Copy and remaps the Refs inside it.
//
// While a CopyContext is open, every Ref that is constructed registers the address of its anchor slot.
// After the tree is copied, each registered slot that points at an original object or component of the
// tree is pointed at its copy; Refs to anything outside the tree keep their target.

#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "runtime/core/Ref.h"

namespace rt {

class Runtime;
class SceneObject;

class CopyContext {
public:
    CopyContext();
    ~CopyContext();
    CopyContext(const CopyContext&) = delete;
    CopyContext& operator=(const CopyContext&) = delete;

    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original, Runtime& runtime);
    // Points the registered Refs at the copies and closes the registration.
    void Remap();

private:
    friend struct detail::RefRemapHook;

    std::unordered_set<std::shared_ptr<RefAnchor>*> slots_;
    std::unordered_map<const RefAnchor*, std::shared_ptr<RefAnchor>> copies_;
    CopyContext* outer_ = nullptr;
};

}  // namespace rt
