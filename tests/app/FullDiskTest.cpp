// The bot plays its days on a save whose disk fills up once the store is bought: the game plays on, keeps
// the takings, and tells the player progress cannot be saved; once space is back, everything it wrote
// meanwhile reaches the disk.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "content/FreeModeScene.h"
#include "content/SaveNotice.h"
#include "flow/DayReport.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Text.h"
#include "saved/SavedPrefs.h"
#include "store/SaleStore.h"
#include "tests/support/FailingDisk.h"
#include "tests/support/GameScenesFixture.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

using rt::SettingsStore;

// Each key with its type and value as one line, in key order.
std::vector<std::string> Listing(const SettingsStore& store) {
    std::vector<std::string> lines;
    for (const SettingsStore::Entry& entry : store.Entries())
        lines.push_back(entry.key + " " + entry.TypeName() + " " + entry.ValueText());
    return lines;
}

class FullDiskTest : public rt::testing::GameScenesFixture {
protected:
    FullDiskTest() {
        rt::Log::SetEchoToStderr(false);
        auto opened = SettingsStore::Open(folder.path());
        EXPECT_TRUE(opened) << opened.error();
        if (opened) SettingsStore::SetCurrent(std::move(opened.value()));
    }
    ~FullDiskTest() override { rt::Log::SetEchoToStderr(true); }

    // One frame as the game runs it: its writes commit together at its end.
    void Frame() {
        SettingsStore& store = SettingsStore::Current();
        store.BeginBatch();
        Frames(1);
        (void)store.CommitBatch();
    }

    const rt::SceneObject* NoticePanel() const {
        return runtime.FindPath(std::string(content::SaveNotice::kName) + "/Panel");
    }

    rt::testing::FailingDisk disk;
    const rt::testing::TempFolder folder{"full-disk"};
};

TEST_F(FullDiskTest, TheGamePlaysOnAndWritesItAllOnceSpaceComesBack) {
    constexpr int kDays = 2;
    int days = 0;
    const auto reports = DayReport::dayClosed.Subscribe([&days](const DayReport&) { ++days; });
    ASSERT_TRUE(runtime.LoadSceneNow(content::FreeModeScene::kName));
    content::SaveNotice::AddTo(runtime);
    {
        rt::Runtime::Construction build(runtime);
        runtime.CreateObject("Autoplay").Add<AutoplayBot>().days = kDays;
    }
    float coinsWhenFull = 0;
    bool noticeShown = false;
    for (int frame = 0; frame < 60 * 900 * kDays && !runtime.quitRequested(); ++frame) {
        if (SaleStore::kStorePurchased.Get() == 1 && coinsWhenFull == 0) {
            disk.Fill();
            coinsWhenFull = SavedPrefs::GetCoins();
        }
        Frame();
        if (!NoticePanel()->activeSelf()) continue;
        noticeShown = true;
        EXPECT_EQ(NoticePanel()->FindChild("Message")->Get<rt::Text>()->text,
                  "Progress cannot be saved: the disk is full. The game keeps it and tries again.");
    }
    DayReport::dayClosed.Unsubscribe(reports);
    ASSERT_EQ(days, kDays) << "the bot played every day on a full disk";
    EXPECT_GT(disk.refusedWrites(), 0);
    EXPECT_TRUE(noticeShown);
    EXPECT_GT(SavedPrefs::GetCoins(), coinsWhenFull) << "the takings stay in the wallet";

    SettingsStore& store = SettingsStore::Current();
    const std::vector<std::string> played = Listing(store);
    EXPECT_FALSE(store.CommitBatch()) << "a run ending now would end with its progress unsaved";
    disk.Free();
    // The first frame's commit writes it all; the notice sees that in the next.
    Frame();
    Frame();
    EXPECT_FALSE(NoticePanel()->activeSelf()) << "the notice goes once the progress is saved";

    SettingsStore::SetCurrent(nullptr);
    auto reopened = SettingsStore::Open(folder.path());
    ASSERT_TRUE(reopened) << reopened.error();
    EXPECT_EQ(Listing(*reopened.value()), played) << "the disk holds all the game wrote";
}

}  // namespace
}  // namespace app
