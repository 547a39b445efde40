#pragma once
// The one-line guidance text, rewritten by each step of the store loop through the scene's prompt display.
// Calls made before a display has registered itself are ignored. The texts below are every guidance text
// of the game; callers pass these constants, never their own copies.

#include <string_view>

#include "runtime/core/Ref.h"

class PromptTextUI;

class Instruction {
public:
    // The scene's prompt display; empty until it registers before its first frame.
    static inline rt::Ref<PromptTextUI> promptTextUI;

    // Writes the guidance text; the guidance panel's visibility is not changed.
    static void ShowInst(std::string_view inst);
    // Hides the guidance panel (the parent object of the guidance text).
    static void DisableInstruction();

    static constexpr std::string_view kGoToDealerAndPurchaseStore = "Go To Dealer And Purchase Store.";
    static constexpr std::string_view kHeadToTheLaptop = "Head To The Laptop On The Checkout Counter.";
    static constexpr std::string_view kGoOutsideAndOpenStore = "Go Outside And Open Store.";
    static constexpr std::string_view kGoToStore = "Go To Store.";
    static constexpr std::string_view kBuyItemsUsingLaptop = "Buy Items For Store Using Laptop.";
    static constexpr std::string_view kUseCoinsForInstantDelivery = "You Can Use Coins For Instant Delivery.";
    static constexpr std::string_view kItemsAreDeliverd =
        "Items Are Deliverd Outside Store, Pick And Place Items On Shelf.";
    static constexpr std::string_view kHoldCounter = "Go To Check Counter And Hold Counter.";
    // The store sign's form of the same text, without the full stop.
    static constexpr std::string_view kHoldCounterNoFullStop = "Go To Check Counter And Hold Counter";
    static constexpr std::string_view kWaitForCustomers =
        "Wait For Customers To Arrive And Tap On Items To Bill.";
    static constexpr std::string_view kTapOnItemsToBill = "Tap On Items To Bill.";
    static constexpr std::string_view kGiveChange = "Give Change To The Customer.";
    static constexpr std::string_view kEnterAmountOnMachine = "Enter Amount On Machine.";
    static constexpr std::string_view kDealCustomers = "Go To Check Counter And Deal Customers.";
    static constexpr std::string_view kDealCustomersAndEndDay = "Deal Customers Inside Store & End Day.";
};
