#pragma once
// Content tests: the game on a fresh save with silent audio, input, and helpers to build a scene, find its
// objects, aim the player and tap widgets.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>

#include "effects/UISlideIn.h"
#include "runtime/character/FirstPersonController.h"
#include "runtime/core/FieldList.h"
#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/UiService.h"
#include "tests/support/GameScenesFixture.h"

namespace rt::testing {

class ContentFixture : public GameScenesFixture {
protected:
    ~ContentFixture() override { Screen::SetSize(1280, 720); }

    // Builds the scene and runs `frames` frames; fails the test when the scene is unknown or cannot be
    // built.
    void Load(std::string_view scene, int frames = 10) {
        const Status loaded = runtime.LoadSceneNow(scene);
        ASSERT_TRUE(loaded) << loaded.error();
        Frames(frames);
    }

    // The object at `path`, failing the test when it is missing.
    SceneObject& At(std::string_view path) {
        SceneObject* object = runtime.FindPath(path);
        EXPECT_NE(object, nullptr) << "no object " << path;
        if (!object) throw std::runtime_error("no object " + std::string(path));
        return *object;
    }

    // Error lines written so far, one a line.
    static std::string ErrorLines() {
        std::string lines;
        for (const LogLine& line : Log::Captured()) {
            if (line.level == LogLevel::Error) lines += line.text + "\n";
        }
        return lines;
    }

    // Puts the player's feet at `feet` and turns its eye straight at `target`.
    void AimPlayer(const Vec3& feet, const Vec3& target) {
        SceneObject& player = At("Player");
        player.SetPosition(feet);
        auto* controller = player.Get<FirstPersonController>();
        ASSERT_NE(controller, nullptr);
        const Vec3 eye = feet + Vec3(0.0f, controller->eyeHeight, 0.0f);
        const Vec3 look = glm::normalize(target - eye);
        const float yaw = glm::degrees(std::atan2(-look.x, -look.z));
        const float pitch = glm::degrees(std::asin(look.y));
        controller->SetLook(yaw, pitch);
    }

    // Runs frames until `widget` and the windows it sits on have slid into place, failing the test when
    // they are still moving after `seconds`.
    void WaitUntilSettled(SceneObject& widget, float seconds = 2.0f) {
        const std::string path = ObjectPath(widget);
        const Ref<SceneObject> watched(widget);
        const double end = runtime.clock().realTime + seconds;
        while (watched && !UISlideIn::IsSettled(*watched) && runtime.clock().realTime < end) Frames(1);
        EXPECT_TRUE(!watched || UISlideIn::IsSettled(*watched)) << path << " is still sliding";
    }
    // Taps a widget once it has settled, as a finger would, and lets the press and the release pass.
    void Click(const std::string& path) {
        SceneObject& widget = At(path);
        WaitUntilSettled(widget);
        const Status clicked = UiService::Of(runtime).Click(widget);
        ASSERT_TRUE(clicked.ok()) << path << ": " << clicked.error();
        Frames(3);
    }

    InputService& input = InputService::Of(runtime);
};

}  // namespace rt::testing
