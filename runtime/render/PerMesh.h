#pragma once
// Something kept for each shared mesh while the mesh lives (its GPU copy, its bounds): keyed by the mesh's
// address, with the weak pointer telling a live mesh from a dead one whose address came back.

#include <memory>
#include <unordered_map>

#include "runtime/core/MeshData.h"

namespace rt {

template <class T>
class PerMesh {
public:
    // The value for `mesh`, made by `make(mesh)` on first use; `drop(value)` releases a stale one.
    template <class Make, class Drop>
    T& Get(const std::shared_ptr<const MeshData>& mesh, Make&& make, Drop&& drop) {
        auto found = entries_.find(mesh.get());
        if (found != entries_.end() && found->second.source.lock() != mesh) {
            drop(found->second.value);
            entries_.erase(found);
            found = entries_.end();
        }
        if (found == entries_.end()) found = entries_.emplace(mesh.get(), Entry{mesh, make(*mesh)}).first;
        return found->second.value;
    }
    template <class Make>
    T& Get(const std::shared_ptr<const MeshData>& mesh, Make&& make) {
        return Get(mesh, make, [](T&) {});
    }
    // Drops the values of meshes nobody holds any more.
    template <class Drop>
    void Prune(Drop&& drop) {
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->second.source.expired()) {
                drop(it->second.value);
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
    }
    void Prune() {
        Prune([](T&) {});
    }
    template <class Visit>
    void ForEach(Visit&& visit) {
        for (auto& [key, entry] : entries_) visit(entry.value);
    }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const MeshData> source;
        T value;
    };
    std::unordered_map<const MeshData*, Entry> entries_;
};

}  // namespace rt
