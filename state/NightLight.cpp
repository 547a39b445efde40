/*
 * Fades an object's glowing materials and point light between their built state and fully lit. The
 * built values are captured once on creation, and SetLevel works from them each time, so repeated
 * changes do not add up. Activation and deactivation keep the live list through which
 * DaylightCycle reaches the lights.
 */
#include "state/NightLight.h"

#include <algorithm>

#include "runtime/render/LiveList.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/PointLight.h"

const std::vector<NightLight*>& NightLight::Live() {
    return rt::LiveList<NightLight>::All();
}

void NightLight::OnCreated() {
    if (const auto* renderer = object().Get<rt::MeshRenderer>()) {
        for (const int index : materials) {
            const bool exists = index >= 0 && index < static_cast<int>(renderer->materials.size());
            // An index without a material still gets a black entry, which keeps this list lined up
            // with `materials` position by position.
            builtEmissive_.push_back(exists ? renderer->materials[index].emissive : rt::Vec3(0.0f));
        }
    }
    if (const auto* lamp = object().Get<rt::PointLight>()) builtIntensity_ = lamp->intensity;
}

void NightLight::OnActivated() {
    rt::LiveList<NightLight>::Add(this);
}

void NightLight::OnDeactivated() {
    rt::LiveList<NightLight>::Remove(this);
}

void NightLight::SetLevel(float level) {
    level = std::clamp(level, 0.0f, 1.0f);
    // Skips the work on frames where nothing changes. The level starts at -1, outside the clamped
    // range, so the first call gets through even with 0.
    if (level == level_) return;
    level_ = level;
    if (auto* renderer = object().Get<rt::MeshRenderer>()) {
        for (std::size_t i = 0; i < materials.size() && i < builtEmissive_.size(); ++i) {
            const int index = materials[i];
            if (index < 0 || index >= static_cast<int>(renderer->materials.size())) continue;
            rt::Material& material = renderer->materials[index];
            // For a material built black with `glow` 1.2, level 0.5 gives 0.6 times its colour.
            material.emissive = glm::mix(builtEmissive_[i], material.color * glow, level);
        }
    }
    if (auto* lamp = object().Get<rt::PointLight>(); lamp && switchesPointLight) {
        lamp->intensity = builtIntensity_ * level;
        // An unlit lamp leaves the renderer's few lamp slots to lit ones.
        lamp->SetEnabled(level > 0.0f);
    }
}
