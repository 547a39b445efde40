#pragma once
// The walk of a jointed figure, worked out from how fast it moves over the ground:
// - Gait: how far through its stride cycle it is. One cycle (a step with each foot) covers a distance
//   fixed by the leg's length, so the cycle runs as fast as the figure moves and stands still with it;
//   the feet swing just as far as the body travels while they are down, and do not slide.
// - StridePose: how the joints turn at one moment of the cycle.
// - TurnEase: a heading that turns toward a wanted one at a limited rate, speeding up and slowing down.
// - FigureJoints: the joint objects of a figure and how a pose turns them.
//
// Joint turns are degrees about the joint's sideways (+X) axis of a figure facing -Z whose limbs hang
// along -Y: positive swings the limb's far end forward.

#include <array>

#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

namespace rt {

// Joint turns of one moment of the walk; index 0 is the left side, 1 the right.
struct StridePose {
    std::array<float, 2> hips{};       // thigh swing at the hip
    std::array<float, 2> knees{};      // shin swing at the knee, never forward of the thigh (<= 0)
    std::array<float, 2> shoulders{};  // upper arm swing
    std::array<float, 2> elbows{};     // forearm swing at the elbow, never back (>= 0)
    // Metres the hips sit below their standing height: a straight leg at an angle reaches less far down.
    float dip = 0.0f;
};

class Gait {
public:
    // Share of the leg's length one step covers; a cycle is two steps.
    static constexpr float kStepShare = 0.85f;
    // Ground speed (m/s) from which the step is full length; slower, it shortens toward standing.
    static constexpr float kFullStepSpeed = 0.6f;
    // How fast the step length follows the speed (full change per second).
    static constexpr float kStepBlendRate = 6.0f;

    // `legLength`: metres from the hip joint to the sole.
    explicit Gait(float legLength = 0.86f);

    // Moves the cycle on by the ground covered at `groundSpeed` (m/s) over `delta` seconds.
    void Advance(float groundSpeed, float delta);
    // The joint turns at this moment; all zero standing.
    StridePose Pose() const;

    // 0 to 1 through the cycle: at 0 the left foot lands ahead, at 0.5 the right one.
    float phase() const { return phase_; }
    // 0 standing, 1 full-length steps.
    float stride() const { return stride_; }
    // Metres covered by one cycle.
    float cycleLength() const { return 2.0f * kStepShare * legLength_; }
    float legLength() const { return legLength_; }

private:
    // Hip swing and knee bend of one leg `phase` through its own cycle.
    void PoseLeg(float phase, float& hip, float& knee, float& dip) const;

    float legLength_;
    float phase_ = 0.0f;
    float stride_ = 0.0f;
};

// A heading (degrees about +Y, 0 facing -Z) that follows a wanted heading the shorter way round, its turn
// rate limited and changing at a limited pace, so that a turn eases in and out and never overshoots.
class TurnEase {
public:
    float maxDegreesPerSecond = 300.0f;
    float degreesPerSecondSquared = 1500.0f;

    // Jumps to `heading` and stops turning.
    void Reset(float heading);
    // The heading after turning toward `wanted` for `delta` seconds.
    float Step(float wanted, float delta);

    float heading() const { return heading_; }
    // Degrees per second, positive turning toward +heading.
    float rate() const { return rate_; }

private:
    float heading_ = 0.0f;
    float rate_ = 0.0f;
};

// The joints of a figure, each an object whose local rotation the pose sets. Sides: 0 left, 1 right.
struct FigureJoints {
    Ref<SceneObject> hips;
    std::array<Ref<SceneObject>, 2> legs;
    std::array<Ref<SceneObject>, 2> knees;
    std::array<Ref<SceneObject>, 2> arms;
    std::array<Ref<SceneObject>, 2> elbows;
    // Local height of the hips standing.
    float hipHeight = 0.0f;

    // Turns the joints to `pose` and lowers the hips by its dip; missing joints are left out.
    void Apply(const StridePose& pose) const;

    template <class V>
    void Fields(V& v) {
        v("hips", hips);
        v("leftLeg", legs[0]);
        v("rightLeg", legs[1]);
        v("leftKnee", knees[0]);
        v("rightKnee", knees[1]);
        v("leftArm", arms[0]);
        v("rightArm", arms[1]);
        v("leftElbow", elbows[0]);
        v("rightElbow", elbows[1]);
        v("hipHeight", hipHeight);
    }
};

// The turn of a joint by `degrees` about its sideways axis.
Quat JointSwing(float degrees);

}  // namespace rt
