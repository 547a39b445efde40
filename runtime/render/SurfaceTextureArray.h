#pragma once
// The game's surface textures on the GPU: one layer of a texture array per surface (None is plain
// white), mipmapped and repeating, so every textured batch reads the same texture and only the layer
// changes between draws. The average colour of each surface stands in for its texture where textures
// are not drawn.

#include <array>

#include "runtime/core/Math.h"
#include "runtime/render/Surface.h"

namespace rt {

class SurfaceTextureArray {
public:
    SurfaceTextureArray() = default;
    ~SurfaceTextureArray();
    SurfaceTextureArray(const SurfaceTextureArray&) = delete;
    SurfaceTextureArray& operator=(const SurfaceTextureArray&) = delete;

    // Makes the surfaces' pictures at `size` pixels and uploads them (once; later calls do nothing).
    void Upload(int size);
    unsigned texture() const { return texture_; }
    // The linear average colour of a surface's picture (white for None).
    const Vec3& AverageColor(Surface surface);

private:
    unsigned texture_ = 0;
    bool averagesKnown_ = false;
    std::array<Vec3, kSurfaceCount> averages_{};
};

}  // namespace rt
