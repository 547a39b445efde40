/*
 * Carries a sale from the counter's event to the customer's departure. ReceivePayment stores the
 * customer and the total, then opens one of two routes: cash, which collects money button presses
 * in AddChange until GiveChange accepts them, or card, which collects keys in EnterAmount until
 * CardOk accepts them. Both routes raise paymentTaken and then meet in FinishPayment. The stored
 * total and customer are read by the later button handlers, so ReceivePayment has to come first.
 */
#include "customers/PaymentManager.h"

#include "customers/CheckOutCounter.h"
#include "customers/Customer.h"
#include "runtime/core/Log.h"
#include "runtime/core/NumberText.h"
#include "runtime/core/Random.h"
#include "saved/SavedPrefs.h"
#include "sound/SoundController.h"
#include "state/ManageCoins.h"
#include "state/TimeManager.h"

namespace {
constexpr float kSoundOn = 2;

// Whole cents as coins.
float CoinsOf(std::int64_t cents) {
    // Divides as double and narrows once at the end, so 1999 cents becomes the float for 19.99.
    return static_cast<float>(static_cast<double>(cents) / 100.0);
}

void Play(const rt::Ref<rt::AudioSource>& source) {
    if (source) source->Play();
}

// Takes a pointer to member, so the source is looked up on whichever board exists at the moment of
// the call; with no board, or no source set on it, nothing plays.
void PlayBoardSound(rt::Ref<rt::AudioSource> SoundController::*source) {
    if (SoundController::instance) Play((*SoundController::instance).*source);
}

void Show(const rt::Ref<rt::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

}  // namespace

void PaymentManager::ListFields(rt::FieldList& fields) const {
    fields("changePanel", changePanel);
    fields("changeScreen", changeScreen);
    fields("cardPanel", cardPanel);
    fields("incorrectAmountPanel", incorrectAmountPanel);
    fields("terminalText", terminalText);
    fields("cashReceivedText", cashReceivedText);
    fields("changeToGiveText", changeToGiveText);
    fields("changeGivenText", changeGivenText);
    fields("totalAmountText", totalAmountText);
    fields("totalPrice", totalPrice);
    fields("cashReceived", cashReceived);
    fields("changeToGive", changeToGive);
    fields("changeGiven", changeGiven);
    fields("enteredAmount", enteredAmount);
    fields("centSound", centSound);
    fields("dollarSound", dollarSound);
    fields("currentCustomer", currentCustomer);
}

void PaymentManager::OnActivated() {
    Listen(CheckOutCounter::receivePayment,
           [this](Customer& customer, float total, bool isCash) { ReceivePayment(customer, total, isCash); });
}

void PaymentManager::ReceivePayment(Customer& customer, float total, bool isCash) {
    rt::Log::Info("Dorvin: RecievePayment");
    currentCustomer = customer;
    // Must be stored before the cash branch calls GetPayment, which draws its range from this
    // field.
    totalPrice = total;
    if (!isCash) {
        rt::Log::Info("Dorvin: RecievePayment Else");
        rt::SetActive(cardPanel, true);
        Show(terminalText, "$");
        // No money moves yet on the card route: the wallet is credited in CardOk.
        return;
    }
    rt::SetActive(changePanel, true);
    rt::SetActive(changeScreen, true);
    cashReceived = GetPayment();
    // The whole cash goes in here, and GiveChange takes the change out later. For a total of 12.34
    // and cash of 20.00, the wallet gains 20.00, then pays 7.66, which leaves the 12.34 of the
    // sale.
    if (ManageCoins::instance) ManageCoins::instance->Addcoins(cashReceived);
    Show(cashReceivedText, "$" + rt::FloatText(cashReceived));
    // As a till does, the bill is rounded to the cent before the change is worked out: the change due is
    // whole cents, shown as it is taken, and the sale keeps the bill to the cent, as a card sale does.
    changeToGive = CoinsOf(rt::Cents(cashReceived) - rt::Cents(totalPrice));
    Show(changeToGiveText, "$" + rt::CentsText(changeToGive));
}

float PaymentManager::GetPayment() {
    // A card payment returns from ReceivePayment before this call, so it leaves the flag as it
    // was.
    TimeManager::canCloseStore = true;
    // For a total of 12.34 the draw lies between 12.34 and 112.34; a draw of 57.891 becomes 57.89.
    return CoinsOf(rt::Cents(rt::Random::Range(totalPrice, totalPrice + kMaxCashOver)));
}

void PaymentManager::AddChange(float amount) {
    // A running float sum can drift: ten presses of 0.1 add up to slightly more than 1. GiveChange
    // compares whole cents, so that still counts as 100.
    changeGiven += amount;
    Show(changeGivenText, "$" + rt::CentsText(changeGiven));
    if (SavedPrefs::GetSound() == kSoundOn) Play(amount >= 1 ? dollarSound : centSound);
}

void PaymentManager::GiveChange() {
    PlayBoardSound(&SoundController::onlineStoreClear);
    // A mismatch leaves the count and the screens as they are, so the player can add more or start
    // again with Clear.
    if (rt::Cents(changeToGive) != rt::Cents(changeGiven)) {
        RaiseIncorrectAmount();
        return;
    }
    // A wallet short of the change (coins spent meanwhile) pays nothing; the sale completes all the same.
    if (ManageCoins::instance) ManageCoins::instance->Purchase(changeGiven);
    // Raised before the resets below, since listeners are passed changeGiven and would otherwise
    // be told 0.
    paymentTaken.Raise(totalPrice, true, changeGiven);
    changeToGive = 0;
    changeGiven = 0;
    Show(changeToGiveText, "$" + rt::CentsText(0));
    Show(changeGivenText, "$" + rt::CentsText(0));
    rt::SetActive(changeScreen, false);
    rt::SetActive(changePanel, false);
    FinishPayment();
}

void PaymentManager::Clear() {
    PlayBoardSound(&SoundController::onlineStoreClear);
    changeGiven = 0;
    Show(changeGivenText, "$" + rt::CentsText(changeGiven));
}

void PaymentManager::EnterAmount(const std::string& no) {
    PlayCardMachine();
    if (no == "x" || no == "X") {
        // pop_back on an empty string is undefined, so deleting from an empty entry stops here.
        if (enteredAmount.empty()) return;
        enteredAmount.pop_back();
    } else {
        // Key text is appended unchecked; CardOk judges the whole entry. The keys 1, 2, dot and 5
        // build "12.5", which matches a total of 12.50 because both are 1250 cents.
        enteredAmount += no;
    }
    ShowTerminal();
}

void PaymentManager::CardOk() {
    PlayCardMachine();
    // Several dots, no digit, signs or a value beyond a float read as no number: the key does nothing more.
    const auto typed = rt::ParseTypedFloat(enteredAmount);
    if (!typed) return;
    if (rt::Cents(*typed) != rt::Cents(totalPrice)) {
        RaiseIncorrectAmount();
        return;
    }
    if (ManageCoins::instance) ManageCoins::instance->Addcoins(*typed);
    paymentTaken.Raise(totalPrice, false, 0.0f);
    // Emptied on acceptance; a rejected entry stays on the terminal to be corrected.
    enteredAmount.clear();
    ShowTerminal();
    rt::SetActive(cardPanel, false);
    FinishPayment();
}

void PaymentManager::IncorrectAmountButton() {
    PlayCardMachine();
    rt::SetActive(incorrectAmountPanel, false);
}

void PaymentManager::RaiseIncorrectAmount() {
    rt::SetActive(incorrectAmountPanel, true);
    rt::Log::Info("Incorrect amount!");
}

void PaymentManager::FinishPayment() {
    PlayBoardSound(&SoundController::CollectSound);
    // Without a customer the sale still ends, with its sound and the total text reset.
    if (currentCustomer) {
        currentCustomer->ScannedItemsPaid();
        currentCustomer->MoveToStartPos();
    }
    Show(totalAmountText, "$0.0");
}

void PaymentManager::ShowTerminal() {
    Show(terminalText, "$" + enteredAmount);
}

void PaymentManager::PlayCardMachine() {
    PlayBoardSound(&SoundController::cardMachineSound);
}
