/*
 * Assembles a customer from a named group, its components and a jointed body. The body is built
 * before the payment props and anchor points, because these need what FigureBody returns: the
 * right hand, the leg length and the shoulder height. Customer ends up holding references to the
 * cash, the card, the hold point and the hand target.
 */
#include "content/CustomerFigure.h"

#include <string>

#include "content/FigureBody.h"
#include "content/Kit.h"
#include "customers/Customer.h"
#include "customers/IKController.h"
#include "runtime/anim/AnimationController.h"
#include "runtime/nav/NavAgent.h"

namespace content {
namespace {

// Where the paying hand reaches: ahead of the chest, over the counter.
const rt::Vec3 kHandReach{0.12f, -0.1f, -0.7f};

// The cash and the card, hidden in the right hand until the customer pays.
void MakePayment(rt::Runtime& runtime, rt::SceneObject& hand, Customer& customer) {
    // Cash and card sit at the same spot in the hand, so they would overlap if both were active.
    rt::SceneObject& cash =
        MakeDecor(runtime, &hand, "Cash", {0.0f, -0.08f, -0.04f}, {0.16f, 0.006f, 0.075f}, Paint("leaf"));
    // Slightly thicker and deeper than the note (0.008 against 0.006, 0.077 against 0.075), so the
    // band shows on its faces. As a child of the cash it hides along with it.
    MakeDecor(runtime, &cash, "Band", rt::Vec3(0.0f), {0.03f, 0.008f, 0.077f}, Paint("white"));
    rt::SceneObject& card =
        MakeDecor(runtime, &hand, "Card", {0.0f, -0.08f, -0.04f}, {0.086f, 0.005f, 0.054f}, Paint("denim"));
    MakeDecor(runtime, &card, "Chip", {0.02f, 0.003f, 0.0f}, {0.014f, 0.002f, 0.012f}, Paint("mustard"));
    cash.SetActive(false);
    card.SetActive(false);
    customer.cashPayment = cash;
    customer.cardPayment = card;
}

}  // namespace

rt::SceneObject& CustomerFigure::Make(rt::Runtime& runtime, rt::SceneObject& parent, const FigureLook& look) {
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
    const FigureParts parts = FigureBody::Make(runtime, figure, look);
    FigureBody::Animate(figure, parts);
    MakePayment(runtime, *parts.rightHand, customer);

    customer.itemsPosition = MakeGroup(runtime, &figure, "HoldPoint", {0.0f, parts.legLength, -0.25f});
    // Hangs from the figure, not the arm, so the target stays put while the hand moves. A shoulder
    // height of 1.4 puts it at 1.3, 0.7 ahead.
    customer.rightHandObject =
        MakeGroup(runtime, &figure, "HandTarget", kHandReach + rt::Vec3(0.0f, parts.shoulderHeight, 0.0f));
    return figure;
}

}  // namespace content
