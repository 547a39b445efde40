#pragma once
// The per-instance data of a frame's batches in one GL buffer, uploaded once per pass; drawing a batch
// points its mesh's instance attributes at the batch's stretch of the buffer.

#include <vector>

#include "runtime/render/DrawList.h"
#include "runtime/render/GpuMeshCache.h"

namespace rt {

class InstanceBuffer {
public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Upload(const std::vector<DrawInstance>& instances);
    // Draws the batch's instances of its uploaded mesh `gpu`, reading their stretch of the buffer.
    void Draw(const DrawBatch& batch, const GpuMesh& gpu) const;

private:
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace rt
