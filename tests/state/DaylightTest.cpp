/*
 * Tests how the time of day sets the light. The first tests ask a DaylightTimeline directly, with
 * three keys and one span of lamp hours, for looks, light directions and lamp levels at given
 * minutes since midnight. The fixture then gives the same timeline to a DaylightCycle in a small
 * scene, sets the time by hand, runs a frame and reads the result off the sun, the sky and the
 * lamps.
 */
#include <gtest/gtest.h>

#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/PointLight.h"
#include "runtime/render/Sky.h"
#include "state/DaylightCycle.h"
#include "state/DaylightTimeline.h"
#include "state/NightLight.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {
namespace {

DaylightLook LookWith(float elevation, float intensity) {
    DaylightLook look;
    look.sunElevation = elevation;
    look.sunIntensity = intensity;
    return look;
}

// Noon bright and high, 20:00 dim and low, 22:00 dark and higher again (the moon).
DaylightTimeline ThreeKeys() {
    DaylightTimeline timeline;
    timeline.keys = {
        {12 * 60, LookWith(60, 1.0f)}, {20 * 60, LookWith(5, 0.2f)}, {22 * 60, LookWith(30, 0.1f)}};
    // Lamps come on from 20:00, go off from 07:00 and take 10 minutes to fade each way, so 20:05
    // and 07:05 are half lit.
    timeline.lamps = {20 * 60, 7 * 60, 10};
    return timeline;
}

TEST(DaylightTimelineTest, BlendsEachValueBetweenItsNeighbouringKeysWithoutJumps) {
    const DaylightTimeline timeline = ThreeKeys();
    // There is no blend across midnight: 06:00 takes the noon key's 60 degrees as they are, and
    // 23:00 keeps the intensity of the 22:00 key.
    EXPECT_FLOAT_EQ(timeline.LookAt(6 * 60).sunElevation, 60) << "held before the first key";
    EXPECT_FLOAT_EQ(timeline.LookAt(23 * 60).sunIntensity, 0.1f) << "held after the last key";
    EXPECT_FLOAT_EQ(timeline.LookAt(20 * 60).sunElevation, 5) << "each key is met";
    DaylightLook before = timeline.LookAt(12 * 60);
    // Steps a minute at a time, so the change per step is the slope. The steepest stretch is the
    // 25 degrees from 20:00 to 22:00: 1.5 * 25 / 120 is 0.3125 degrees a minute, while the 55
    // degrees over the 8 hours before stay under 0.18.
    for (float minutes = 12 * 60 + 1; minutes <= 22 * 60; minutes += 1) {
        const DaylightLook look = timeline.LookAt(minutes);
        if (minutes <= 20 * 60) {
            EXPECT_LE(look.sunElevation, before.sunElevation) << minutes << ": falls towards the evening key";
            EXPECT_GE(look.sunElevation, 5) << minutes << ": no overshoot";
        } else {
            EXPECT_GE(look.sunElevation, before.sunElevation) << minutes << ": rises towards the night key";
            EXPECT_LE(look.sunElevation, 30) << minutes << ": no overshoot";
        }
        // The ease is at its steepest 1.5 times the mean slope, 25 degrees over two hours here.
        EXPECT_LT(std::abs(look.sunElevation - before.sunElevation), 1.5f * 25 / 120 + 1e-3f)
            << minutes << ": no jump";
        before = look;
    }
}

TEST(DaylightTimelineTest, TheSunShinesDownFromWhereItStands) {
    DaylightLook look;
    look.sunElevation = 30;
    // The light runs away from the sun: at azimuth 90 the sun stands towards +x, so its light goes
    // towards -x.
    const struct {
        float azimuth;
        Vec3 horizontal;  // where the light goes, across the ground
    } cases[] = {{0, {0, 0, 1}}, {90, {-1, 0, 0}}, {180, {0, 0, -1}}, {270, {1, 0, 0}}};
    for (const auto& c : cases) {
        look.sunAzimuth = c.azimuth;
        const Vec3 direction = look.LightDirection();
        EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
        EXPECT_NEAR(direction.y, -0.5f, 1e-5f) << c.azimuth << ": down at the sun's elevation";
        const Vec3 across = glm::normalize(Vec3(direction.x, 0, direction.z));
        EXPECT_NEAR(glm::distance(across, c.horizontal), 0.0f, 1e-5f) << c.azimuth;
    }
}

TEST(DaylightTimelineTest, TheLampsAreLitFromEveningToMorningFadingEachWay) {
    const DaylightTimeline timeline = ThreeKeys();
    // The lit span crosses midnight, so minute 0 has to be fully lit. Both fades start at the set
    // hour: 20:00 is still dark and 07:00 still full.
    const struct {
        float minutes;
        float level;
    } cases[] = {
        {0, 1},       {6 * 60, 1},  {7 * 60, 1},         {7 * 60 + 5, 0.5f}, {7 * 60 + 10, 0},
        {12 * 60, 0}, {20 * 60, 0}, {20 * 60 + 5, 0.5f}, {20 * 60 + 10, 1},  {23 * 60 + 59, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(timeline.LampLevel(c.minutes), c.level, 1e-5f) << c.minutes;
}

// A scene lit by the cycle: the sun, the sky, a street lamp with its light, a lit-all-day ceiling panel.
class DaylightCycleTest : public RuntimeFixture {
protected:
    DaylightCycleTest() {
        Runtime::Construction build(runtime);
        sun = &runtime.CreateObject("Sun").Add<Light>();
        sky = &runtime.CreateObject("Sky").Add<Sky>();
        lamp = &Lamp("Lamp", false);
        panel = &Lamp("Panel", true);
        cycle = &runtime.CreateObject("Daylight").Add<DaylightCycle>();
        cycle->timeline = ThreeKeys();
        cycle->sun = *sun;
        cycle->sky = *sky;
    }

    // The two materials differ so that a test can tell that the glow reaches only the first. With
    // glow 2, its first colour (0.5, 0.4, 0.2) has to shine as (1.0, 0.8, 0.4).
    SceneObject& Lamp(const char* name, bool litAllDay) {
        SceneObject& object = runtime.CreateObject(name);
        auto& renderer = object.Add<MeshRenderer>();
        renderer.materials = {Material{{0.5f, 0.4f, 0.2f}, {0.05f, 0.04f, 0.02f}}, Material{}};
        object.Add<PointLight>().intensity = 2.0f;
        auto& marker = object.Add<NightLight>();
        marker.glow = 2.0f;
        marker.litAllDay = litAllDay;
        return object;
    }

    void ShowAt(float minutes) {
        cycle->minutesWithoutClock = minutes;
        // The cycle needs a frame to carry the new time into the scene.
        Frames(1);
    }
    static Vec3 Glow(SceneObject& object) { return object.Get<MeshRenderer>()->materials[0].emissive; }
    static PointLight& LightOf(SceneObject& object) { return *object.Get<PointLight>(); }

    Light* sun = nullptr;
    Sky* sky = nullptr;
    SceneObject* lamp = nullptr;
    SceneObject* panel = nullptr;
    DaylightCycle* cycle = nullptr;
};

TEST_F(DaylightCycleTest, TheSunAndTheSkyTakeTheLookOfTheTime) {
    ShowAt(20 * 60);
    EXPECT_FLOAT_EQ(sun->intensity, 0.2f);
    // The keys leave the azimuth at its default, so a look with the same elevation gives the
    // expected direction.
    EXPECT_NEAR(glm::distance(sun->object().forward(), LookWith(5, 0).LightDirection()), 0.0f, 1e-4f);
    EXPECT_EQ(sky->ambientAbove, DaylightLook{}.ambientAbove);
}

TEST_F(DaylightCycleTest, TheLampsGoOnAfterDarkAndOffInTheMorningTheCeilingStaysLit) {
    const Vec3 built{0.05f, 0.04f, 0.02f};
    const Vec3 lit{1.0f, 0.8f, 0.4f};
    const struct {
        float minutes;
        Vec3 lampGlow;
        float lampLight;
        bool lampOn;
    } cases[] = {
        {12 * 60, built, 0, false}, {20 * 60, built, 0, false},     {20 * 60 + 10, lit, 2, true},
        {23 * 60, lit, 2, true},    {7 * 60 + 10, built, 0, false},
    };
    // The cases share one scene and run in order: the last, 07:10, follows a lit night, so it also
    // checks that the built glow comes back instead of black.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.minutes);
        ShowAt(c.minutes);
        EXPECT_NEAR(glm::distance(Glow(*lamp), c.lampGlow), 0.0f, 1e-5f);
        EXPECT_FLOAT_EQ(LightOf(*lamp).intensity, c.lampLight);
        EXPECT_EQ(LightOf(*lamp).enabled(), c.lampOn);
        EXPECT_EQ(lamp->Get<MeshRenderer>()->materials[1].emissive, Vec3(0.0f)) << "only the chosen material";
        EXPECT_NEAR(glm::distance(Glow(*panel), lit), 0.0f, 1e-5f) << "the ceiling is lit all day";
        EXPECT_TRUE(LightOf(*panel).enabled());
    }
}

}  // namespace
}  // namespace rt::testing
