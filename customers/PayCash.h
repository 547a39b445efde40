#pragma once
// Shows a cash or a card object at random each time it is activated, and gives a cash amount for a price.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"

class PayCash : public rt::Component {
    COMPONENT_TYPE(PayCash)

    // The most the cash amount exceeds the price.
    static constexpr float kMaxCashOver = 50;

    rt::Ref<rt::SceneObject> cash;
    rt::Ref<rt::SceneObject> card;
    float totalPrice = 0;
    bool isCashPayment = false;

    void ListFields(rt::FieldList& fields) const override {
        fields("cash", cash);
        fields("card", card);
        fields("totalPrice", totalPrice);
        fields("isCashPayment", isCashPayment);
    }

    void OnActivated() override;

    void PriceToPay(float price);
    // A cash amount from the price up to 50 more, in whole cents.
    float GetPayment() const;
};
