#include "content/CustomerFigure.h"

#include <string>

#include "content/Kit.h"
#include "customers/Customer.h"
#include "customers/FigureMotion.h"
#include "customers/IKController.h"
#include "runtime/anim/AnimationController.h"
#include "runtime/nav/NavAgent.h"

namespace content {
namespace {

// Proportions of a figure, as fractions of its height.
constexpr float kHip = 0.5f;
constexpr float kShoulder = 0.82f;
constexpr float kArmLength = 0.36f;
constexpr float kHeadSize = 0.14f;
// The average figure the widths below are measured on.
constexpr float kAverageHeight = 1.7f;
constexpr float kBodyWidth = 0.4f;
constexpr float kBodyDepth = 0.22f;
constexpr float kLimbWidth = 0.11f;
// Where the paying hand reaches: ahead of the chest, over the counter.
const rt::Vec3 kHandReach{0.12f, -0.1f, -0.7f};

struct Proportions {
    float height, scale, width, hip, shoulder, arm, head;
};

Proportions Measure(const FigureLook& look) {
    const float scale = look.height / kAverageHeight;
    return {look.height,
            scale,
            scale * look.build,
            kHip * look.height,
            kShoulder * look.height,
            kArmLength * look.height,
            kHeadSize * look.height};
}

void MakeHead(rt::Runtime& runtime, rt::SceneObject& figure, const FigureLook& look, const Proportions& p) {
    MakeDecor(runtime, &figure, "Neck", {0.0f, p.shoulder + 0.04f * p.scale, 0.0f},
              rt::Vec3(0.1f * p.scale, 0.08f * p.scale, 0.1f * p.scale), Paint(look.skin));
    const float centre = p.height - 0.5f * p.head;
    rt::SceneObject& head = MakeShape(runtime, &figure, "Head", rt::PrimitiveShape::Sphere,
                                      {0.0f, centre, 0.0f}, rt::Vec3(p.head), Paint(look.skin));
    // The hair sits up and back, leaving the face free at the front (-Z).
    MakeShape(runtime, &head, "Hair", rt::PrimitiveShape::Sphere, {0.0f, 0.14f * p.head, 0.12f * p.head},
              rt::Vec3(1.04f * p.head), Paint(look.hair));
    const rt::Vec3 eye(0.12f * p.head, 0.12f * p.head, 0.08f * p.head);
    for (const float side : {-1.0f, 1.0f}) {
        MakeDecor(runtime, &head, side < 0.0f ? "LeftEye" : "RightEye",
                  {side * 0.2f * p.head, 0.05f * p.head, -0.46f * p.head}, eye, Paint("ink"));
    }
}

// A shoulder pivot with the arm hanging from it; returns the hand.
rt::SceneObject& MakeArm(rt::Runtime& runtime, rt::SceneObject& figure, std::string name, float side,
                         const FigureLook& look, const Proportions& p) {
    const float limb = kLimbWidth * p.width;
    rt::SceneObject& pivot =
        MakeGroup(runtime, &figure, std::move(name),
                  {side * (0.5f * kBodyWidth * p.width + 0.6f * limb), p.shoulder - 0.03f * p.scale, 0.0f});
    const float sleeve = 0.55f * p.arm;
    MakeDecor(runtime, &pivot, "Sleeve", {0.0f, -0.5f * sleeve, 0.0f}, {limb, sleeve, limb * 1.05f},
              Paint(look.shirt));
    const float forearm = p.arm - sleeve;
    MakeDecor(runtime, &pivot, "Forearm", {0.0f, -sleeve - 0.5f * forearm, 0.0f},
              {0.8f * limb, forearm, 0.85f * limb}, Paint(look.skin));
    return MakeShape(runtime, &pivot, "Hand", rt::PrimitiveShape::Sphere, {0.0f, -p.arm, 0.0f},
                     rt::Vec3(1.0f * limb), Paint(look.skin));
}

// A hip pivot with the leg hanging from it.
rt::SceneObject& MakeLeg(rt::Runtime& runtime, rt::SceneObject& figure, std::string name, float side,
                         const FigureLook& look, const Proportions& p) {
    const float limb = 1.35f * kLimbWidth * p.width;
    rt::SceneObject& pivot = MakeGroup(runtime, &figure, std::move(name), {side * 0.55f * limb, p.hip, 0.0f});
    const float shoe = 0.08f * p.scale;
    const float trousers = p.hip - shoe;
    MakeDecor(runtime, &pivot, "Trousers", {0.0f, -0.5f * trousers, 0.0f}, {limb, trousers, 1.1f * limb},
              Paint(look.trousers));
    MakeDecor(runtime, &pivot, "Shoe", {0.0f, -p.hip + 0.5f * shoe, -0.04f * p.scale},
              {limb, shoe, 1.7f * limb}, Paint(look.shoes));
    return pivot;
}

// The cash and the card, hidden in the right hand until the customer pays.
void MakePayment(rt::Runtime& runtime, rt::SceneObject& hand, Customer& customer) {
    rt::SceneObject& cash =
        MakeDecor(runtime, &hand, "Cash", {0.0f, -0.03f, -0.04f}, {0.16f, 0.006f, 0.075f}, Paint("leaf"));
    MakeDecor(runtime, &cash, "Band", rt::Vec3(0.0f), {0.03f, 0.008f, 0.077f}, Paint("white"));
    rt::SceneObject& card =
        MakeDecor(runtime, &hand, "Card", {0.0f, -0.03f, -0.04f}, {0.086f, 0.005f, 0.054f}, Paint("denim"));
    MakeDecor(runtime, &card, "Chip", {0.02f, 0.003f, 0.0f}, {0.014f, 0.002f, 0.012f}, Paint("mustard"));
    cash.SetActive(false);
    card.SetActive(false);
    customer.cashPayment = cash;
    customer.cardPayment = card;
}

}  // namespace

rt::SceneObject& CustomerFigure::Make(rt::Runtime& runtime, rt::SceneObject& parent, const FigureLook& look) {
    const Proportions p = Measure(look);
    rt::SceneObject& figure = MakeGroup(runtime, &parent, std::string(look.name));
    auto& agent = figure.Add<rt::NavAgent>();
    agent.speed = look.speed;
    agent.acceleration = 6.0f;
    agent.angularSpeed = 360.0f;
    agent.stoppingDistance = kStoppingDistance;
    agent.radius = kAgentRadius;
    figure.Add<rt::AnimationController>();
    figure.Add<IKController>().ikActive = true;
    auto& customer = figure.Add<Customer>();
    auto& motion = figure.Add<FigureMotion>();
    motion.cyclesPerSecond = 0.65f * look.speed;

    const float bottom = p.hip - 0.06f * p.scale;
    const float top = p.shoulder + 0.03f * p.scale;
    MakeDecor(runtime, &figure, "Body", {0.0f, 0.5f * (bottom + top), 0.0f},
              {kBodyWidth * p.width, top - bottom, kBodyDepth * p.width}, Paint(look.shirt));
    MakeHead(runtime, figure, look, p);
    rt::SceneObject& leftHand = MakeArm(runtime, figure, "LeftArm", -1.0f, look, p);
    rt::SceneObject& rightHand = MakeArm(runtime, figure, "RightArm", 1.0f, look, p);
    motion.leftArm = leftHand.parent();
    motion.rightArm = rightHand.parent();
    motion.leftLeg = MakeLeg(runtime, figure, "LeftLeg", -1.0f, look, p);
    motion.rightLeg = MakeLeg(runtime, figure, "RightLeg", 1.0f, look, p);
    MakePayment(runtime, rightHand, customer);

    customer.itemsPosition = MakeGroup(runtime, &figure, "HoldPoint", {0.0f, p.hip, -0.25f});
    customer.rightHandObject =
        MakeGroup(runtime, &figure, "HandTarget", kHandReach + rt::Vec3(0.0f, p.shoulder, 0.0f));
    return figure;
}

}  // namespace content
