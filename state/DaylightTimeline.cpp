/*
 * Computes the daylight look and the lamp level purely from the minutes passed in, keeping no
 * state between calls. Looks come from the two keys around the time, lamp levels from the
 * switching hours, and both go through the same easing curve.
 */
#include "state/DaylightTimeline.h"

#include <algorithm>
#include <cmath>

namespace {

// 0 at 0, 1 at 1, flat at both ends: the blends ease out of one key and into the next.
float EaseInOut(float t) {
    // EaseFrom passes values below 0 before its start and above 1 after its end; the clamp turns
    // these into the flat parts of the curve.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// 0 before `from`, 1 from `from + span` on, eased in between.
float EaseFrom(float minutes, float from, float span) {
    // Without a span the division below would be by zero, so the level jumps from 0 to 1 at `from`
    // itself.
    if (span <= 0.0f) return minutes >= from ? 1.0f : 0.0f;
    return EaseInOut((minutes - from) / span);
}

}  // namespace

rt::Vec3 DaylightLook::LightDirection() const {
    const float azimuth = glm::radians(sunAzimuth);
    const float elevation = glm::radians(sunElevation);
    // Azimuth 0 at elevation 0 gives (0, 0, -1), north, and azimuth 90 gives (1, 0, 0), east. The
    // squares of the parts add up to 1, so no normalising is needed.
    const rt::Vec3 towardsSun{std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                              -std::cos(azimuth) * std::cos(elevation)};
    return -towardsSun;
}

DaylightLook DaylightLook::Mix(const DaylightLook& from, const DaylightLook& to, float t) {
    // Angles are blended as plain numbers: an azimuth going from 350 to 10 turns back through 180,
    // while 350 to 370 goes on through north.
    const auto mix = [t](const auto& a, const auto& b) { return a + (b - a) * t; };
    DaylightLook look;
    look.sunAzimuth = mix(from.sunAzimuth, to.sunAzimuth);
    look.sunElevation = mix(from.sunElevation, to.sunElevation);
    look.sunColor = mix(from.sunColor, to.sunColor);
    look.sunIntensity = mix(from.sunIntensity, to.sunIntensity);
    look.zenithColor = mix(from.zenithColor, to.zenithColor);
    look.horizonColor = mix(from.horizonColor, to.horizonColor);
    look.ambientAbove = mix(from.ambientAbove, to.ambientAbove);
    look.ambientBelow = mix(from.ambientBelow, to.ambientBelow);
    look.fogStart = mix(from.fogStart, to.fogStart);
    look.fogEnd = mix(from.fogEnd, to.fogEnd);
    look.exposure = mix(from.exposure, to.exposure);
    return look;
}

DaylightLook DaylightTimeline::LookAt(float minutes) const {
    if (keys.empty()) return {};
    if (minutes <= keys.front().minutes) return keys.front().look;
    if (minutes >= keys.back().minutes) return keys.back().look;
    // Finds the first key later than `minutes`. The two returns above rule out both ends, so with
    // sorted keys `next - 1` exists and the divisor below is greater than zero.
    const auto next = std::ranges::upper_bound(keys, minutes, {}, &DaylightKey::minutes);
    const DaylightKey& before = *(next - 1);
    const float t = (minutes - before.minutes) / (next->minutes - before.minutes);
    return DaylightLook::Mix(before.look, next->look, EaseInOut(t));
}

float DaylightTimeline::LampLevel(float minutes) const {
    const float goingOff = EaseFrom(minutes, lamps.offAt, lamps.fadeMinutes);
    const float comingOn = EaseFrom(minutes, lamps.onAt, lamps.fadeMinutes);
    // With the default hours the level is 1 at midnight, 0.5 at 423 (half way through the morning
    // fade), 0 at noon and 0.5 again at 1203.
    return minutes < lamps.onAt ? 1.0f - goingOff : comingOn;
}
