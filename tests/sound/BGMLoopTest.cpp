/*
 * Checks the background music that outlives scene loads: the first tagged music object keeps
 * playing while the copies brought by later scenes are removed. The fixture registers three scenes
 * with different mixes of music object and sound board. Tests either load these by name or place
 * one music object without a scene, and then look at BGMLoop::BGM, the number of tagged objects
 * and what can be heard.
 */
#include <gtest/gtest.h>

#include "saved/SavedPrefs.h"
#include "sound/BGMLoop.h"
#include "tests/support/SoundFixture.h"

namespace rt::testing {
namespace {

// A music object as a scene places it: tagged, with its audio source (no clip) and the component.
BGMLoop& PlaceMusicObject(Runtime& runtime) {
    SceneObject& object = runtime.CreateObject("Music");
    object.SetTag(BGMLoop::kTag);
    object.Add<AudioSource>();
    // Comes last, so the tag and the audio source are already on the object when the component is
    // added.
    return object.Add<BGMLoop>();
}

int TaggedMusicObjects(const Runtime& runtime) {
    int count = 0;
    runtime.VisitAll(Visit::ActiveOnly, [&count](const SceneObject& object) {
        // A copy marked as destroyed may still be visited, and must not count as a second music
        // object.
        if (!object.IsDestroyed() && object.CompareTag(BGMLoop::kTag)) ++count;
        return true;
    });
    return count;
}

class BGMLoopTest : public SoundFixture {
protected:
    BGMLoopTest() {
        EXPECT_TRUE(runtime.scenes().Register("MainMenu", 1, [](Runtime& built) {
            PlaceMusicObject(built);
            return Status::Ok();
        }));
        EXPECT_TRUE(runtime.scenes().Register("Store", 2, [](Runtime& built) {
            PlaceMusicObject(built);
            PlaceSoundBoard(built);
            return Status::Ok();
        }));
        // Without a music object here, the board's own source has to supply the music.
        EXPECT_TRUE(runtime.scenes().Register("Yard", 3, [](Runtime& built) {
            PlaceSoundBoard(built);
            return Status::Ok();
        }));
    }

    BGMLoop& PlaceAlone() {
        // The scope closes on return, so the callers' checks run with construction finished and
        // need no frame first.
        Runtime::Construction build(runtime);
        return PlaceMusicObject(runtime);
    }

    // Loads a scene the way a loading screen does and runs its first frame.
    void Load(const char* scene) {
        ASSERT_TRUE(runtime.LoadScene(scene));
        // One frame more than after LoadSceneNow: the requested load has to happen before the
        // scene can have its first frame.
        Frames(2);
    }
};

TEST_F(BGMLoopTest, TheFirstMusicObjectSurvivesSceneLoadsAndLaterCopiesAreRemoved) {
    ASSERT_TRUE(runtime.LoadSceneNow("MainMenu"));
    Frames(1);
    BGMLoop* first = BGMLoop::BGM.get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->music);
    EXPECT_EQ(first->music->clip()->name, GameSounds::kMusic);
    EXPECT_TRUE(first->music->loop());
    EXPECT_TRUE(Heard(*first->music));

    // Both scenes place a music object, so each load brings a copy that has to go.
    for (const char* scene : {"Store", "MainMenu", "Store"}) {
        Load(scene);
        EXPECT_EQ(BGMLoop::BGM.get(), first) << scene;
        EXPECT_EQ(TaggedMusicObjects(runtime), 1) << scene;
        EXPECT_TRUE(Heard(*first->music)) << scene;
    }
    // The last load was Store, which places a board.
    ASSERT_TRUE(SoundController::instance);
    EXPECT_EQ(SoundController::instance->GamePlayBGMusic, first->music)
        << "the gameplay scene drives the kept music, not its own source";
    EXPECT_FALSE(runtime.FindPath("Sounds/GamePlayBGMusic")->Get<AudioSource>()->IsPlaying());
}

TEST_F(BGMLoopTest, AGameplaySceneWithoutMusicObjectPlaysItsOwnMusic) {
    Load("Yard");
    ASSERT_TRUE(SoundController::instance);
    AudioSource* own = runtime.FindPath("Sounds/GamePlayBGMusic")->Get<AudioSource>();
    EXPECT_EQ(SoundController::instance->GamePlayBGMusic.get(), own);
    EXPECT_TRUE(Heard(*own));
}

TEST_F(BGMLoopTest, MusicOnFollowsTheMusicSettingAndPlaysThroughThePause) {
    const struct {
        const char* name;
        float music;
        bool heard;
    } cases[] = {{"on", 2, true}, {"never set", 0, true}, {"off", 1, false}};
    // Under the pause, only a source that ignores it can be heard.
    Audio::SetPaused(true);
    for (const auto& c : cases) {
        SavedPrefs::SetMusic(c.music);
        BGMLoop& loop = PlaceAlone();
        EXPECT_EQ(BGMLoop::BGM.get(), &loop) << c.name;
        EXPECT_EQ(Heard(*loop.music), c.heard) << c.name;
        // Clears BGMLoop::BGM for the next case, whose object would otherwise be a later copy.
        runtime.Destroy(loop.object());
        Frames(1);
    }
}

TEST_F(BGMLoopTest, MusicOffKeepsTheLoopPlayingAtVolumeZero) {
    BGMLoop& loop = PlaceAlone();
    AudioSource& music = *loop.music;
    loop.musicOff();
    // Off mutes through the volume and gives up the pause exemption, without stopping the source.
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.volume(), 0.0f);
    EXPECT_FALSE(music.ignorePause());

    loop.musicOn();
    EXPECT_TRUE(Heard(music));
    EXPECT_TRUE(music.ignorePause());
}

}  // namespace
}  // namespace rt::testing
