#pragma once
// The daylight of a scene: the timeline of data/daylight.json (the sun and sky at key times of day, the
// lamps' hours), checked as it loads, and the root "Daylight" whose DaylightCycle applies it each frame
// to the scene's sun and sky from the day clock.

#include <string_view>

#include "runtime/core/Json.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"
#include "state/DaylightTimeline.h"

class DaylightCycle;
class TimeManager;

namespace rt {
class Light;
class Sky;
}  // namespace rt

namespace content {

class Daylight {
public:
    static constexpr std::string_view kFileName = "daylight.json";
    static constexpr const char* kRootName = "Daylight";

    // The shipped timeline; failure names the file and the field.
    static rt::Result<DaylightTimeline> Load();
    // A timeline from `json`; `source` names it in error messages.
    static rt::Result<DaylightTimeline> Parse(const rt::Json& json, std::string_view source);
    static DaylightCycle& Build(rt::Runtime& runtime, DaylightTimeline timeline, TimeManager& clock,
                                rt::Light& sun, rt::Sky& sky);
};

}  // namespace content
