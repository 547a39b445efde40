/*
 * A single draw per activation sets both objects and the flag, so they agree.
 */
#include "customers/PayCash.h"

#include "runtime/core/NumberText.h"
#include "runtime/core/Random.h"

void PayCash::OnActivated() {
    const bool byCard = rt::Random::Range(0, 2) == 1;
    if (card) card->SetActive(byCard);
    if (cash) cash->SetActive(!byCard);
    isCashPayment = !byCard;
}

void PayCash::PriceToPay(float price) {
    totalPrice = price;
}

// Each call draws anew: a price of 10 gives between 10 and 60.
float PayCash::GetPayment() const {
    const float drawn = rt::Random::Range(totalPrice, totalPrice + kMaxCashOver);
    return static_cast<float>(static_cast<double>(rt::Cents(drawn)) / 100.0);
}
