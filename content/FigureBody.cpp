/*
 * Builds a low-poly human figure from boxes and balls under an object the caller supplies, then
 * gives it what it needs to walk. Make turns the look into a width factor, a height scale and a
 * set of materials, then hangs the parts on each other from the hips outwards, so that turning a
 * joint carries what hangs below it. The mesh makers work in the space of their own joint and go
 * through one keyed cache, which lets figures share geometry. Animate comes second, since it needs
 * the parts that Make returns.
 */
#include "content/FigureBody.h"

#include <map>
#include <memory>
#include <string>

#include "content/Kit.h"
#include "runtime/anim/AnimationController.h"
#include "runtime/render/BlobShadow.h"

namespace content {
namespace {

// Measures of the average figure (kAverageHeight tall, average build), metres from each part's joint.
constexpr float kFigHipHeight = 0.88f;
// Thigh, shin and sole add up to the hip height (0.43 + 0.38 + 0.07 = 0.88), which puts the soles
// at the figure's origin. Change one of them and kFigHipHeight has to follow, or the feet float or
// sink.
constexpr float kFigThigh = 0.43f;
constexpr float kFigShin = 0.38f;
constexpr float kFigSole = 0.07f;
constexpr float kFigHipSpread = 0.085f;
constexpr float kFigWaist = 0.08f;
constexpr float kFigShoulderRise = 0.42f;
// Half the body width is 0.18, so an upper arm 0.085 wide centred at 0.225 hangs just outside the
// chest. Both measures are multiplied by the same width factor, which keeps them apart on other
// builds.
constexpr float kFigShoulderSpread = 0.225f;
// The head joint ends up at 0.88 + 0.08 + 0.5 = 1.46, and the 0.24 tall head on it reaches 1.70,
// which is kAverageHeight. Make's height scale relies on that sum.
constexpr float kFigNeck = 0.5f;
constexpr float kFigUpperArm = 0.28f;
constexpr float kFigForearm = 0.25f;
constexpr float kFigBodyWidth = 0.36f;

// Vertex tints, multiplying the material's colour.
const rt::Vec3 kFigEyeTint{0.10f, 0.09f, 0.10f};
const rt::Vec3 kFigBrowTint{0.32f, 0.24f, 0.20f};
const rt::Vec3 kFigMouthTint{0.66f, 0.34f, 0.33f};
const rt::Vec3 kFigShadeTint{0.9f, 0.86f, 0.84f};
const rt::Vec3 kFigShoeTint{0.22f, 0.20f, 0.19f};
const rt::Vec3 kFigCuffTint{0.82f, 0.82f, 0.82f};

// The factor goes into the meshes and the sideways joint offsets, not into the body's scale, so a
// broad figure gets wider without getting taller or deeper.
float WidthOf(Build build) {
    switch (build) {
        case Build::Slight:
            return 0.9f;
        case Build::Average:
            return 1.0f;
        case Build::Broad:
            return 1.12f;
    }
    // A value outside the three enumerators ends up here and counts as average.
    return 1.0f;
}

// The block is centred on `centre`, so a limb hanging from its joint needs a centre half its
// length below zero. The default tint of 1 leaves the material's colour as it is.
void AddBlock(rt::MeshData& mesh, const rt::Vec3& centre, const rt::Vec3& size,
              const rt::Vec3& tint = rt::Vec3(1.0f)) {
    rt::Primitives::Append(mesh, rt::Primitives::Box(size), glm::translate(rt::Mat4(1.0f), centre), tint);
}

void AddBall(rt::MeshData& mesh, const rt::Vec3& centre, const rt::Vec3& size,
             const rt::Vec3& tint = rt::Vec3(1.0f)) {
    // The ball has a diameter of 1, so `size` gives its full extent on each axis, just as for a
    // block. It is made once and copied into each mesh that needs it.
    static const rt::MeshData ball = rt::Primitives::Sphere(0.5f, 10, 8);
    rt::Primitives::Append(mesh, ball, glm::scale(glm::translate(rt::Mat4(1.0f), centre), size), tint);
}

// One mesh per key, made on first use: parts of the same kind and size share it.
template <class Maker>
std::shared_ptr<const rt::MeshData> FigureMesh(const std::string& key, Maker build) {
    // Being a static of a template, the map exists once per Maker type and keeps its meshes until
    // the program ends. There is no lock, so calls have to come from one thread at a time. The key
    // must name everything the maker captures: on a repeated key the maker isn't run and the first
    // mesh is handed out again.
    static std::map<std::string, std::shared_ptr<const rt::MeshData>> made;
    // A new key inserts a null pointer, which is what the test below looks for; the reference then
    // stores the finished mesh in place.
    auto& mesh = made[key];
    if (!mesh) {
        rt::MeshData data;
        build(data);
        mesh = std::make_shared<const rt::MeshData>(std::move(data));
    }
    return mesh;
}

// The width is written with six decimals, so a broad thigh gets the key "thigh/1.120000". With
// three builds that makes at most three meshes for each such part.
std::string WidthKey(std::string_view part, float width) {
    return std::string(part) + "/" + std::to_string(width);
}

rt::Material Cloth(std::string_view colour) {
    rt::Material material = Paint(colour);
    material.surface = rt::Surface::Fabric;
    material.surfaceScale = 0.2f;
    return material;
}

// The new object sits at `joint`, given in the parent's space, and its mesh is laid out around
// that point. Rotating the object therefore swings the part about its joint together with its
// children.
rt::SceneObject& MakePart(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                          const rt::Vec3& joint, std::shared_ptr<const rt::MeshData> mesh,
                          const rt::Material& material) {
    rt::SceneObject& part = MakeGroup(runtime, &parent, std::move(name), joint);
    auto& renderer = part.Add<rt::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = {material};
    return part;
}

// The material is the skin, and the features are darker tints of it, so one mesh serves every skin
// colour. The features have to stick out of the ball to be seen: the eyes reach z -0.112, while
// the ball ends at -0.11 even at its foremost point.
std::shared_ptr<const rt::MeshData> HeadMesh() {
    return FigureMesh("head", [](rt::MeshData& m) {
        AddBall(m, {0.0f, 0.12f, 0.0f}, {0.2f, 0.24f, 0.22f});
        AddBlock(m, {0.0f, 0.105f, -0.112f}, {0.03f, 0.05f, 0.04f}, kFigShadeTint);
        AddBlock(m, {0.0f, 0.066f, -0.099f}, {0.06f, 0.014f, 0.02f}, kFigMouthTint);
        for (const float side : {-1.0f, 1.0f}) {
            AddBlock(m, {side * 0.042f, 0.138f, -0.102f}, {0.028f, 0.034f, 0.02f}, kFigEyeTint);
            AddBlock(m, {side * 0.044f, 0.17f, -0.1f}, {0.048f, 0.012f, 0.02f}, kFigBrowTint);
            AddBlock(m, {side * 0.1f, 0.12f, 0.005f}, {0.025f, 0.05f, 0.04f}, kFigShadeTint);
        }
    });
}

// Both balls are a little wider than the 0.2 wide head and set back towards +Z, so they cover the
// skull but leave the face free.
void AddHairCap(rt::MeshData& m) {
    AddBall(m, {0.0f, 0.19f, 0.02f}, {0.214f, 0.14f, 0.235f});
    AddBall(m, {0.0f, 0.13f, 0.035f}, {0.21f, 0.2f, 0.2f});
}

std::shared_ptr<const rt::MeshData> HairMesh(HairStyle style) {
    switch (style) {
        case HairStyle::Short:
            return FigureMesh("hair/short", AddHairCap);
        case HairStyle::Long:
            return FigureMesh("hair/long", [](rt::MeshData& m) {
                AddHairCap(m);
                AddBlock(m, {0.0f, 0.03f, 0.075f}, {0.2f, 0.26f, 0.06f});
                for (const float side : {-1.0f, 1.0f}) {
                    AddBlock(m, {side * 0.097f, 0.07f, 0.02f}, {0.035f, 0.2f, 0.1f});
                }
            });
        case HairStyle::Bun:
            return FigureMesh("hair/bun", [](rt::MeshData& m) {
                AddHairCap(m);
                AddBall(m, {0.0f, 0.22f, 0.115f}, rt::Vec3(0.1f));
            });
        // The third ball is the hair showing below the cap. It shares the cap's material, so it
        // appears as a darker shade of the cap's colour.
        case HairStyle::Cap:
            return FigureMesh("hair/cap", [](rt::MeshData& m) {
                AddBall(m, {0.0f, 0.2f, 0.01f}, {0.222f, 0.15f, 0.238f});
                AddBlock(m, {0.0f, 0.195f, -0.125f}, {0.17f, 0.016f, 0.11f});
                AddBall(m, {0.0f, 0.12f, 0.04f}, {0.205f, 0.16f, 0.19f}, kFigShadeTint);
            });
        case HairStyle::Bald:
            return FigureMesh("hair/bald", [](rt::MeshData& m) {
                AddBall(m, {0.0f, 0.1f, 0.04f}, {0.206f, 0.1f, 0.19f});
            });
    }
    // A style outside the enumerators gets short hair, under the same key and so with the same
    // mesh as above.
    return FigureMesh("hair/short", AddHairCap);
}

// The torso's colours: the shirt's, and the jacket's and tie's when worn.
struct FigureOutfit {
    // `jacket` and `tie` count only when their flag is set, as Make fills them in either case.
    // Make also initialises this struct by position, so the order of the fields matters.
    rt::Vec3 skin, shirt, jacket, tie;
    bool hasJacket, hasTie;
};

// The two jacket blocks sit slightly to the back, so at the chest their front (z -0.0955) stays
// behind the shirt's (-0.105). The shirt would therefore show across the whole front if the two
// flaps didn't cover its sides.
void AddJacket(rt::MeshData& m, const FigureOutfit& o, float w) {
    const float half = 0.5f * kFigBodyWidth * w;
    AddBlock(m, {0.0f, 0.08f, 0.012f}, {0.33f * w, 0.33f, 0.2f}, o.jacket);
    AddBlock(m, {0.0f, 0.34f, 0.012f}, {kFigBodyWidth * w + 0.02f, 0.25f, 0.215f}, o.jacket);
    for (const float side : {-1.0f, 1.0f}) {
        // The flaps start 0.045 from the middle on either side, leaving a 0.09 wide strip of shirt
        // for the tie at any build. On an average figure each flap runs from 0.045 to 0.19.
        const float inner = 0.045f;
        const float outer = half + 0.01f;
        AddBlock(m, {side * 0.5f * (inner + outer), 0.2f, -0.104f}, {outer - inner, 0.56f, 0.018f}, o.jacket);
    }
}

std::shared_ptr<const rt::MeshData> TorsoMesh(const FigureOutfit& o, float w) {
    const auto hex = [](const rt::Vec3& c) {
        return std::to_string(c.x) + "," + std::to_string(c.y) + "," + std::to_string(c.z);
    };
    // Everything that changes the mesh has to be in this key, or two outfits would share one
    // torso. An absent jacket or tie is written as "-", so its unused colour doesn't make a second
    // copy of the same mesh.
    const std::string key = WidthKey("torso", w) + hex(o.skin) + hex(o.shirt) +
                            (o.hasJacket ? hex(o.jacket) : "-") + (o.hasTie ? hex(o.tie) : "-");
    // Capturing the outfit by reference works because FigureMesh runs the maker before it returns
    // and doesn't keep it.
    return FigureMesh(key, [&o, w](rt::MeshData& m) {
        AddBlock(m, {0.0f, 0.12f, 0.0f}, {0.3f * w, 0.26f, 0.19f}, o.shirt);
        AddBlock(m, {0.0f, 0.34f, 0.0f}, {kFigBodyWidth * w, 0.24f, 0.21f}, o.shirt);
        AddBlock(m, {0.0f, 0.44f, 0.0f}, {(kFigBodyWidth + 0.04f) * w, 0.06f, 0.19f},
                 o.hasJacket ? o.jacket : o.shirt);
        AddBlock(m, {0.0f, 0.475f, -0.01f}, {0.13f, 0.03f, 0.12f}, o.shirt);
        AddBlock(m, {0.0f, 0.5f, 0.0f}, {0.085f, 0.08f, 0.085f}, o.skin);
        if (o.hasJacket) AddJacket(m, o, w);
        if (o.hasTie) {
            // Knot and tie begin at the shirt's front, z -0.105, and reach further forward than
            // the jacket's flaps, which end at -0.113.
            AddBlock(m, {0.0f, 0.43f, -0.112f}, {0.035f, 0.03f, 0.014f}, o.tie);
            AddBlock(m, {0.0f, 0.28f, -0.111f}, {0.045f, 0.26f, 0.012f}, o.tie);
        }
    });
}

// The skirt is part of the hips' mesh, so it doesn't swing with the legs. Its three blocks widen
// downwards and overlap by 0.01, which leaves no gaps, and end 0.32 below the hip joint.
std::shared_ptr<const rt::MeshData> HipsMesh(Legwear legs, float w) {
    if (legs == Legwear::Skirt) {
        return FigureMesh(WidthKey("skirt", w), [w](rt::MeshData& m) {
            AddBlock(m, {0.0f, 0.02f, 0.0f}, {0.32f * w, 0.12f, 0.2f});
            AddBlock(m, {0.0f, -0.1f, 0.0f}, {0.37f * w, 0.14f, 0.27f});
            AddBlock(m, {0.0f, -0.24f, 0.0f}, {0.43f * w, 0.16f, 0.34f});
        });
    }
    return FigureMesh(WidthKey("pelvis", w), [w](rt::MeshData& m) {
        AddBlock(m, {0.0f, 0.0f, 0.0f}, {0.32f * w, 0.2f, 0.2f});
    });
}

std::shared_ptr<const rt::MeshData> UpperArmMesh(float w) {
    return FigureMesh(WidthKey("upperArm", w), [w](rt::MeshData& m) {
        AddBall(m, {0.0f, -0.02f, 0.0f}, {0.09f * w, 0.09f, 0.095f});
        AddBlock(m, {0.0f, -0.5f * kFigUpperArm, 0.0f}, {0.085f * w, kFigUpperArm, 0.09f});
    });
}

void AddHand(rt::MeshData& m, const rt::Vec3& wrist) {
    AddBlock(m, wrist + rt::Vec3(0.0f, -0.048f, -0.005f), {0.07f, 0.095f, 0.04f});
}

// A bare forearm includes the hand, both being skin. With a long sleeve the material is cloth, so
// the hand is left out here and MakeArms adds it as a part of its own.
std::shared_ptr<const rt::MeshData> ForearmMesh(Sleeves sleeves, float w) {
    if (sleeves == Sleeves::Long) {
        return FigureMesh(WidthKey("sleeve", w), [w](rt::MeshData& m) {
            AddBlock(m, {0.0f, -0.12f, 0.0f}, {0.08f * w, 0.24f, 0.085f});
            AddBlock(m, {0.0f, -0.235f, 0.0f}, {0.084f * w, 0.03f, 0.088f}, kFigCuffTint);
        });
    }
    return FigureMesh(WidthKey("forearm", w), [w](rt::MeshData& m) {
        AddBlock(m, {0.0f, -0.5f * kFigForearm, 0.0f}, {0.07f * w, kFigForearm, 0.075f});
        AddHand(m, {0.0f, -kFigForearm, 0.0f});
    });
}

std::shared_ptr<const rt::MeshData> HandMesh() {
    return FigureMesh("hand", [](rt::MeshData& m) { AddHand(m, rt::Vec3(0.0f)); });
}

std::shared_ptr<const rt::MeshData> ThighMesh(float w) {
    return FigureMesh(WidthKey("thigh", w), [w](rt::MeshData& m) {
        // The thigh is 0.02 longer than the distance between its joints, so it reaches 0.01 past
        // both hip and knee.
        AddBlock(m, {0.0f, -0.5f * kFigThigh, 0.0f}, {0.13f * w, kFigThigh + 0.02f, 0.14f});
    });
}

std::shared_ptr<const rt::MeshData> ShinMesh(float w) {
    return FigureMesh(WidthKey("shin", w), [w](rt::MeshData& m) {
        AddBlock(m, {0.0f, -0.5f * kFigShin, 0.0f}, {0.11f * w, kFigShin, 0.12f});
        // The shoe shares the shin's material, so its colour is that of the leg, darkened. It is
        // shifted towards -Z, the way the figure faces, so that the toes reach further out than
        // the heel.
        AddBlock(m, {0.0f, -kFigShin - 0.5f * kFigSole, -0.045f}, {0.115f * w, kFigSole, 0.25f},
                 kFigShoeTint);
    });
}

struct FigureColours {
    rt::Material skin, hair, sleeve, forearm, legwear, legs;
};

FigureColours ColoursOf(const FigureLook& look) {
    // A jacket hides the shirt's sleeves, so its colour takes over. It doesn't lengthen them: a
    // look with a jacket has to ask for Sleeves::Long as well, or the forearms stay bare.
    const std::string_view sleeve = look.jacket.empty() ? look.shirt : look.jacket;
    const bool bareLegs = look.legs == Legwear::Skirt;
    return {Paint(look.skin),    Paint(look.hair),
            Cloth(sleeve),       look.sleeves == Sleeves::Long ? Cloth(sleeve) : Paint(look.skin),
            Cloth(look.legwear), bareLegs ? Paint(look.skin) : Cloth(look.legwear)};
}

void MakeLegs(rt::Runtime& runtime, rt::SceneObject& hips, const FigureColours& c, float w,
              FigureParts& parts) {
    // Side 0 is the left, at -X, because the figure faces -Z. The joint arrays here and in
    // MakeArms use the same index.
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const float x = (left ? -1.0f : 1.0f) * kFigHipSpread * w;
        rt::SceneObject& leg =
            MakePart(runtime, hips, left ? "LeftLeg" : "RightLeg", {x, 0.0f, 0.0f}, ThighMesh(w), c.legs);
        rt::SceneObject& shin = MakePart(runtime, leg, left ? "LeftShin" : "RightShin",
                                         {0.0f, -kFigThigh, 0.0f}, ShinMesh(w), c.legs);
        parts.joints.legs[side] = leg;
        parts.joints.knees[side] = shin;
    }
}

void MakeArms(rt::Runtime& runtime, rt::SceneObject& torso, const FigureLook& look, const FigureColours& c,
              float w, FigureParts& parts) {
    for (int side = 0; side < 2; ++side) {
        const bool left = side == 0;
        const float x = (left ? -1.0f : 1.0f) * kFigShoulderSpread * w;
        rt::SceneObject& arm = MakePart(runtime, torso, left ? "LeftArm" : "RightArm",
                                        {x, kFigShoulderRise, 0.0f}, UpperArmMesh(w), c.sleeve);
        rt::SceneObject& forearm =
            MakePart(runtime, arm, left ? "LeftForearm" : "RightForearm", {0.0f, -kFigUpperArm, 0.0f},
                     ForearmMesh(look.sleeves, w), c.forearm);
        const std::string hand = left ? "LeftHand" : "RightHand";
        const rt::Vec3 wrist{0.0f, -kFigForearm, 0.0f};
        // Either way there is an object with the same name at the wrist, so the grip can be used
        // without knowing the sleeves. With short sleeves it is an empty group, since the
        // forearm's mesh already shows the hand.
        rt::SceneObject& grip = look.sleeves == Sleeves::Long
                                    ? MakePart(runtime, forearm, hand, wrist, HandMesh(), c.skin)
                                    : MakeGroup(runtime, &forearm, hand, wrist);
        parts.joints.arms[side] = arm;
        parts.joints.elbows[side] = forearm;
        if (!left) parts.rightHand = &grip;
    }
}

}  // namespace

