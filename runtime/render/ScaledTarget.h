#pragma once
// The scene drawn at a fraction of the window's pixels: an off-screen colour and depth buffer of the
// reduced size, stretched over the window afterwards. Fewer pixels to shade, for machines that need it.

namespace rt {

class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Binds a target of `width` x `height` (made or resized as needed) for drawing.
    void Begin(int width, int height);
    // Stretches what was drawn over the window's `windowWidth` x `windowHeight` and binds the window again.
    void End(int windowWidth, int windowHeight);

private:
    void Free();

    unsigned framebuffer_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace rt
