/*
 * Paints each surface's picture on the CPU and copies it into the texture array layer numbered by
 * its enum value. Upload and the destructor need a current GL context. AverageColor makes no GL
 * calls and does not depend on Upload: its first call works out the colours of all surfaces, and
 * later ones read the cache.
 */
#include "runtime/render/SurfaceTextureArray.h"

#include <epoxy/gl.h>

#include "runtime/render/SurfaceTextures.h"

namespace rt {

SurfaceTextureArray::~SurfaceTextureArray() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void SurfaceTextureArray::Upload(int size) {
    if (texture_) return;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // Null data only reserves the layers; the sRGB format makes sampling decode the pictures' sRGB
    // bytes to linear.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_SRGB8_ALPHA8, size, size, kSurfaceCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (int layer = 0; layer < kSurfaceCount; ++layer) {
        const SurfaceImage image = MakeSurfaceImage(static_cast<Surface>(layer), size);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.rgba.data());
    }
    // Has to follow the loop, as the smaller levels are computed from the filled level 0.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    // The nearer mip level only: a second level's fetch would cost as much again on a phone's budget.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

const Vec3& SurfaceTextureArray::AverageColor(Surface surface) {
    if (!averagesKnown_) {
        for (int layer = 0; layer < kSurfaceCount; ++layer) {
            averages_[static_cast<std::size_t>(layer)] = SurfaceAverageColor(static_cast<Surface>(layer));
        }
        averagesKnown_ = true;
    }
    return averages_[static_cast<std::size_t>(surface)];
}

}  // namespace rt
