/*
 * Turns presses at the held counter into scans and payments, and walks a queue of customers up to
 * it. Taking the counter swaps the player's rig for the counter camera; from the next frame on, a
 * press is read either as leaving or as a tap on an item. Scanning the last item raises
 * receivePayment and sets payingCash, which blocks scanning until the customer's MoveToStartPos
 * clears it. Joins and leaves arrive through Customer::updateCustomers and start MoveNext
 * sequences; these share customers and customersInQueue, which can change while a sequence waits.
 */
#include "customers/CheckOutCounter.h"

#include <algorithm>

#include "ads/InterAd.h"
#include "customers/Customer.h"
#include "interaction/Collectable.h"
#include "interaction/Instruction.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Time.h"
#include "runtime/input/Input.h"
#include "runtime/physics/Physics.h"
#include "runtime/tween/Tween.h"
#include "sound/SoundController.h"
#include "state/SharedState.h"
#include "state/TimeManager.h"
#include "store/Store.h"

namespace {
constexpr std::string_view kInteractButton = "Interact";
}  // namespace

void CheckOutCounter::ListFields(rt::FieldList& fields) const {
    fields("promptText", promptText);
    fields("meshRenderer", meshRenderer);
    fields("counterCamera", counterCamera);
    fields("totalPriceText", totalPriceText);
    fields("interactButton", interactButton);
    fields("leaveCounter", leaveCounter);
    fields("queuPositions", queuPositions);
    fields("itemsPositions", itemsPositions);
    fields("itemsPositionsAfter", itemsPositionsAfter);
    fields("layerToInteract", layerToInteract);
    fields("customers", customers);
    fields("customersInQueue", customersInQueue);
    fields("isEquiped", isEquiped);
    fields("player", player);
    fields("totalPrice", totalPrice);
    fields("payingCash", payingCash);
    fields("adCounter", adCounter);
}

void CheckOutCounter::OnActivated() {
    // The counter returned here goes back through Raise and becomes the customer's
    // checkOutCounter, which it uses to find the item positions and to clear payingCash.
    Listen(Customer::updateCustomers,
           [this](Customer& customer, bool addCustomer) { return UpdateCustomers(customer, addCustomer); });
    // The next day starts with the player back on foot.
    Listen(TimeManager::startNextDay, [this] { LeaveCounter(); });
}

void CheckOutCounter::OnFirstFrame() {
    customers.clear();
}

void CheckOutCounter::SetFocus(Interactor& interactor) {
    // With an item in hand no prompt appears, matching Interact, which refuses to take the counter
    // then.
    if (interactor.collectedItem) return;
    if (interactor.promptUI) interactor.promptUI->ShowText(promptText);
    if (interactButton) interactButton->SetActive(true);
}

void CheckOutCounter::RemoveFocus(Interactor& interactor) {
    if (!interactor.interactable) return;
    if (interactor.promptUI) interactor.promptUI->HideText();
    if (interactButton) interactButton->SetActive(false);
}

void CheckOutCounter::Interact(Interactor& interactor) {
    if (!interactor.collectedItem) HoldCounter(interactor);
}

void CheckOutCounter::HoldCounter(Interactor& interactor) {
    Instruction::ShowInst(Instruction::kWaitForCustomers);
    if (counterCamera) counterCamera->object().SetActive(true);
    interactor.object().SetActive(false);
    if (interactor.playerController) interactor.playerController->SetActive(false);
    player = interactor;
    isEquiped = true;
    heldFrame_ = rt::Time::Frame();
    if (leaveCounter) leaveCounter->SetActive(true);
    RemoveFocus(interactor);
}

void CheckOutCounter::OnFrame() {
    if (!isEquiped || rt::Time::Frame() == heldFrame_) return;
    if (rt::Input::ButtonDown(kInteractButton)) {
        // From 0, the first leave gives 1 and no ad, the second gives 0 and asks for one. A leave
        // caused by the next day is not counted.
        adCounter = (adCounter + 1) % 2;
        if (adCounter == 0) InterAd::ShowInterAd();
        LeaveCounter();
    } else if (rt::Input::PointerPressed()) {
        PickItemFromCounter();
    }
}

void CheckOutCounter::LeaveCounter() {
    if (customersInQueue > 0) Instruction::ShowInst(Instruction::kDealCustomers);
    isEquiped = false;
    if (counterCamera) counterCamera->object().SetActive(false);
    // The next-day event calls this even if the counter was never taken; player is then null and
    // there is no rig to bring back.
    if (!player) return;
    player->object().SetActive(true);
    if (leaveCounter) leaveCounter->SetActive(false);
    if (player->playerController) player->playerController->SetActive(true);
}

