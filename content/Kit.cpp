#include "content/Kit.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "content/Palette.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Layers.h"
#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/RenderService.h"

namespace content {
namespace {

using MeshKey = std::tuple<int, float, float, float>;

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
    return rt::Primitives::Box(size);
}

// Rows of a 3 x 5 pixel font, top row first.
const char* Glyph(char letter) {
    static const char* const kLetters[26] = {
        "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
        "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
        "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
        "110101110100100", "010101101111011", "110101110101101", "011100010001110", "111010010010010",
        "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
        "111001010100111"};
    if (letter >= 'A' && letter <= 'Z') return kLetters[letter - 'A'];
    return "000000000000000";
}

void AddRenderer(rt::SceneObject& object, std::shared_ptr<const rt::MeshData> mesh,
                 const rt::Material& look) {
    auto& renderer = object.Add<rt::MeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.materials = {look};
}

}  // namespace

rt::Material Paint(std::string_view paletteName, float glow) {
    const rt::Vec3 color = Palette::Get(paletteName);
    return rt::Material{color, color * glow};
}

std::shared_ptr<const rt::MeshData> ShapeMesh(rt::PrimitiveShape shape, const rt::Vec3& size) {
    static std::map<MeshKey, std::shared_ptr<const rt::MeshData>> cache;
    const MeshKey key{static_cast<int>(shape), size.x, size.y, size.z};
    auto& mesh = cache[key];
    if (!mesh) mesh = std::make_shared<const rt::MeshData>(MakeMesh(shape, size));
    return mesh;
}

std::shared_ptr<const rt::MeshData> MergedBoxes(const std::vector<BoxPart>& parts) {
    auto merged = std::make_shared<rt::MeshData>();
    for (const BoxPart& part : parts) {
        const rt::MeshData box = rt::Primitives::Box(part.size);
        const auto base = static_cast<std::uint32_t>(merged->positions.size());
        for (const rt::Vec3& position : box.positions) merged->positions.push_back(position + part.centre);
        merged->normals.insert(merged->normals.end(), box.normals.begin(), box.normals.end());
        for (std::uint32_t index : box.indices) merged->indices.push_back(base + index);
    }
    return merged;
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

rt::SceneObject& MakeDecor(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look) {
    return MakeShape(runtime, parent, std::move(name), rt::PrimitiveShape::Box, position, size, look);
}

rt::SceneObject& MakeStaticBox(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                               const rt::Vec3& position, const rt::Vec3& size, const rt::Material& look,
                               rt::NavRole role) {
    rt::SceneObject& object = MakeDecor(runtime, parent, std::move(name), position, size, look);
    auto& collider = object.Add<rt::BoxCollider>();
    collider.size = size;
    collider.navRole = role;
    return object;
}

rt::SceneObject& MakeFloor(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                           const rt::Vec3& topCentre, const rt::Vec2& extent, float thickness,
                           const rt::Material& look) {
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
    object.Add<rt::PhysicsBody>().mass = mass;
    return object;
}

rt::SceneObject& MakeWall(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                          const rt::Vec3& centre, float yaw, float length, float height, float thickness,
                          const rt::Material& look, const std::vector<Opening>& openings) {
    rt::SceneObject& wall = MakeGroup(runtime, parent, std::move(name), centre, {0.0f, yaw, 0.0f});
    std::vector<Opening> gaps = openings;
    std::ranges::sort(gaps, {}, &Opening::offset);
    const float end = 0.5f * length;
    float from = -end;
    int index = 0;
    const auto segment = [&](float a, float b, float bottom, float top) {
        if (b - a < 1e-3f || top - bottom < 1e-3f) return;
        MakeStaticBox(runtime, &wall, "Segment" + std::to_string(++index),
                      {0.5f * (a + b), 0.5f * (bottom + top), 0.0f}, {b - a, top - bottom, thickness}, look);
    };
    for (const Opening& gap : gaps) {
        const float left = std::clamp(gap.offset - 0.5f * gap.width, -end, end);
        const float right = std::clamp(gap.offset + 0.5f * gap.width, -end, end);
        segment(from, left, 0.0f, height);
        segment(left, right, 0.0f, std::min(gap.bottom, height));
        segment(left, right, std::min(gap.top, height), height);
        from = std::max(from, right);
    }
    segment(from, end, 0.0f, height);
    return wall;
}

rt::SceneObject& MakeBlockLetters(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                                  std::string_view text, const rt::Vec3& centre, float pixel,
                                  const rt::Material& look) {
    std::vector<BoxPart> pixels;
    const float advance = 4.0f * pixel;
    const float width = advance * static_cast<float>(text.size()) - pixel;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* glyph = Glyph(text[i]);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                if (glyph[row * 3 + column] != '1') continue;
                const float x = -0.5f * width + advance * static_cast<float>(i) + (column + 0.5f) * pixel;
                const float y = (2.0f - static_cast<float>(row)) * pixel;
                pixels.push_back({{x, y, 0.0f}, {0.96f * pixel, 0.96f * pixel, pixel}});
            }
        }
    }
    rt::SceneObject& letters = MakeGroup(runtime, parent, std::move(name), centre);
    AddRenderer(letters, MergedBoxes(pixels), look);
    return letters;
}

rt::Light& MakeSun(rt::Runtime& runtime, const rt::Vec3& degrees) {
    rt::SceneObject& sun = MakeGroup(runtime, nullptr, "Sun", rt::Vec3(0.0f), degrees);
    auto& light = sun.Add<rt::Light>();
    light.color = {1.0f, 0.93f, 0.80f};
    light.intensity = 0.62f;
    light.ambientColor = {0.56f, 0.52f, 0.52f};
    return light;
}

rt::Camera& MakeCamera(rt::Runtime& runtime, rt::SceneObject* parent, std::string name,
                       const rt::Vec3& position, const rt::Vec3& degrees) {
    return MakeGroup(runtime, parent, std::move(name), position, degrees).Add<rt::Camera>();
}

void SetSky(rt::Runtime& runtime, const rt::Vec3& sky, float fogStart, float fogEnd) {
    auto* service = runtime.GetService<rt::RenderService>();
    if (!service) return;
    rt::RenderSettings& settings = service->renderer().settings();
    settings.skyColor = sky;
    settings.fogStart = fogStart;
    settings.fogEnd = fogEnd;
}

void PutOnLayer(rt::SceneObject& root, std::string_view layer) {
    const int index = rt::Layers::NameToLayer(layer);
    if (index < 0) {
        rt::Log::Error("no layer named " + std::string(layer));
        return;
    }
    root.SetLayer(index);
    for (const auto& child : root.children()) PutOnLayer(*child, layer);
}

}  // namespace content
