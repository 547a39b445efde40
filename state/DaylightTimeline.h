#pragma once
// The light of the day as a function of the time on the clock: keyframes of the sun and the sky at
// times of day, blended smoothly between neighbours (each value moves from one key's to the next's
// without overshooting, easing in and out at the keys), held before the first key and after the last;
// and the hours the lamps are lit. The numbers come from data/daylight.json (content/Daylight.h).
//
// Compass: north is the scene's forward (-z), east +x, south +z, where the store's front faces.

#include <vector>

#include "runtime/core/Math.h"

struct DaylightLook {
    // Where the sun (the moon by night) stands: degrees clockwise from north, degrees above the horizon.
    float sunAzimuth = 150;
    float sunElevation = 50;
    rt::Vec3 sunColor{1.0f};
    float sunIntensity = 1;
    rt::Vec3 zenithColor{0.25f, 0.48f, 0.82f};
    rt::Vec3 horizonColor{0.62f, 0.76f, 0.9f};
    rt::Vec3 ambientAbove{0.42f, 0.46f, 0.54f};
    rt::Vec3 ambientBelow{0.26f, 0.23f, 0.2f};
    float fogStart = 35;
    float fogEnd = 140;
    float exposure = 1;

    template <class V>
    void Fields(V& v) {
        v("sunAzimuth", sunAzimuth);
        v("sunElevation", sunElevation);
        v("sunColor", sunColor);
        v("sunIntensity", sunIntensity);
        v("zenithColor", zenithColor);
        v("horizonColor", horizonColor);
        v("ambientAbove", ambientAbove);
        v("ambientBelow", ambientBelow);
        v("fogStart", fogStart);
        v("fogEnd", fogEnd);
        v("exposure", exposure);
    }

    // The unit direction the light shines along, from the sun down towards the ground.
    rt::Vec3 LightDirection() const;
    // `from` at 0, `to` at 1, each value in between in proportion.
    static DaylightLook Mix(const DaylightLook& from, const DaylightLook& to, float t);
};

struct DaylightKey {
    // Minutes after midnight.
    float minutes = 0;
    DaylightLook look;

    template <class V>
    void Fields(V& v) {
        v("minutes", minutes);
        v("look", look);
    }
};

// The lamps go on at `onAt` and off at `offAt` (minutes after midnight, off in the morning before on in
// the evening), each time fading over `fadeMinutes`.
struct LampHours {
    float onAt = 20 * 60;
    float offAt = 7 * 60;
    float fadeMinutes = 6;

    template <class V>
    void Fields(V& v) {
        v("onAt", onAt);
        v("offAt", offAt);
        v("fadeMinutes", fadeMinutes);
    }
};

class DaylightTimeline {
public:
    // By time, earliest first; a timeline without keys shows the default look.
    std::vector<DaylightKey> keys;
    LampHours lamps;

    template <class V>
    void Fields(V& v) {
        v("keys", keys);
        v("lamps", lamps);
    }

    // The look at `minutes` after midnight.
    DaylightLook LookAt(float minutes) const;
    // How lit the lamps are at `minutes` after midnight: 0 off ... 1 on.
    float LampLevel(float minutes) const;
};
