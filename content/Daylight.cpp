/*
 * Loads the daylight timeline from JSON, checks it and attaches it to a DaylightCycle. Parse reads
 * the lamp hours and then the keys, each key through ReadSun and ReadSky. The helpers report
 * problems through the JsonReader and still return a value, so a timeline counts only once Parse
 * has found the reader ok at the end. Build does no checking of its own and expects a timeline
 * that passed.
 */
#include "content/Daylight.h"

#include <string>
#include <utility>

#include "content/DataFile.h"
#include "content/JsonReader.h"
#include "state/DaylightCycle.h"
#include "state/TimeManager.h"

namespace content {
namespace {

// Limits in degrees, both allowed themselves. The message in ReadSun spells out the same numbers,
// so change them together.
constexpr float kLowestSun = 1.0f;
constexpr float kHighestSun = 89.0f;

// The time of day under `key` as minutes after midnight.
float TimeOfDay(JsonReader& reader, std::string_view key) {
    // "06:30" becomes 390. Bad text yields 0 after the failure is reported, and the ok() test
    // avoids reporting a second problem when reading the string already failed.
    const std::string text = reader.String(key);
    const std::optional<int> minutes = TimeManager::ParseTimeOfDay(text);
    if (reader.ok() && !minutes)
        reader.Fail(std::string(key) + ": expected HH:MM from 00:00 to 23:59, got \"" + text + "\"");
    return static_cast<float>(minutes.value_or(0));
}

// A linear colour: three numbers, none negative.
rt::Vec3 LightColor(JsonReader& reader, std::string_view key) {
    const rt::Vec3 color = reader.Vec3(key);
    // One negative channel is enough to refuse the colour; there is no upper limit, so channels
    // above 1 pass.
    if (reader.ok() && glm::any(glm::lessThan(color, rt::Vec3(0.0f))))
        reader.Fail(std::string(key) + " must have no negative channel");
    return color;
}

float NotNegative(JsonReader& reader, std::string_view key) {
    const float value = reader.Number(key);
    if (reader.ok() && value < 0.0f) reader.Fail(std::string(key) + " must not be negative");
    return value;
}

void ReadSun(JsonReader& key, DaylightLook& look) {
    look.sunAzimuth = key.Number("sunAzimuth");
    look.sunElevation = key.Number("sunElevation");
    if (key.ok() && (look.sunElevation < kLowestSun || look.sunElevation > kHighestSun))
        key.Fail("sunElevation must be from 1 to 89 degrees: the light comes from above the horizon");
    look.sunColor = LightColor(key, "sunColor");
    look.sunIntensity = NotNegative(key, "sunIntensity");
}

void ReadSky(JsonReader& key, DaylightLook& look) {
    look.zenithColor = LightColor(key, "zenith");
    look.horizonColor = LightColor(key, "horizon");
    look.ambientAbove = LightColor(key, "ambientAbove");
    // Some light always falls from above, so no surface in shade goes black.
    if (key.ok() && glm::all(glm::equal(look.ambientAbove, rt::Vec3(0.0f))))
        key.Fail("ambientAbove must not be black");
    look.ambientBelow = LightColor(key, "ambientBelow");
    const rt::Vec2 fog = key.Vec2("fog");
    // The end must lie strictly beyond the start, so the fog range never has zero length: 0 to 50
    // passes, 10 to 10 doesn't.
    if (key.ok() && !(fog.x >= 0.0f && fog.y > fog.x))
        key.Fail("fog must start at 0 or beyond and end after it");
    look.fogStart = fog.x;
    look.fogEnd = fog.y;
    look.exposure = key.Number("exposure");
    if (key.ok() && look.exposure <= 0.0f) key.Fail("exposure must be above 0");
}

std::vector<DaylightKey> ReadKeys(JsonReader& file) {
    std::vector<DaylightKey> keys;
    for (JsonReader& entry : file.Objects("keys")) {
        DaylightKey key;
        key.minutes = TimeOfDay(entry, "time");
        // Keys must be in strictly rising order: 360 after 360 is refused as well as 300 after
        // 360. The first key has nothing to compare with, hence the empty() test before back().
        if (entry.ok() && !keys.empty() && key.minutes <= keys.back().minutes)
            entry.Fail("time must come after the key before it");
        ReadSun(entry, key.look);
        ReadSky(entry, key.look);
        keys.push_back(key);
    }
    if (file.ok() && keys.empty()) file.Fail("keys is empty");
    return keys;
}

LampHours ReadLamps(JsonReader lamps) {
    LampHours hours;
    hours.onAt = TimeOfDay(lamps, "on");
    hours.offAt = TimeOfDay(lamps, "off");
    hours.fadeMinutes = NotNegative(lamps, "fadeMinutes");
    // Both times are minutes after midnight. Off at 06:00 with a 30-minute fade ends at 390, well
    // before an 18:00 start at 1080; ending exactly at the start is still allowed.
    if (lamps.ok() && hours.offAt + hours.fadeMinutes > hours.onAt)
        lamps.Fail("the lamps must be off in the morning (and done fading) before they go on in the evening");
    return hours;
}

}  // namespace

rt::Result<DaylightTimeline> Daylight::Load() {
    auto json = DataFile::Read(DataFile::Path(kFileName));
    if (!json) return rt::Result<DaylightTimeline>::Failure(json.error());
    return Parse(json.value(), kFileName);
}

rt::Result<DaylightTimeline> Daylight::Parse(const rt::Json& json, std::string_view source) {
    JsonReader file(json, std::string(source));
    DaylightTimeline timeline;
    timeline.lamps = ReadLamps(file.Object("lamps"));
    timeline.keys = ReadKeys(file);
    // The one place where the collected failures are looked at; values read after an error are
    // dropped with the timeline.
    if (!file.ok()) return rt::Result<DaylightTimeline>::Failure(file.error());
    return timeline;
}

DaylightCycle& Daylight::Build(rt::Runtime& runtime, DaylightTimeline timeline, TimeManager& clock,
                               rt::Light& sun, rt::Sky& sky) {
    auto& cycle = runtime.CreateObject(kRootName).Add<DaylightCycle>();
    cycle.timeline = std::move(timeline);
    cycle.clock = clock;
    cycle.sun = sun;
    cycle.sky = sky;
    return cycle;
}

}  // namespace content
