#pragma once
// Blob shadows: one instanced quad per disc, laid on the ground and blended to darken what is drawn
// there, after the opaque scene and before the sky.

#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/ShaderProgram.h"

namespace rt {

class BlobShadowPass {
public:
    BlobShadowPass() = default;
    ~BlobShadowPass();
    BlobShadowPass(const BlobShadowPass&) = delete;
    BlobShadowPass& operator=(const BlobShadowPass&) = delete;

    Status Init(bool gles);
    void Draw(const std::vector<BlobInstance>& blobs, const Mat4& viewProjection);

private:
    ShaderProgram program_;
    int viewProjection_ = -1;
    unsigned vertexArray_ = 0, cornerBuffer_ = 0, instanceBuffer_ = 0;
};

}  // namespace rt
