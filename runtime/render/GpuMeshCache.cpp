/*
 * Uploads meshes to OpenGL on first request and keeps the buffers in a map keyed by the mesh's
 * address. Get checks the key against a weak reference, so the cache neither keeps meshes alive
 * nor mistakes a new mesh for a dead one at the same address. Upload validates the indices and
 * fills in missing normals before it creates GL objects. Buffers are freed by Prune, by Get when
 * it meets a stale entry, and by the destructor.
 */
#include "runtime/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// Vertex attribute locations, as the scene shader declares them.
constexpr GLuint kPositionLocation = 0;
constexpr GLuint kNormalLocation = 1;

// Checked on the CPU because an index past the vertex buffer would make the GPU read outside it.
bool IndicesInRange(const MeshData& mesh) {
    for (const std::uint32_t index : mesh.indices) {
        if (index >= mesh.positions.size()) return false;
    }
    return mesh.indices.size() % 3 == 0;
}

GpuMesh Upload(const MeshData& mesh) {
    if (!IndicesInRange(mesh)) {
        Log::Error("a mesh with " + std::to_string(mesh.positions.size()) +
                   " positions has indices out of range or a partial triangle; it is not drawn");
        // The empty result is cached like any other, so the error is logged once per mesh rather
        // than on every Get. Its zero names are harmless to Free, as GL ignores deletes of name 0.
        return {};
    }
    // Normals are used only if there is one per position; a partial set is replaced as a whole.
    const std::vector<Vec3> computed = mesh.normals.size() == mesh.positions.size()
                                           ? std::vector<Vec3>{}
                                           : GpuMeshCache::FaceAveragedNormals(mesh);
    const std::vector<Vec3>& normals = computed.empty() ? mesh.normals : computed;
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * 6);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        vertices.insert(vertices.end(), {mesh.positions[i].x, mesh.positions[i].y, mesh.positions[i].z,
                                         normals[i].x, normals[i].y, normals[i].z});
    }
    GpuMesh gpu;
    gpu.indexCount = static_cast<int>(mesh.indices.size());
    glGenVertexArrays(1, &gpu.vertexArray);
    glBindVertexArray(gpu.vertexArray);
    glGenBuffers(1, &gpu.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &gpu.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(kPositionLocation);
    glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormalLocation);
    glVertexAttribPointer(kNormalLocation, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The vertex array goes first: the index buffer binding is part of its state, and unbinding
    // that buffer while the array is bound would detach it.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return gpu;
}

void Free(const GpuMesh& gpu) {
    glDeleteVertexArrays(1, &gpu.vertexArray);
    glDeleteBuffers(1, &gpu.vertexBuffer);
    glDeleteBuffers(1, &gpu.indexBuffer);
}

}  // namespace

// The GL context must still be current here, so the cache has to go before the window's context
// does.
GpuMeshCache::~GpuMeshCache() {
    for (const auto& [key, entry] : entries_) Free(entry.gpu);
}

// `mesh` must not be null, as a miss dereferences it. The returned reference holds until the entry
// is erased, for instance by Prune. Contents are not compared, so a MeshData altered in place
// keeps its first upload.
const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const MeshData>& mesh) {
    auto found = entries_.find(mesh.get());
    // A stale entry at a reused address belongs to a mesh that is gone.
    if (found != entries_.end() && found->second.source.lock() != mesh) {
        Free(found->second.gpu);
        entries_.erase(found);
        found = entries_.end();
    }
    if (found == entries_.end()) found = entries_.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first;
    return found->second.gpu;
}

void GpuMeshCache::Prune() {
    std::erase_if(entries_, [](const auto& item) {
        if (!item.second.source.expired()) return false;
        Free(item.second.gpu);
        return true;
    });
}

std::vector<Vec3> GpuMeshCache::FaceAveragedNormals(const MeshData& mesh) {
    std::vector<Vec3> normals(mesh.positions.size(), Vec3(0.0f));
    // Writing the bound as i + 2 skips a trailing partial triangle and avoids the unsigned
    // underflow of size() - 2 on an empty list.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        if (a >= normals.size() || b >= normals.size() || c >= normals.size()) continue;
        // The cross product's length weights each face by its area.
        const Vec3 face =
            glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals) {
        const float length = glm::length(normal);
        // A vertex that no face uses, or whose faces cancel out or have no area, has a zero sum;
        // it gets kUp instead of a division by zero.
        normal = length > 0.0f ? normal / length : kUp;
    }
    return normals;
}

}  // namespace rt
