/*
 * Builds GL buffers and a vertex array for a mesh on its first Get, and deletes them through Prune
 * or the destructor. Upload checks the indices, fills in what the mesh lacks (normals from its
 * faces, colours from its height) and interleaves the three into one vertex buffer. It also
 * enables the per-instance attributes, but InstanceBuffer::Draw sets their pointers before each
 * draw.
 */
#include "runtime/render/GpuMeshCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/Log.h"

namespace rt {
namespace {

// How much darker the foot of a mesh is than its top half: a baked hint of the shade where things meet
// the floor, for meshes that bring no colours of their own.
constexpr float kFootShade = 0.72f;
constexpr float kFootShadeHeight = 0.35f;

// An index past the positions would make the GPU read outside the vertex buffer. A mesh with no
// indices passes.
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
        // All names and the index count are 0: a draw covers no triangles, and GL ignores the
        // deletion of name 0 in Free.
        return {};
    }
    // Normals count only when there is one per position; a partial list is replaced whole. An
    // empty result here means the mesh's own are used, without copying them.
    const std::vector<Vec3> computed = mesh.normals.size() == mesh.positions.size()
                                           ? std::vector<Vec3>{}
                                           : GpuMeshCache::FaceAveragedNormals(mesh);
    const std::vector<Vec3>& normals = computed.empty() ? mesh.normals : computed;
    const std::vector<Vec3> colors =
        mesh.colors.size() == mesh.positions.size() ? mesh.colors : GpuMeshCache::FootShade(mesh);
    std::vector<float> vertices;
    vertices.reserve(mesh.positions.size() * kVertexFloats);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const Vec3& p = mesh.positions[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, normals[i].x, normals[i].y, normals[i].z, colors[i].r,
                                         colors[i].g, colors[i].b});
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
    // This binding is stored in the bound vertex array, which is how a later draw finds its
    // indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = kVertexFloats * sizeof(float);
    const GLuint perVertex[] = {kPositionAttribute, kNormalAttribute, kColorAttribute};
    for (int i = 0; i < 3; ++i) {
        glEnableVertexAttribArray(perVertex[i]);
        // Offsets are 0, 12 and 24 bytes within a vertex of 36.
        glVertexAttribPointer(perVertex[i], 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<std::size_t>(3 * i) * sizeof(float)));
    }
    for (GLuint location = kFirstInstanceAttribute; location < kFirstInstanceAttribute + kInstanceAttributes;
         ++location) {
        glEnableVertexAttribArray(location);
        // A divisor of 1 steps these attributes (locations 3 to 8) once per instance instead of
        // once per vertex.
        glVertexAttribDivisor(location, 1);
    }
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

GpuMeshCache::~GpuMeshCache() {
    entries_.ForEach(Free);
}

const GpuMesh& GpuMeshCache::Get(const std::shared_ptr<const MeshData>& mesh) {
    return entries_.Get(mesh, Upload, Free);
}

void GpuMeshCache::Prune() {
    entries_.Prune(Free);
}

std::vector<Vec3> GpuMeshCache::FootShade(const MeshData& mesh) {
    if (mesh.positions.empty()) return {};
    float bottom = mesh.positions.front().y, top = bottom;
    for (const Vec3& p : mesh.positions) {
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // The shaded band never passes half the height: a mesh 1 high gets 0.35, one 0.4 high gets
    // 0.2.
    const float reach = std::min(kFootShadeHeight, 0.5f * (top - bottom));
    std::vector<Vec3> shade(mesh.positions.size(), Vec3(1.0f));
    // Meshes less than 0.04 high stay white, which also keeps a flat one from dividing by zero
    // below.
    if (reach < 0.02f) return shade;
    for (std::size_t i = 0; i < shade.size(); ++i) {
        const float up = std::clamp((mesh.positions[i].y - bottom) / reach, 0.0f, 1.0f);
        // With a reach of 0.35, a vertex 0.175 above the bottom has up = 0.5 and a shade of 0.72 +
        // 0.28 * 0.5 = 0.86.
        shade[i] = Vec3(kFootShade + (1.0f - kFootShade) * up);
    }
    return shade;
}

std::vector<Vec3> GpuMeshCache::FaceAveragedNormals(const MeshData& mesh) {
    std::vector<Vec3> normals(mesh.positions.size(), Vec3(0.0f));
    // Adding 2 to i, rather than subtracting from the unsigned size, keeps an empty list from
    // wrapping round; a partial last triangle is skipped.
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
        // A vertex with no faces, or whose faces cancel out, has no direction to normalise and
        // points up instead.
        normal = length > 0.0f ? normal / length : kUp;
    }
    return normals;
}

}  // namespace rt
