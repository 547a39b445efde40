#pragma once
// The art kit of the world: low-poly shapes in the palette's colours, solid boxes with colliders that
// match what is drawn, walls with openings, the sun and cameras. Scenes are put together from these.
//
// Sizes are in metres and positions are local to the parent. Nothing is scaled: every shape gets a mesh
// of its own size (shared between shapes of the same size), so children of any object keep true sizes and
// colliders match their meshes exactly.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/MeshData.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/render/Light.h"
#include "runtime/render/Material.h"
#include "runtime/render/Primitives.h"

namespace rt {
class Camera;
class Sky;
}  // namespace rt

namespace content {

// A palette colour by name, with an optional glow (emissive, as a fraction of the colour).
rt::Material Paint(std::string_view paletteName, float glow = 0.0f);

using rt::BoxPart;

// The material of a merged mesh whose parts carry their own colours (BoxPart::color): plain white, so the
// parts show as painted.
rt::Material VertexPaint();
// `look` patterned with `surface`, one repeat every `scale` metres.
rt::Material WithSurface(rt::Material look, rt::Surface surface, float scale);

// The mesh of a shape of this size, made once and shared. A box is `size` across; a cylinder or capsule is
// size.x wide and size.y tall; a sphere is size.x across; a plane is size.x by size.z.
std::shared_ptr<const rt::MeshData> ShapeMesh(rt::PrimitiveShape shape, const rt::Vec3& size);
// One mesh made of several boxes (an open carton, a shelf frame), so it draws and highlights as one.
std::shared_ptr<const rt::MeshData> MergedBoxes(const std::vector<BoxPart>& parts);

// An empty object that holds others.
rt::SceneObject& MakeGroup(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& position = rt::Vec3(0.0f),
                           const rt::Vec3& degrees = rt::Vec3(0.0f));
// A shape that is seen but not touched.
rt::SceneObject& MakeShape(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           rt::PrimitiveShape shape, const rt::Vec3& position, const rt::Vec3& size,
                           const rt::Material& look);
// An object drawing `mesh` (shared or merged), seen but not touched.
rt::SceneObject& MakeMeshObject(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                                const rt::Vec3& position, std::shared_ptr<const rt::MeshData> mesh,
                                const rt::Material& look);
// A box seen but not touched (trim, stripes, windows, labels).
rt::SceneObject& MakeDecor(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look);
// A static solid box: drawn, with a box collider of the same size and its role for the navigation mesh.
rt::SceneObject& MakeStaticBox(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                               const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look,
                               rt::NavRole role = rt::NavRole::Obstacle);
// A walkable floor slab on the layer "Ground" whose top face is at topCentre.y.
rt::SceneObject& MakeFloor(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& topCentre, const rt::Vec2& extent, float thickness,
                           const rt::Material& look);
// A box that physics pushes about: drawn, solid, with a dynamic body of `mass` kilograms.
rt::SceneObject& MakeDynamicBox(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                                const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look,
                                float mass);

// A gap in a wall, measured along the wall from its centre: from `bottom` (0 for a doorway, the sill's
// height for a window) up to `top`.
struct Opening {
    float offset = 0.0f;
    float width = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};
// A straight wall `length` long standing on y = 0 of its group, which sits at `centre` turned by `yaw`
// degrees (0: the wall runs along X). Openings cut it into solid segments, with a lintel above each
// opening and a sill part below a window. Returns the wall's group.
rt::SceneObject& MakeWall(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                          const rt::Vec3& centre, float yaw, float length, float height, float thickness,
                          const rt::Material& look, const std::vector<Opening>& openings = {});

// Letters built from little blocks (rt::BlockFont), `pixel` metres each, facing +Z, centred on `centre`,
// in one mesh.
rt::SceneObject& MakeBlockLetters(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                                  std::string_view text, const rt::Vec3& centre, float pixel,
                                  const rt::Material& look);

// The scene's one sun, shining along the forward axis of `degrees` (Euler, see Math.h).
rt::Light& MakeSun(rt::Runtime& runtime, const rt::Vec3& degrees);
rt::Camera& MakeCamera(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                       const rt::Vec3& position, const rt::Vec3& degrees);
// The scene's sky ("Sky"): its horizon and fog colour, and where the fog starts and ends.
rt::Sky& SetSky(rt::Runtime& runtime, const rt::Vec3& horizon, float fogStart, float fogEnd);

// Puts `root` and its whole subtree on the named layer; fails, changing nothing, for an unknown layer.
rt::Status PutOnLayer(rt::SceneObject& root, std::string_view layer);

// The player's rig (rt::MakePlayerRig) on the layer "Player"; its motor walks through the player and what
// it carries ("PickedObject").
rt::SceneObject& MakePlayer(rt::Runtime& runtime, const rt::Vec3& feet, float yawDegrees);

}  // namespace content
