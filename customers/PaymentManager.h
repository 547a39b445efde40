#pragma once
// The payment screens of the checkout. A customer paying cash hands over a random amount of at least the
// total, credited to the wallet at once; the player counts out the exact change with the money buttons and
// the accepted change goes back out of the wallet. A customer paying by card waits while the player types
// the total on the terminal; an exact entry credits that amount. Amounts are shown and compared to the cent,
// both rounded by rt::Cents, so the change the screen shows is the change the Give button takes. An accepted
// payment sends the customer home, which unblocks scanning at the counter.
//
// States: idle, cash screen, card terminal; the error panel can rise over either and does not end the
// payment.

#include <string>

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Text.h"

class Customer;

class PaymentManager : public rt::Component {
    COMPONENT_TYPE(PaymentManager)

    // The most the cash handed over exceeds the total.
    static constexpr float kMaxCashOver = 100;

    // A sale paid: its total, cash or card, and the change given back.
    static inline rt::Event<void(float total, bool isCash, float change)> paymentTaken;

    rt::Ref<rt::SceneObject> changePanel;
    rt::Ref<rt::SceneObject> changeScreen;
    rt::Ref<rt::SceneObject> cardPanel;
    rt::Ref<rt::SceneObject> incorrectAmountPanel;
    rt::Ref<rt::Text> terminalText;
    rt::Ref<rt::Text> cashReceivedText;
    rt::Ref<rt::Text> changeToGiveText;
    rt::Ref<rt::Text> changeGivenText;
    rt::Ref<rt::Text> totalAmountText;
    float totalPrice = 0;
    float cashReceived = 0;
    float changeToGive = 0;
    float changeGiven = 0;
    std::string enteredAmount;
    rt::Ref<rt::AudioSource> centSound;
    rt::Ref<rt::AudioSource> dollarSound;
    rt::Ref<Customer> currentCustomer;

    // Defined with the rest: listing the customer needs its type.
    void ListFields(rt::FieldList& fields) const override;

    void OnActivated() override;

    void ReceivePayment(Customer& customer, float totalPrice, bool isCash);
    // The cash the customer hands over; from the first one on, the store may close.
    float GetPayment();
    // A money button: `amount` more change counted.
    void AddChange(float amount);
    // Hands over the counted change when it is the change due, to the cent.
    void GiveChange();
    // Starts the counting over.
    void Clear();
    // A terminal key; "x" or "X" deletes the last character.
    void EnterAmount(const std::string& no);
    // The terminal's OK key: accepts an entry equal to the total, to the cent.
    void CardOk();
    // Dismisses the error panel.
    void IncorrectAmountButton();

private:
    void RaiseIncorrectAmount();
    void FinishPayment();
    void ShowTerminal();
    static void PlayCardMachine();
};
