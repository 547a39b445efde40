#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PlayerActions.h"
#include "content/FreeModeScene.h"
#include "content/Shoppers.h"
#include "customers/CheckOutCounter.h"
#include "customers/CustomerManger.h"
#include "runtime/audio/AudioSource.h"
#include "saved/Serialization.h"
#include "store/ManageDelivery.h"
#include "store/SaleStore.h"
#include "store/Shelf.h"
#include "tests/content/ContentFixture.h"

namespace rt::testing {
namespace {

constexpr const char* kBox = "Deliveries/RunnerSneakersBox";
constexpr const char* kShelf = "Store/ElectronicStore/Shelves/ShoesShelf";
constexpr const char* kPayment = "Checkout/Payment/";
// Long enough for the slowest answer: a unit's hop onto its slot before it lands.
constexpr float kWatchSeconds = 1.5f;

// One action of a short session in the bought store, with the sound that must answer it and what must
// move (null: nothing to watch).
struct Step {
    const char* action;
    // Brings the player to it; may run frames.
    std::function<void()> prepare;
    // The input alone, taking effect in the frames that follow.
    std::function<void()> act;
    std::string sound;
    std::function<Vec3()> motion;
};

class ActionFeedbackTest : public ContentFixture {
protected:
    void SetUp() override {
        SaleStore::kStorePurchased.Set(1);
        Serialization<int>(std::vector<int>{1}).SaveTo(ManageDelivery::kSaveKey);
        Load(content::FreeModeScene::kName, 2);
        RunFor(1.5f);
    }

    // Stops every effect so that only what the next action plays is heard; the music loops on.
    void Hush() {
        runtime.VisitAll(Visit::All, [](const SceneObject& object) {
            if (auto* source = object.Get<AudioSource>(); source && !source->loop()) source->Stop();
            return true;
        });
    }
    void Use(const std::string& path) {
        ASSERT_TRUE(app::AimAt(runtime, At(path)).ok()) << path;
        Frames(2);
    }
    void Tap(const std::string& path) {
        const Status clicked = UiService::Of(runtime).Click(At(path));
        ASSERT_TRUE(clicked.ok()) << path << ": " << clicked.error();
    }
    // A customer of the pool pays `total`, as the counter asks after the last scan.
    void Pay(float total, bool isCash) {
        Customer& customer = *At(content::Shoppers::kRootName).Get<CustomerManger>()->customers.front();
        CheckOutCounter::receivePayment.Raise(customer, total, isCash);
        Frames(1);
    }
    // Probes of an object found now, followed wherever it is moved to (a picked box leaves its path).
    template <class Probe>
    std::function<Vec3()> Follow(const std::string& path, Probe probe) {
        return [object = Ref<SceneObject>(At(path)), probe] { return object ? probe(*object) : Vec3(0.0f); };
    }
    std::function<Vec3()> PositionOf(const std::string& path) {
        return Follow(path, [](const SceneObject& object) { return object.position(); });
    }
    std::function<Vec3()> TurnOf(const std::string& path) {
        return Follow(path, [](const SceneObject& object) { return object.eulerAngles(); });
    }
    std::function<Vec3()> ScaleOf(const std::string& path) {
        return Follow(path, [](const SceneObject& object) { return object.localScale(); });
    }

    // Does the step and watches the frames after it: whether its source played, and whether its motion
    // went anywhere.
    void Check(const Step& step) {
        SCOPED_TRACE(step.action);
        if (step.prepare) step.prepare();
        Hush();
        const Vec3 before = step.motion ? step.motion() : Vec3(0.0f);
        const AudioSource* source = At(step.sound).Get<AudioSource>();
        ASSERT_NE(source, nullptr) << step.sound;
        step.act();
        bool heard = false;
        float moved = 0.0f;
        const double end = runtime.clock().realTime + kWatchSeconds;
        while (runtime.clock().realTime < end) {
            Frames(1);
            heard = heard || source->IsPlaying();
            if (step.motion) moved = std::max(moved, glm::length(step.motion() - before));
        }
        EXPECT_TRUE(heard) << step.sound << " is not heard";
        if (step.motion) {
            EXPECT_GT(moved, 1e-3f) << "nothing moves";
        }
    }
};

TEST_F(ActionFeedbackTest, EveryActionAnswersWithASoundAndAMotion) {
    const auto key = [this](const char* name) { return [this, name] { input.KeyTap(name); }; };
    const std::string slot = ObjectPath(*At(kShelf).Get<Shelf>()->positionsToPlace.front());
    const std::string priceKey = "Popups/PriceUI/SetPricePanel/Dialog/More";
    const std::string cardKey = std::string(kPayment) + "CardPanel/Key1";
    const std::string cardOk = std::string(kPayment) + "CardPanel/KeyOk";
    const std::string dollar = std::string(kPayment) + "ChangePanel/Money1";
    const std::string cent = std::string(kPayment) + "ChangePanel/Money0.5";
    const Step steps[] = {
        {"pick", [this] { Use(kBox); }, key("I"), "Sounds/pickSound", PositionOf(kBox)},
        {"placing", [this] { Use(kShelf); }, key("I"), "Sounds/itemPlacement", TurnOf(slot)},
        {"drop", [this] { RunFor(4.0f); }, key("T"), "Sounds/dropSound", PositionOf(kBox)},
        {"back room door", [this] { Use("Store/Walls/BackRoomDoor"); }, key("I"), "Sounds/doorSound",
         TurnOf("Store/Walls/BackRoomDoor")},
        {"entrance doors", [this] { Use("Store/Walls/Doors"); }, key("I"), "Sounds/doorSound",
         TurnOf("Store/Walls/Doors/LeftDoor")},
        {"button",
         [&] {
             Use(std::string(kShelf) + "/PriceLabel");
             input.KeyTap("I");
             Frames(2);
             WaitUntilSettled(At(priceKey));
         },
         [&] { Tap(priceKey); }, "Sounds/normalBtnSound", ScaleOf(priceKey)},
        {"card key",
         [&] {
             Tap("Popups/PriceUI/SetPricePanel/Dialog/Confirm");
             Pay(1.0f, false);
             WaitUntilSettled(At(cardKey));
         },
         [&] { Tap(cardKey); }, "Sounds/cardMachineSound", ScaleOf(cardKey)},
        {"sale done", nullptr, [&] { Tap(cardOk); }, "Sounds/CollectSound", ScaleOf(cardOk)},
        {"note",
         [&] {
             Pay(4.0f, true);
             WaitUntilSettled(At(dollar));
         },
         [&] { Tap(dollar); }, std::string(kPayment) + "DollarSound", ScaleOf(dollar)},
        {"coin", nullptr, [&] { Tap(cent); }, std::string(kPayment) + "CentSound", ScaleOf(cent)},
    };
    for (const Step& step : steps) Check(step);
}

}  // namespace
}  // namespace rt::testing