void CheckOutCounter::PickItemFromCounter() {
    // sharedState.isPaused is GamePlayBtns::isPaused, the pause panel's flag.
    if (sharedState.isPaused || customers.empty() || payingCash) return;
    // A press on a widget (the leave button, a panel) is no tap on the counter.
    if (rt::Input::PressConsumedByUi()) return;
    Customer* served = customers.front().get();
    if (!served) return;
    rt::SceneObject* item = ItemUnderPointer(*served);
    float price = 0;
    // The name is read first: TakePickedItem moves the entry out of pickedItems, where ProductOf
    // looks it up.
    const std::string product = item ? served->ProductOf(*item) : std::string();
    if (!item || !served->TakePickedItem(*item, price)) return;
    ScanItem(*item, price, *served);
    itemScanned.Raise(product, price);
    // Checked after ScanItem, so the total handed to RequestPayment already includes the last
    // item.
    if (served->pickedItems.empty()) RequestPayment(*served);
    if (SoundController::instance && SoundController::instance->scannerSound) {
        SoundController::instance->scannerSound->Play();
    }
}

rt::SceneObject* CheckOutCounter::ItemUnderPointer(const Customer& served) const {
    if (!counterCamera) return nullptr;
    const auto hit =
        rt::Physics::Raycast(*counterCamera, rt::Input::PointerPosition(), kScanRayLength, layerToInteract);
    // HoldsItem looks only at pickedItems, so a second tap on an item still hopping to the scanned
    // spot finds nothing and cannot charge it twice.
    if (!hit || !hit->object || !served.HoldsItem(*hit->object)) return nullptr;
    return hit->object;
}

void CheckOutCounter::ScanItem(rt::SceneObject& item, float price, Customer& served) {
    totalPrice += price;
    if (totalPriceText) totalPriceText->text = "$" + rt::FloatText(totalPrice);
    const rt::SceneObject* after = itemsPositionsAfter.empty() ? nullptr : itemsPositionsAfter.front().get();
    if (!after) {
        served.CarryScanned(item);
        return;
    }
    item.SetRotation(after->rotation());
    // Paid for (or sent home) before the hop ends, the customer has already let go of the item.
    rt::Tween::Jump(item, after->position(), kScannedJumpHeight, 1, kScannedJumpSeconds)
        .OnComplete([scanned = rt::Ref<rt::SceneObject>(item), customer = rt::Ref<Customer>(served)] {
            if (scanned && customer) customer->CarryScanned(*scanned);
        });
}

void CheckOutCounter::RequestPayment(Customer& served) {
    const bool isCash = served.PayCash();
    receivePayment.Raise(served, totalPrice, isCash);
    // Reset only after the event has carried the total: items at 20 and 35 raise 55, and the next
    // customer's sum starts at 0.
    totalPrice = 0;
    payingCash = true;
    Instruction::ShowInst(isCash ? Instruction::kGiveChange : Instruction::kEnterAmountOnMachine);
}

int CheckOutCounter::IndexOf(const Customer& customer) const {
    const auto found = std::ranges::find_if(
        customers, [&customer](const rt::Ref<Customer>& queued) { return queued.get() == &customer; });
    return found == customers.end() ? -1 : static_cast<int>(found - customers.begin());
}

rt::Ref<CheckOutCounter> CheckOutCounter::UpdateCustomers(Customer& customer, bool addCustomer) {
    const int index = IndexOf(customer);
    if (addCustomer) {
        if (index >= 0) return *this;
        customers.emplace_back(customer);
        // When every place is counted as taken, the newcomer is only stored; a later leave starts
        // the run that walks it up.
        if (customersInQueue < QueuePlaces()) StartSequence(MoveNext());
        return *this;
    }
    // An unknown customer, or a second leave, must not lower customersInQueue again.
    if (index < 0) return *this;
    customers.erase(customers.begin() + index);
    // A customer who leaves before its queue place was counted still lets the next one move up; without
    // the move the new head of the queue would wait short of the counter for good.
    if (customersInQueue == 0) {
        if (!customers.empty()) StartSequence(MoveNext());
        return *this;
    }
    --customersInQueue;
    if (customersInQueue > 0) {
        Instruction::ShowInst(Instruction::kTapOnItemsToBill);
    } else if (Store::IsStoreEmpty()) {
        Instruction::ShowInst(Instruction::kHeadToTheLaptop);
    }
    StartSequence(MoveNext());
    return *this;
}

rt::Sequence CheckOutCounter::MoveNext() {
    if (customersInQueue > QueuePlaces()) {
        co_await rt::WaitSeconds(kQueueSettleWait);
        co_return;
    }
    // Customers go to the place matching their index, so after a leave those behind move up one.
    // Customer::MoveNext ignores the call once that customer has been sent to place 0, so
    // overlapping runs do not disturb the one being served.
    for (int i = 0; i < QueuePlaces(); ++i) {
        // The size is read again on each pass because customers may join or leave during the
        // waits.
        if (i < static_cast<int>(customers.size())) {
            if (Customer* customer = customers[static_cast<std::size_t>(i)].get()) {
                customer->MoveNext(queuPositions[static_cast<std::size_t>(i)], i == 0);
            }
        }
        co_await rt::WaitSeconds(kPlaceWait);
    }
    // A run counts at most one more place. With 3 places, all counted, and 5 customers, a leave
    // makes the queue 4 and the count 2; 4 > 2 and 2 < 3, so the run raises the count to 3.
    if (static_cast<int>(customers.size()) > customersInQueue && customersInQueue < QueuePlaces()) {
        ++customersInQueue;
    }
    co_await rt::WaitSeconds(kQueueSettleWait);
}
