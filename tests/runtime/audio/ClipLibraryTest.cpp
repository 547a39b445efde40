/*
 * Checks that the shared ClipLibrary runs a recipe once, when a clip is first wanted, and hands
 * out the same clip from then on. CountingRecipe supplies recipes that count their runs, and the
 * tests compare those counts after registering, looking up, listing and racing threads. The
 * library outlives each test, so a name can be registered only once in the process.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "runtime/audio/ClipLibrary.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

// The library is the process's own, so every test registers names of its own.

// A recipe for a one-sample clip named `name` that counts how often it runs.
ClipLibrary::Recipe CountingRecipe(std::string name, std::atomic<int>& made) {
    // The name is moved into the recipe but the counter is held by reference, so the counter must
    // live as long as the library may run the recipe. This is why the tests make their counters
    // static.
    return [name = std::move(name), &made] {
        ++made;
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->samples = {0.5f};
        return clip;
    };
}

TEST(ClipLibrary, MakesAClipOnTheFirstLookUpOnly) {
    ClipLibrary& library = ClipLibrary::Shared();
    static std::atomic<int> made = 0;
    ASSERT_TRUE(library.Register("Lazy", CountingRecipe("Lazy", made)));
    EXPECT_EQ(made, 0) << "registering makes nothing";

    const auto first = library.Find("Lazy");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Lazy");
    // Compares pointers, so an equal but separate clip would fail.
    EXPECT_EQ(library.Find("Lazy"), first) << "one clip, shared";
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(library.Find("NoSuchClip"));
}

TEST(ClipLibrary, ATakenNameIsRefusedAndKeepsItsRecipe) {
    ClipLibrary& library = ClipLibrary::Shared();
    static std::atomic<int> first = 0;
    static std::atomic<int> second = 0;
    ASSERT_TRUE(library.Register("Taken", CountingRecipe("Taken", first)));
    Log::Clear();
    Log::SetEchoToStderr(false);
    EXPECT_FALSE(library.Register("Taken", CountingRecipe("Taken", second)));
    Log::SetEchoToStderr(true);
    EXPECT_TRUE(Log::Contains("clip \"Taken\" is not registered: the name is taken"));
    ASSERT_TRUE(library.Find("Taken"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(ClipLibrary, AllMakesEveryClipInTheOrderRegistered) {
    ClipLibrary& library = ClipLibrary::Shared();
    static std::atomic<int> made = 0;
    ASSERT_TRUE(library.Register("AllFirst", CountingRecipe("AllFirst", made)));
    ASSERT_TRUE(library.Register("AllSecond", CountingRecipe("AllSecond", made)));
    const auto all = library.All();
    ASSERT_GE(all.size(), 2u);
    // Other tests may have registered clips earlier in the process, so only the last two entries
    // are known.
    EXPECT_EQ(all[all.size() - 2]->name, "AllFirst");
    EXPECT_EQ(all.back()->name, "AllSecond");
    EXPECT_EQ(made, 2);
}

TEST(ClipLibrary, ThreadsLookingUpTogetherShareOneClip) {
    ClipLibrary& library = ClipLibrary::Shared();
    static std::atomic<int> made = 0;
    ASSERT_TRUE(library.Register("Shared", CountingRecipe("Shared", made)));
    // Sized before the threads start: each writes its own element, and the vector never moves
    // under them.
    std::vector<std::shared_ptr<const AudioClip>> found(8);
    std::vector<std::thread> threads;
    for (auto& clip : found) threads.emplace_back([&library, &clip] { clip = library.Find("Shared"); });
    // All threads must have ended before the counter and the clips are read.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(made, 1);
    for (const auto& clip : found) EXPECT_EQ(clip, found.front());
}

}  // namespace
}  // namespace rt
