#pragma once
// The jointed low-poly body shared by the customers and the dealer: a figure with a face (eyes, brows,
// nose, mouth, ears), hair in one of several styles, a shirt with short or long sleeves, a jacket and a
// tie if it wears them, trousers or a skirt, shoes; tall or short, slight or broad. Its feet are at the
// origin of the object it is built under, and it faces -Z.
//
//   Body                      the visible figure: scaled to the look's height, turned by FigureMotion
//     Hips                    pelvis joint; trousers or skirt
//       Torso                 the shirt (with jacket and tie), neck
//         Head (Hair)         face on the head; hair, cap or the fringe of a bald head
//         LeftArm, RightArm   shoulder joints, upper arms
//           LeftForearm, RightForearm (LeftHand, RightHand)   elbow joints, forearms and hands
//       LeftLeg, RightLeg     hip joints, thighs
//         LeftShin, RightShin knee joints, shins and shoes
//
// Every part is one mesh. Parts that only differ in colour share their mesh between figures (one per
// build for the limbs, one per style for the hair, one head), the colour coming from the material; only
// the torso, whose shirt, jacket, tie and neck show side by side, has a mesh per outfit.

#include <string_view>

#include "customers/FigureMotion.h"
#include "runtime/character/Gait.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/MeshRenderer.h"

namespace content {

enum class HairStyle { Short, Long, Bun, Cap, Bald };
enum class Legwear { Trousers, Skirt };
enum class Sleeves { Short, Long };
// Width of the body and limbs against an average figure.
enum class Build { Slight, Average, Broad };

// How a figure looks and walks. Colours are palette names; for a cap, `hair` is the cap's colour.
struct FigureLook {
    std::string_view name;
    // From the soles to the top of the head, metres.
    float height = 1.7f;
    Build build = Build::Average;
    // Walking speed, m/s.
    float speed = 1.4f;
    std::string_view skin, hair, shirt, legwear;
    HairStyle hairStyle = HairStyle::Short;
    Legwear legs = Legwear::Trousers;
    Sleeves sleeves = Sleeves::Short;
    // A jacket over the shirt (long-sleeved) and a tie; empty for none.
    std::string_view jacket = {};
    std::string_view tie = {};
};

// The parts of a built body that its owner wires up.
struct FigureParts {
    rt::SceneObject* body = nullptr;
    rt::SceneObject* head = nullptr;
    // Where the right hand grips what it holds.
    rt::SceneObject* rightHand = nullptr;
    rt::MeshRenderer* torso = nullptr;
    rt::FigureJoints joints;
    // Metres in the figure's own space.
    float legLength = 0.0f;
    float shoulderHeight = 0.0f;
    float width = 0.0f;
};

class FigureBody {
public:
    static constexpr float kAverageHeight = 1.7f;

    // Builds the body of `look` under `figure`.
    static FigureParts Make(rt::Runtime& runtime, rt::SceneObject& figure, const FigureLook& look);
    // Gives `figure` what moves the body: an animation controller (unless it has one), a FigureMotion over
    // the parts, and a soft shadow on the ground under it. Add it after any IKController.
    static FigureMotion& Animate(rt::SceneObject& figure, const FigureParts& parts);
};

}  // namespace content
