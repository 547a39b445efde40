#pragma once
// The per-instance data of a frame's batches in one GL buffer, uploaded once per pass; binding a batch
// points the bound vertex array's instance attributes at its stretch of the buffer.

#include <vector>

#include "runtime/render/DrawList.h"

namespace rt {

class InstanceBuffer {
public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    void Upload(const std::vector<DrawInstance>& instances);
    // With the batch's mesh vertex array bound.
    void BindBatch(const DrawBatch& batch) const;

private:
    unsigned buffer_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace rt
