#pragma once
// Scenes for physics tests: a runtime with its physics world and the layers "Target" and "Floor", boxes
// and bodies placed in one call, and a component that records the trigger and contact calls its object
// receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/core/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Contact.h"
#include "runtime/physics/PhysicsBody.h"
#include "runtime/physics/PhysicsWorld.h"
#include "tests/support/RuntimeFixture.h"

namespace rt::testing {

// Writes "entered <other object>", "left <other object>" and "contact <other object>" lines.
class PhysicsRecorder : public Component {
    COMPONENT_TYPE(PhysicsRecorder)

    std::vector<std::string> calls;
    std::vector<Contact> contacts;

    void OnTriggerEntered(Collider& other) override { calls.push_back("entered " + other.object().name()); }
    void OnTriggerLeft(Collider& other) override { calls.push_back("left " + other.object().name()); }
    void OnContact(const Contact& contact) override {
        calls.push_back("contact " + contact.otherName);
        contacts.push_back(contact);
    }
};

class PhysicsFixture : public RuntimeFixture {
protected:
    // High layers, clear of those a game's tests register next to these.
    PhysicsFixture() {
        Layers::Register("Target", 20);
        Layers::Register("Floor", 21);
    }

    PhysicsWorld& world() { return PhysicsWorld::Of(runtime); }

    // A box collider of `size` at `position`; with `mass` > 0 it carries a dynamic body.
    SceneObject& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1.0f),
                     float mass = 0.0f, SceneObject* parent = nullptr) {
        SceneObject& object = runtime.CreateObject(name, parent);
        object.SetPosition(position);
        object.Add<BoxCollider>().size = size;
        if (mass > 0.0f) object.Add<PhysicsBody>().mass = mass;
        return object;
    }

    // A 40 m square floor whose top is at y = 0.
    SceneObject& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

    // A trigger box with a recorder.
    SceneObject& TriggerBox(const std::string& name, const Vec3& position, const Vec3& size) {
        SceneObject& object = Box(name, position, size);
        object.Get<BoxCollider>()->isTrigger = true;
        object.Get<BoxCollider>()->ApplyShapeChanges();
        object.Add<PhysicsRecorder>();
        return object;
    }

    // Runs `count` physics steps through the frame loop.
    void Steps(int count) { Frames(count, FrameClock::kPhysicsStep); }

    static std::vector<std::string>& CallsOf(SceneObject& object) {
        return object.Get<PhysicsRecorder>()->calls;
    }
};

inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << what << ": got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace rt::testing
