#pragma once
// A marker on something that lights up after dark: a street lamp's head, a lit shop window, a sign, the
// store's ceiling panels. The daylight (DaylightCycle) sets its level each frame, from 0 (as built, by
// day) to 1 (fully lit): the chosen materials of the object's MeshRenderer go from the emissive they were
// built with to `glow` times their colour, and the object's PointLight, when `switchesPointLight`, goes
// from off to the intensity it was built with. Lamps go on in the evening and off in the morning;
// `litAllDay` keeps one lit whatever the time (the store's ceiling panels, so a closed store at night is
// lit from inside).
//
//     auto& lamp = head.Add<NightLight>();
//     lamp.glow = 1.2f;            // the head's colour, 1.2 times over, once dark
//     head.Add<rt::PointLight>();  // switched with it

#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"

class NightLight : public rt::Component {
    COMPONENT_TYPE(NightLight)

    // Indices into the object's MeshRenderer materials that glow; indices beyond the list are skipped.
    std::vector<int> materials{0};
    // The emissive of a glowing material when fully lit, as a multiple of its colour.
    float glow = 1.0f;
    bool switchesPointLight = true;
    bool litAllDay = false;

    // The lit night lights, in the order they went live.
    static const std::vector<NightLight*>& Live();

    // 0 as built ... 1 fully lit (clamped); the materials and the lamp follow at once.
    void SetLevel(float level);
    float level() const { return level_; }

    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void ListFields(rt::FieldList& fields) const override {
        fields("materials", materials);
        fields("glow", glow);
        fields("switchesPointLight", switchesPointLight);
        fields("litAllDay", litAllDay);
    }

private:
    // What the object was built with: each glowing material's emissive, and the lamp's intensity.
    std::vector<rt::Vec3> builtEmissive_;
    float builtIntensity_ = 0;
    float level_ = -1;
};