FigureParts FigureBody::Make(rt::Runtime& runtime, rt::SceneObject& figure, const FigureLook& look) {
    const float w = WidthOf(look.build);
    // The parts are built at average size and the body is scaled as a whole. A height of 1.53
    // gives 0.9, so the legs come out at 0.792 and the shoulders at 1.38 * 0.9 = 1.242.
    const float scale = look.height / kAverageHeight;
    const FigureColours colours = ColoursOf(look);
    FigureParts parts;
    parts.body = &MakeGroup(runtime, &figure, "Body");
    parts.body->SetLocalScale(rt::Vec3(scale));
    rt::SceneObject& hips = MakePart(runtime, *parts.body, "Hips", {0.0f, kFigHipHeight, 0.0f},
                                     HipsMesh(look.legs, w), colours.legwear);
    const FigureOutfit outfit{Paint(look.skin).color, Paint(look.shirt).color, Paint(look.jacket).color,
                              Paint(look.tie).color,  !look.jacket.empty(),    !look.tie.empty()};
    // The torso's colours are in its vertices and get multiplied by the material's. The material
    // is therefore set to exactly 1, whatever shade the palette has for white.
    rt::Material shirt = Cloth("white");
    shirt.color = rt::Vec3(1.0f);
    rt::SceneObject& torso =
        MakePart(runtime, hips, "Torso", {0.0f, kFigWaist, 0.0f}, TorsoMesh(outfit, w), shirt);
    parts.torso = torso.Get<rt::MeshRenderer>();
    parts.head = &MakePart(runtime, torso, "Head", {0.0f, kFigNeck, 0.0f}, HeadMesh(), colours.skin);
    MakePart(runtime, *parts.head, "Hair", rt::Vec3(0.0f), HairMesh(look.hairStyle), colours.hair);
    MakeArms(runtime, torso, look, colours, w, parts);
    MakeLegs(runtime, hips, colours, w, parts);
    parts.joints.hips = hips;
    // This one stays unscaled because the hips are placed inside the scaled body; the measures
    // below are in the figure's space and include the scale.
    parts.joints.hipHeight = kFigHipHeight;
    parts.legLength = kFigHipHeight * scale;
    parts.shoulderHeight = (kFigHipHeight + kFigWaist + kFigShoulderRise) * scale;
    parts.width = kFigBodyWidth * w * scale;
    return parts;
}

// `parts` has to come from Make, as its body is dereferenced. Each call adds another FigureMotion
// and shadow, so call it once per figure.
FigureMotion& FigureBody::Animate(rt::SceneObject& figure, const FigureParts& parts) {
    if (!figure.Get<rt::AnimationController>()) figure.Add<rt::AnimationController>();
    auto& motion = figure.Add<FigureMotion>();
    motion.body = *parts.body;
    motion.joints = parts.joints;
    motion.legLength = kFigHipHeight;
    // An average figure is 0.36 wide and gets a radius of 0.9 * 0.36 + 0.1 = 0.424.
    figure.Add<rt::BlobShadow>().radius = 0.9f * parts.width + 0.1f;
    return motion;
}

}  // namespace content
