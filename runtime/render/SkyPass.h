#pragma once
// The sky: a gradient from the horizon to the zenith with a glow around the sun, drawn after the scene
// at the far plane, so it shades only the pixels nothing else covered.

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/render/ShaderProgram.h"

namespace rt {

class Sky;

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    Status Init(bool gles);
    void Draw(const Sky& sky, const Mat4& viewProjection, const Vec3& eye, const Vec3& toSun,
              const Vec3& sunColor);

private:
    ShaderProgram program_;
    unsigned emptyVertexArray_ = 0;
    int inverseViewProjection_ = -1, cameraPosition_ = -1, zenith_ = -1, horizon_ = -1, toSun_ = -1,
        sunColor_ = -1;
};

}  // namespace rt
