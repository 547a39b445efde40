/*
 * Streams a list of instances into one GL buffer and draws batches out of it. Upload replaces the
 * whole contents, so it must come before the Draw calls for that list's batches.
 */
#include "runtime/render/InstanceBuffer.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "runtime/render/GpuMeshCache.h"

namespace rt {

InstanceBuffer::~InstanceBuffer() {
    if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Upload(const std::vector<DrawInstance>& instances) {
    if (!buffer_) glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = instances.size() * sizeof(DrawInstance);
    // Orphaning the old storage lets the driver keep drawing from it while this frame's data goes in.
    if (bytes > capacity_) capacity_ = std::max<std::size_t>(bytes, 2 * capacity_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBuffer::Draw(const DrawBatch& batch, const GpuMesh& gpu) const {
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The batch's start goes into the attribute pointers, as GL 3.3 and ES 3.0 have no
    // base-instance draw. A firstInstance of 10 starts at byte 880.
    const std::size_t base = static_cast<std::size_t>(batch.firstInstance) * sizeof(DrawInstance);
    constexpr GLsizei stride = sizeof(DrawInstance);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes four locations, one per column, 16 bytes apart.
        glVertexAttribPointer(kFirstInstanceAttribute + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + column * sizeof(Vec4)));
    }
    glVertexAttribPointer(kFirstInstanceAttribute + 4, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, color)));
    glVertexAttribPointer(kFirstInstanceAttribute + 5, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsetof(DrawInstance, emissive)));
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The null pointer is offset 0 in the index buffer held by the vertex array.
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, batch.instanceCount);
}

}  // namespace rt
