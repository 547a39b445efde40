#pragma once
// The sun's shadow map: the depth of every shadow caster seen from the sun, over a square that covers
// them all. It is redrawn only when the sun has turned, a caster has moved or come or gone, or the size
// changed, so a still scene pays for it once. The scene shaders read it through `matrix()`.

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/GpuMeshCache.h"
#include "runtime/render/InstanceBuffer.h"
#include "runtime/render/ShaderProgram.h"

namespace rt {

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    Status Init(bool gles);
    // Brings the map up to date for `list`'s casters lit from `toSun`; true when it was redrawn.
    bool Update(const DrawList& list, const Vec3& toSun, int size, bool filtered, GpuMeshCache& meshes);
    // World to the map's texture coordinates and depth.
    const Mat4& matrix() const { return matrix_; }
    unsigned texture() const { return texture_; }
    int redraws() const { return redraws_; }

    // How far the sun must turn (the cosine between its old and new direction) before the map is redrawn.
    static constexpr float kSunTurnCosine = 0.99985f;

private:
    void Resize(int size, bool filtered);
    void Render(const DrawList& list, const Mat4& lightViewProjection, GpuMeshCache& meshes);

    ShaderProgram program_;
    int lightViewProjection_ = -1;
    InstanceBuffer instances_;
    unsigned framebuffer_ = 0;
    unsigned texture_ = 0;
    int size_ = 0;
    bool filtered_ = false;
    Vec3 drawnSun_{0.0f};
    std::uint64_t drawnCasters_ = 0;
    Mat4 matrix_{1.0f};
    int redraws_ = 0;
};

}  // namespace rt
