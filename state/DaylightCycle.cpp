/*
 * Turns the time of day into light once a frame: one minute value gives a blended look for the sun
 * and sky and a lamp level for the night lights. The sun and the sky are each optional, and the
 * lamps are updated even when both are absent.
 */
#include "state/DaylightCycle.h"

#include "state/NightLight.h"

namespace {

void LightTheSun(rt::Light& sun, const DaylightLook& look) {
    rt::SceneObject& object = sun.object();
    // LookAt takes a point to face, so the direction is added to the sun's own position; the
    // object turns without moving.
    object.LookAt(object.position() + look.LightDirection());
    sun.color = look.sunColor;
    sun.intensity = look.sunIntensity;
}

void PaintTheSky(rt::Sky& sky, const DaylightLook& look) {
    sky.zenithColor = look.zenithColor;
    sky.horizonColor = look.horizonColor;
    sky.ambientAbove = look.ambientAbove;
    sky.ambientBelow = look.ambientBelow;
    sky.fogStart = look.fogStart;
    sky.fogEnd = look.fogEnd;
    sky.exposure = look.exposure;
}

}  // namespace

void DaylightCycle::OnFrame() {
    ShowTimeOfDay(clock ? clock->ClockMinutes() : minutesWithoutClock);
}

void DaylightCycle::ShowTimeOfDay(float minutes) {
    const DaylightLook look = timeline.LookAt(minutes);
    if (sun) LightTheSun(*sun, look);
    if (sky) PaintTheSky(*sky, look);
    const float lamps = timeline.LampLevel(minutes);
    for (NightLight* light : NightLight::Live()) light->SetLevel(light->litAllDay ? 1.0f : lamps);
}
