/*
 * Checks the daylight data the game ships with, and that bad data is refused. The first tests load
 * the real timeline and ask for its look or lamp level at given minutes after midnight, comparing
 * times of day with each other more than with fixed values, so colours can be tuned without
 * breaking them. The last one damages one field at a time and expects an error that names it.
 */
#include <gtest/gtest.h>

#include "content/DataFile.h"
#include "content/Daylight.h"

namespace content {
namespace {

DaylightTimeline ShippedTimeline() {
    auto timeline = Daylight::Load();
    // A failed load is reported with its reason, and the caller goes on with an empty timeline.
    EXPECT_TRUE(timeline) << timeline.error();
    return timeline ? timeline.value() : DaylightTimeline{};
}

float Brightness(const rt::Vec3& color) {
    return color.r + color.g + color.b;
}

// How much warmer than blue a colour is: red over blue.
float Warmth(const rt::Vec3& color) {
    // The floor under blue avoids a division by zero: a colour with red 1 and no blue gives 1000.
    return color.r / std::max(color.b, 1e-3f);
}

TEST(DaylightDataTest, TheShippedDayGoesFromAHighClearMorningToAWarmEveningToADarkNight) {
    // Times are minutes after midnight, so 10 AM is 600 and half past eight in the evening is
    // 1230. The azimuth runs clockwise from north, which puts the south-east between 90 and 180.
    const DaylightTimeline day = ShippedTimeline();
    const DaylightLook morning = day.LookAt(10 * 60);
    const DaylightLook evening = day.LookAt(19 * 60);
    const DaylightLook dusk = day.LookAt(20 * 60 + 30);
    const DaylightLook night = day.LookAt(23 * 60);

    EXPECT_GT(morning.sunElevation, 30) << "high at 10 AM";
    EXPECT_GT(morning.sunAzimuth, 90) << "in the south-east";
    EXPECT_LT(morning.sunAzimuth, 180) << "in the south-east";
    EXPECT_LT(evening.sunElevation, 20) << "low in the evening: long shadows";
    EXPECT_GT(Warmth(evening.sunColor), Warmth(morning.sunColor) * 1.5f) << "a golden evening sun";
    EXPECT_GT(Warmth(dusk.horizonColor), 1.5f) << "an orange-pink horizon at dusk";
    EXPECT_LT(Brightness(dusk.zenithColor), Brightness(dusk.horizonColor)) << "over a deep blue zenith";
    EXPECT_GT(dusk.zenithColor.b, dusk.zenithColor.r);
    EXPECT_LT(dusk.sunIntensity, evening.sunIntensity);
    EXPECT_LT(night.sunIntensity, morning.sunIntensity / 4) << "dim moonlight";
    EXPECT_GT(night.sunColor.b, night.sunColor.r) << "and cool";
    EXPECT_LT(Brightness(night.ambientAbove), Brightness(morning.ambientAbove) / 4) << "a dark night";
    EXPECT_GT(night.zenithColor.b, night.zenithColor.r) << "under a dark blue sky";
}

TEST(DaylightDataTest, SomeLightFallsFromAboveAtEveryMinuteOfTheDay) {
    const DaylightTimeline day = ShippedTimeline();
    // Steps through all 1440 minutes, so the looks between the timeline's keys are checked as well
    // as the keys themselves. The first bad minute ends the test.
    for (int minute = 0; minute < 24 * 60; ++minute) {
        const DaylightLook look = day.LookAt(static_cast<float>(minute));
        ASSERT_GT(Brightness(look.ambientAbove), 0.05f) << minute;
        ASSERT_GT(look.sunElevation, 0.0f) << minute << ": never from below the ground";
    }
}

TEST(DaylightDataTest, TheShippedLampsAreOnAfterEightInTheEveningAndOffByDay) {
    const DaylightTimeline day = ShippedTimeline();
    EXPECT_EQ(day.LampLevel(10 * 60), 0.0f);
    // The lamps are still fully off at 19:59 and fully on by 20:30; how they change in between is
    // left open.
    EXPECT_EQ(day.LampLevel(19 * 60 + 59), 0.0f);
    EXPECT_EQ(day.LampLevel(20 * 60 + 30), 1.0f);
    EXPECT_EQ(day.LampLevel(23 * 60), 1.0f);
}

// The shipped file with the JSON text `value` at `pointer`, read as the game reads it.
rt::Result<DaylightTimeline> ParseShippedWith(const char* pointer, const char* value) {
    // Goes through the same parser as the game, with one value replaced in memory; the file itself
    // isn't changed. The value is JSON text, so a string has to bring its own quotes.
    auto json = DataFile::Read(DataFile::Path(Daylight::kFileName));
    if (!json) return rt::Result<DaylightTimeline>::Failure(json.error());
    json.value()[rt::Json::json_pointer(pointer)] = rt::Json::parse(value);
    return Daylight::Parse(json.value(), Daylight::kFileName);
}

TEST(DaylightDataTest, ATimelineThatWouldLightTheSceneWronglyFailsTheLoadNamingTheField) {
    // The pointers count keys from 0, as the messages do, and the cases need at least five keys in
    // the shipped file. The 05:00 case also relies on key 1 not being earlier than that, or the
    // order would still be valid.
    const struct {
        const char* pointer;
        const char* value;
        const char* message;
    } cases[] = {
        {"/keys", "[]", "daylight.json: keys is empty"},
        {"/keys/1/time", R"("25:00")",
         "daylight.json: keys[1]: time: expected HH:MM from 00:00 to 23:59, got \"25:00\""},
        {"/keys/2/time", R"("05:00")", "daylight.json: keys[2]: time must come after the key before it"},
        {"/keys/3/sunElevation", "-5", "daylight.json: keys[3]: sunElevation must be from 1 to 89 degrees"},
        {"/keys/3/sunColor", "[1, -0.2, 0.5]",
         "daylight.json: keys[3]: sunColor must have no negative channel"},
        {"/keys/3/sunIntensity", "-1", "daylight.json: keys[3]: sunIntensity must not be negative"},
        {"/keys/0/ambientAbove", "[0, 0, 0]", "daylight.json: keys[0]: ambientAbove must not be black"},
        {"/keys/4/horizon", "[1, 1]", "daylight.json: keys[4].horizon: expected 3 numbers"},
        {"/keys/4/fog", "[50, 20]", "daylight.json: keys[4]: fog must start at 0 or beyond and end after it"},
        {"/keys/4/exposure", "0", "daylight.json: keys[4]: exposure must be above 0"},
        {"/lamps/off", R"("21:00")", "daylight.json: lamps: the lamps must be off in the morning"},
        {"/lamps/on", R"("8 pm")", "daylight.json: lamps: on: expected HH:MM"},
    };
    for (const auto& c : cases) {
        const auto timeline = ParseShippedWith(c.pointer, c.value);
        ASSERT_FALSE(timeline) << c.pointer;
        // Checking the message matters as much as the failure: a file that couldn't be read also
        // gives an error, but not the one expected here.
        EXPECT_NE(timeline.error().find(c.message), std::string::npos)
            << c.pointer << ": " << timeline.error();
    }
}

}  // namespace
}  // namespace content
