/*
 * Assembles the parked car from boxes and cylinders under one root at ground level, so that moving
 * or turning the root carries the parts along. Build works out the body's height from the wheel
 * radius and hands it to the cabin and the trim, while the wheels stand on the ground by
 * themselves. The front is at -Z.
 */
#include "content/PlayerCar.h"

#include "content/Kit.h"

namespace content {
namespace {

constexpr float kWheelRadius = 0.33f;
constexpr float kWheelWidth = 0.24f;
const rt::Vec3 kBody{1.76f, 0.62f, 4.0f};
const rt::Vec3 kCabin{1.56f, 0.6f, 2.1f};
// The cabin sits back from the middle, over the rear seats.
constexpr float kCabinBack = 0.35f;

void MakeWheels(rt::Runtime& runtime, rt::SceneObject& car) {
    // The wheels' middles lie at x = 0.88 - 0.12 + 0.04 = 0.80, so their outer faces stand 0.04
    // proud of the body, and at z = 1.25 either way.
    const float x = 0.5f * kBody.x - 0.5f * kWheelWidth + 0.04f;
    const float z = 0.5f * kBody.z - 0.75f;
    // Numbered left front, left rear, right front, right rear.
    int n = 0;
    for (const float side : {-1.0f, 1.0f}) {
        for (const float end : {-1.0f, 1.0f}) {
            // A cylinder stands along Y: turned about Z, its axle runs across the car.
            rt::SceneObject& wheel =
                MakeShape(runtime, &car, "Wheel" + std::to_string(++n), rt::PrimitiveShape::Cylinder,
                          {side * x, kWheelRadius, end * z}, {2.0f * kWheelRadius, kWheelWidth, 0.0f},
                          Paint("charcoal"));
            wheel.SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            // The hub is a child of the wheel and shares its turn; being 0.02 wider, it shows 0.01
            // on either side.
            MakeShape(runtime, &wheel, "Hub", rt::PrimitiveShape::Cylinder, rt::Vec3(0.0f),
                      {0.9f * kWheelRadius, kWheelWidth + 0.02f, 0.0f}, Paint("kerb"));
        }
    }
}

void MakeCabin(rt::Runtime& runtime, rt::SceneObject& car, float bodyTop) {
    const rt::Vec3 at{0.0f, bodyTop + 0.5f * kCabin.y, kCabinBack};
    rt::SceneObject& cabin = MakeStaticBox(runtime, &car, "Cabin", at, kCabin, Paint("white"));
    const rt::Material glass = Paint("glass", 0.15f);
    const float h = kCabin.y - 0.16f;
    // The extra 0.01 is half the pane's thickness: its inner face lies on the cabin's wall and the
    // pane itself outside, where it is seen.
    MakeDecor(runtime, &cabin, "Windscreen", {0.0f, 0.02f, -0.5f * kCabin.z - 0.01f},
              {kCabin.x - 0.16f, h, 0.02f}, glass);
    MakeDecor(runtime, &cabin, "RearWindow", {0.0f, 0.02f, 0.5f * kCabin.z + 0.01f},
              {kCabin.x - 0.2f, h, 0.02f}, glass);
    for (const float side : {-1.0f, 1.0f}) {
        MakeDecor(runtime, &cabin, side < 0.0f ? "LeftWindows" : "RightWindows",
                  {side * (0.5f * kCabin.x + 0.01f), 0.02f, 0.0f}, {0.02f, h, kCabin.z - 0.24f}, glass);
    }
}

void MakeTrim(rt::Runtime& runtime, rt::SceneObject& car, float bodyY) {
    const float front = -0.5f * kBody.z;
    const float back = 0.5f * kBody.z;
    // The bumper spans z = -2.09 to -1.99, so it reaches 0.01 into the body and leaves no gap.
    MakeDecor(runtime, &car, "FrontBumper", {0.0f, bodyY - 0.18f, front - 0.04f},
              {kBody.x + 0.04f, 0.2f, 0.1f}, Paint("charcoal"));
    MakeDecor(runtime, &car, "RearBumper", {0.0f, bodyY - 0.18f, back + 0.04f}, {kBody.x + 0.04f, 0.2f, 0.1f},
              Paint("charcoal"));
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (0.5f * kBody.x - 0.28f);
        MakeDecor(runtime, &car, side < 0.0f ? "LeftHeadlight" : "RightHeadlight",
                  {x, bodyY + 0.1f, front - 0.01f}, {0.36f, 0.14f, 0.03f}, Paint("glow", 0.7f));
        MakeDecor(runtime, &car, side < 0.0f ? "LeftTailLight" : "RightTailLight",
                  {x, bodyY + 0.1f, back + 0.01f}, {0.34f, 0.14f, 0.03f}, Paint("coral", 0.5f));
    }
}

}  // namespace

rt::SceneObject& PlayerCar::Build(rt::Runtime& runtime, const rt::Vec3& feet, float yaw,
                                  const std::string& color) {
    rt::SceneObject& car = MakeGroup(runtime, nullptr, kRootName, feet, {0.0f, yaw, 0.0f});
    // The body rides a little above the wheels' middle.
    const float bodyY = kWheelRadius + 0.12f + 0.5f * kBody.y;
    MakeStaticBox(runtime, &car, "Body", {0.0f, bodyY, 0.0f}, kBody, Paint(color));
    MakeCabin(runtime, car, bodyY + 0.5f * kBody.y);
    MakeTrim(runtime, car, bodyY);
    MakeWheels(runtime, car);
    return car;
}

}  // namespace content
