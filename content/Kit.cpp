/*
 * Builds the objects of a scene from sizes, colours and positions, in layers of helpers. MakeGroup
 * creates and places an object, MakeShape and MakeMeshObject add a renderer to one, MakeStaticBox
 * adds a collider to a drawn box, and floors, walls and dynamic boxes build on that. Looks come
 * from Paint, which turns palette colours into linear ones, and meshes from ShapeMesh, whose cache
 * is the state these helpers share. The sun, the camera, the sky and the player's rig are set up
 * here as well.
 */
#include "content/Kit.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "content/Palette.h"
#include "runtime/character/PlayerRig.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/BlobShadow.h"
#include "runtime/render/BlockFont.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Sky.h"

namespace content {
namespace {

using MeshKey = std::tuple<int, float, float, float>;

// Sizes are full widths while the round primitives take a radius, hence the halving: a cylinder of
// size (0.4, 1, 0.4) gets radius 0.2 and height 1. Components a shape has no use for, such as a
// cylinder's z or a plane's y, are ignored.
rt::MeshData MakeMesh(rt::PrimitiveShape shape, const rt::Vec3& size) {
    switch (shape) {
        case rt::PrimitiveShape::Box:
            return rt::Primitives::Box(size);
        case rt::PrimitiveShape::Cylinder:
            return rt::Primitives::Cylinder(0.5f * size.x, size.y, 12);
        case rt::PrimitiveShape::Sphere:
            return rt::Primitives::Sphere(0.5f * size.x, 10, 6);
        case rt::PrimitiveShape::Capsule:
            return rt::Primitives::Capsule(0.5f * size.x, size.y, 10, 3);
        case rt::PrimitiveShape::Plane:
            return rt::Primitives::Plane(size.x, size.z);
    }
    // Reached only by a value outside the cases above, which is drawn as a box.
    return rt::Primitives::Box(size);
}

// Gives the object a single material for its whole mesh and leaves castsShadow at its default;
// MakeStaticBox switches it on for solid boxes.
void AddRenderer(rt::SceneObject& object, std::shared_ptr<const rt::MeshData> mesh,
                 const rt::Material& look) {
    auto& renderer = object.Add<rt::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = {look};
}

}  // namespace

rt::Material Paint(std::string_view paletteName, float glow) {
    // Converted before the glow is applied, so glow scales linear light: a channel of 0.2 with
    // glow 0.5 emits 0.1, and glow 0 emits nothing.
    const rt::Vec3 color = rt::DisplayToLinear(Palette::Get(paletteName));
    return rt::Material{color, color * glow};
}

rt::Material VertexPaint() {
    return rt::Material{rt::Vec3(1.0f), rt::Vec3(0.0f)};
}

// Takes the material by value, so the caller's own copy keeps its surface.
rt::Material WithSurface(rt::Material look, rt::Surface surface, float scale) {
    look.surface = surface;
    look.surfaceScale = scale;
    return look;
}

// Looks the mesh up by shape and exact size, building it on first use. The cache holds a reference
// to each mesh until the program ends, so meshes made here are not freed with their scene. There
// is no lock, so calls must not overlap on several threads. The data is const because one mesh may
// be drawn by many objects.
std::shared_ptr<const rt::MeshData> ShapeMesh(rt::PrimitiveShape shape, const rt::Vec3& size) {
    static std::map<MeshKey, std::shared_ptr<const rt::MeshData>> cache;
    const MeshKey key{static_cast<int>(shape), size.x, size.y, size.z};
    // A new key gets a null pointer here, which the next line fills in through the reference.
    auto& mesh = cache[key];
    if (!mesh) mesh = std::make_shared<const rt::MeshData>(MakeMesh(shape, size));
    return mesh;
}

// Builds a new mesh on each call, outside the cache; to share one between objects, keep the
// returned pointer and pass it to MakeMeshObject.
std::shared_ptr<const rt::MeshData> MergedBoxes(const std::vector<BoxPart>& parts) {
    return std::make_shared<const rt::MeshData>(rt::Primitives::Boxes(parts));
}

rt::SceneObject& MakeGroup(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& position, const rt::Vec3& degrees) {
    rt::SceneObject& group = runtime.CreateObject(std::move(name), parent);
    group.SetLocalPosition(position);
    group.SetLocalEulerAngles(degrees);
    return group;
}

rt::SceneObject& MakeShape(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           rt::PrimitiveShape shape, const rt::Vec3& position, const rt::Vec3& size,
                           const rt::Material& look) {
    rt::SceneObject& object = MakeGroup(runtime, parent, std::move(name), position);
    AddRenderer(object, ShapeMesh(shape, size), look);
    return object;
}

rt::SceneObject& MakeMeshObject(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                                const rt::Vec3& position, std::shared_ptr<const rt::MeshData> mesh,
                                const rt::Material& look) {
    rt::SceneObject& object = MakeGroup(runtime, parent, std::move(name), position);
    AddRenderer(object, std::move(mesh), look);
    return object;
}

rt::SceneObject& MakeDecor(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look) {
    return MakeShape(runtime, parent, std::move(name), rt::PrimitiveShape::Box, position, size, look);
}

rt::SceneObject& MakeStaticBox(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                               const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look,
                               rt::NavRole role) {
    rt::SceneObject& object = MakeDecor(runtime, parent, std::move(name), position, size, look);
    // MakeDecor has just added the renderer, so Get finds it.
    object.Get<rt::MeshRenderer>()->castsShadow = true;
    auto& collider = object.Add<rt::BoxCollider>();
    // The mesh has the same size and nothing is scaled, so the collider matches what is drawn.
    collider.size = size;
    collider.navRole = role;
    return object;
}

rt::SceneObject& MakeFloor(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& topCentre, const rt::Vec2& extent, float thickness,
                           const rt::Material& look) {
    // Boxes are placed by their centre, so the slab drops by half its thickness: with the top at 0
    // and thickness 0.2 the centre is at -0.1 and the slab spans -0.2 to 0. The extent's y runs
    // along Z.
    const rt::Vec3 centre = topCentre - rt::Vec3(0.0f, 0.5f * thickness, 0.0f);
    rt::SceneObject& floor = MakeStaticBox(runtime, parent, std::move(name), centre,
                                           {extent.x, thickness, extent.y}, look, rt::NavRole::Walkable);
    floor.SetLayer(rt::Layers::NameToLayer("Ground"));
    return floor;
}

rt::SceneObject& MakeDynamicBox(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                                const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look,
                                float mass) {
    rt::SceneObject& object =
        MakeStaticBox(runtime, parent, std::move(name), position, size, look, rt::NavRole::None);
    // Starts as a static box with the role None in place of the default Obstacle; the body added
    // here is what makes it move.
    object.Add<rt::PhysicsBody>().mass = mass;
    // It moves, so its shadow is a blob under it rather than one in the sun's map.
    object.Get<rt::MeshRenderer>()->castsShadow = false;
    // The radius is a little more than half the longer side, so the blob shows past the box: 0.5
    // by 0.3 gives 0.3 against a half side of 0.25.
    object.Add<rt::BlobShadow>().radius = 0.6f * std::max(size.x, size.z);
    return object;
}

// Sweeps from the left end to the right, building the solid stretch before each gap, then its sill
// and lintel, and last the stretch after the final gap. With length 6, height 3 and a doorway at
// offset 1, width 1, top 2.1, it builds -3 to 0.5 at full height, a lintel over 0.5 to 1.5 from
// 2.1 to 3, and 1.5 to 3 at full height. Gaps should not overlap, as sills and lintels span their
// own gap's full width.
rt::SceneObject& MakeWall(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                          const rt::Vec3& centre, float yaw, float length, float height, float thickness,
                          const rt::Material& look, const std::vector<Opening>& openings) {
    rt::SceneObject& wall = MakeGroup(runtime, parent, std::move(name), centre, {0.0f, yaw, 0.0f});
    std::vector<Opening> gaps = openings;
    // The sweep needs the gaps from left to right; sorting a copy lets callers list them in any
    // order.
    std::ranges::sort(gaps, {}, &Opening::offset);
    const float end = 0.5f * length;
    float from = -end;
    int index = 0;
    const auto segment = [&](float a, float b, float bottom, float top) {
        // Skips pieces under a millimetre wide or tall, including negative ones. This drops a
        // doorway's sill, which has no height, and the lintel of a gap that reaches the wall's
        // top. The index grows only for pieces that are built, so the names have no holes.
        if (b - a < 1e-3f || top - bottom < 1e-3f) return;
        MakeStaticBox(runtime, &wall, "Segment" + std::to_string(++index),
                      {0.5f * (a + b), 0.5f * (bottom + top), 0.0f}, {b - a, top - bottom, thickness}, look);
    };
    for (const Opening& gap : gaps) {
        // Clamping trims a gap that runs past the wall's end: in a wall of length 4, a gap at 1.8
        // of width 1 would end at 2.3 and is cut to 2, leaving nothing for the last segment.
        const float left = std::clamp(gap.offset - 0.5f * gap.width, -end, end);
        const float right = std::clamp(gap.offset + 0.5f * gap.width, -end, end);
        segment(from, left, 0.0f, height);
        segment(left, right, 0.0f, std::min(gap.bottom, height));
        segment(left, right, std::min(gap.top, height), height);
        // Never steps back, so a narrow gap inside a wider one cannot restart the wall within the
        // wider one.
        from = std::max(from, right);
    }
    segment(from, end, 0.0f, height);
    return wall;
}

rt::SceneObject& MakeBlockLetters(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                                  std::string_view text, const rt::Vec3& centre, float pixel,
                                  const rt::Material& look) {
    rt::SceneObject& letters = MakeGroup(runtime, parent, std::move(name), centre);
    // The letters' mesh is made anew for each call and is not shared through ShapeMesh.
    AddRenderer(letters, std::make_shared<const rt::MeshData>(rt::BlockFont::Mesh(text, pixel)), look);
    return letters;
}

// Only the direction matters for sunlight, so the object stays at the origin. Each call creates
// another light, so a scene should call it once.
rt::Light& MakeSun(rt::Runtime& runtime, const rt::Vec3& degrees) {
    rt::SceneObject& sun = MakeGroup(runtime, nullptr, "Sun", rt::Vec3(0.0f), degrees);
    auto& light = sun.Add<rt::Light>();
    light.color = {1.0f, 0.93f, 0.80f};
    light.intensity = 0.62f;
    return light;
}

rt::Camera& MakeCamera(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                       const rt::Vec3& position, const rt::Vec3& degrees) {
    return MakeGroup(runtime, parent, std::move(name), position, degrees).Add<rt::Camera>();
}

rt::Sky& SetSky(rt::Runtime& runtime, const rt::Vec3& horizon, float fogStart, float fogEnd) {
    // Creates a new object each time rather than changing an existing sky, so this too is for one
    // call per scene.
    auto& sky = MakeGroup(runtime, nullptr, "Sky").Add<rt::Sky>();
    // The horizon is given as a display colour, like the palette's, and converted as in Paint.
    sky.horizonColor = rt::DisplayToLinear(horizon);
    sky.fogStart = fogStart;
    sky.fogEnd = fogEnd;
    return sky;
}

namespace {

// Recurses through the children present at the time of the call, so build the tree first and set
// its layer afterwards.
void SetLayerOfTree(rt::SceneObject& root, int layer) {
    root.SetLayer(layer);
    for (const auto& child : root.children()) SetLayerOfTree(*child, layer);
}

}  // namespace

rt::Status PutOnLayer(rt::SceneObject& root, std::string_view layer) {
    const int index = rt::Layers::NameToLayer(layer);
    // The check comes before the first SetLayer, so a failure leaves the tree untouched.
    if (index < 0) return rt::Status::Failure("no layer named " + std::string(layer));
    SetLayerOfTree(root, index);
    return rt::Status::Ok();
}

rt::SceneObject& MakePlayer(rt::Runtime& runtime, const rt::Vec3& feet, float yawDegrees) {
    const rt::PlayerRigLayers layers{
        .layer = rt::Layers::NameToLayer("Player"),
        .motorMask = rt::Layers::kEverything & ~rt::Layers::Mask({"Player", "PickedObject"}),
    };
    return rt::MakePlayerRig(runtime, feet, yawDegrees, nullptr, layers);
}

}  // namespace content
