#pragma once
// Interaction tests: a player rig (interactor, view camera, pick-up point, throw button) at the origin
// looking along -Z, the prompt display, the physics world and injected input, on an in-memory settings
// store. Targets are unit boxes on the layer "Interactable".

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "interaction/IInteractabe.h"
#include "interaction/Interactor.h"
#include "interaction/PromptTextUI.h"
#include "runtime/core/Camera.h"
#include "runtime/core/Screen.h"
#include "runtime/input/InputService.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsWorld.h"
#include "runtime/storage/SettingsStore.h"
#include "runtime/ui/Text.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PressOnWidget.h"
#include "tests/support/PromptDisplay.h"

namespace rt::testing {

// An interactable that writes "<object>.SetFocus", ".RemoveFocus" and ".Interact" to a journal and shows
// its prompt while focused.
class FakeInteractable : public Component, public IInteractabe {
    COMPONENT_TYPE(FakeInteractable)

    std::vector<std::string>* journal = nullptr;
    std::string promptText = "Use";
    int interacts = 0;

    void PromptText(std::string_view text) override { promptText = std::string(text); }
    std::string PromptText() const override { return promptText; }
    rt::MeshRenderer* MeshRenderer() const override { return nullptr; }
    void Interact(Interactor&) override {
        ++interacts;
        Note("Interact");
    }
    void SetFocus(Interactor& by) override {
        if (by.promptUI) by.promptUI->ShowText(promptText);
        Note("SetFocus");
    }
    void RemoveFocus(Interactor&) override { Note("RemoveFocus"); }

private:
    void Note(const char* call) {
        if (journal) journal->push_back(object().name() + "." + call);
    }
};

class InteractionFixture : public GameFixture {
protected:
    static constexpr const char* kTapButton = "Tap";

    InteractionFixture()
        : input(InputService::Of(runtime)),
          widgets(runtime.AddService<PressOnWidget>(input)),
          physics(PhysicsWorld::Of(runtime)) {
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Runtime::Construction build(runtime);
        PlaceDisplay();
        PlacePlayer();
    }
    ~InteractionFixture() override { SettingsStore::SetCurrent(nullptr); }

    // A unit box with a collider on `layer`, carrying a FakeInteractable.
    FakeInteractable& Target(const std::string& name, const Vec3& position,
                             std::string_view layer = "Interactable") {
        SceneObject& box = Solid(name, position, layer);
        auto& fake = box.Add<FakeInteractable>();
        fake.journal = &journal;
        return fake;
    }
    SceneObject& Solid(const std::string& name, const Vec3& position, std::string_view layer = "Interactable",
                       SceneObject* parent = nullptr) {
        SceneObject& box = runtime.CreateObject(name, parent);
        box.SetPosition(position);
        box.SetLayer(Layers::NameToLayer(layer));
        box.Add<BoxCollider>();
        return box;
    }

    void LookAt(const Vec3& point) { camera->object().LookAt(point); }
    void LookAway() { LookAt({0, 100, 0}); }
    // The pixel where a world point shows.
    Vec2 PixelOf(const Vec3& point) const { return Vec2(camera->WorldToScreenPoint(point)); }
    static Vec2 ScreenCentre() { return {Screen::Width() / 2.0f, Screen::Height() / 2.0f}; }
    // Presses the tap button at `pixel` in one frame and releases it there in the next, as a finger that
    // is not the primary pointer would.
    void TapAt(const Vec2& pixel) {
        input.ButtonDown(kTapButton, pixel);
        Frames(1);
        input.ButtonUp(kTapButton, pixel);
        Frames(1);
    }
    bool PromptShown() const { return promptPanel->activeSelf(); }

    InputService& input;
    PressOnWidget& widgets;
    PhysicsWorld& physics;
    Interactor* interactor = nullptr;
    Camera* camera = nullptr;
    SceneObject* pickUpPoint = nullptr;
    SceneObject* throwButton = nullptr;
    PromptTextUI* display = nullptr;
    SceneObject* promptPanel = nullptr;
    SceneObject* guidancePanel = nullptr;

private:
    void PlaceDisplay() {
        const PromptDisplay placed = PromptDisplay::Place(runtime);
        display = placed.display;
        promptPanel = placed.promptPanel;
        guidancePanel = placed.guidancePanel;
    }
    void PlacePlayer() {
        SceneObject& player = runtime.CreateObject("Player");
        player.SetLayer(Layers::NameToLayer("Player"));
        SceneObject& view = runtime.CreateObject("View", &player);
        camera = &view.Add<Camera>();
        pickUpPoint = &runtime.CreateObject("PickUpPoint", &view);
        pickUpPoint->SetLocalPosition({0, -0.3f, -1});
        throwButton = &runtime.CreateObject("ThrowButton", &player);
        throwButton->SetActive(false);
        interactor = &player.Add<Interactor>();
        interactor->cam = *camera;
        interactor->radius = 5;
        interactor->tapButton = kTapButton;
        interactor->pickUpPoint = *pickUpPoint;
        interactor->throwButton = *throwButton;
        interactor->promptUI = *display;
    }
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

inline void ExpectRotation(const Quat& actual, const Vec3& degrees, const std::string& what) {
    EXPECT_NEAR(std::abs(glm::dot(actual, EulerToQuat(degrees))), 1.0f, 1e-4f) << what;
}

}  // namespace rt::testing
