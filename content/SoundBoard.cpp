/*
 * Creates the audio objects of a gameplay scene and wires them to the components that play them. A
 * table pairs each child object's name with the controller member that is to hold its source, so
 * one loop both creates and assigns them. A single further source is then handed to the doors by a
 * walk over the scene, which is why doors have to exist before the board is built. The music
 * object comes last and stands apart, because scenes without a board build it alone.
 */
#include "content/SoundBoard.h"

#include <utility>

#include "interaction/Door.h"
#include "runtime/audio/AudioSource.h"
#include "sound/BGMLoop.h"
#include "sound/GameSounds.h"
#include "sound/SoundController.h"
#include "store/Doors.h"

namespace content {
namespace {

// Gives every door of the scene that has no sound of its own the board's door source.
void GiveDoorsTheirSound(rt::Runtime& runtime, rt::SceneObject& board) {
    auto& sound = runtime.CreateObject("doorSound", &board).Add<rt::AudioSource>();
    sound.SetClipByName(GameSounds::kDoor);
    runtime.VisitAll(rt::Visit::All, [&sound](const rt::SceneObject& object) {
        // The null tests keep a sound that was assigned earlier. Double and single doors are
        // tested separately, since they are different component types.
        if (auto* pair = object.Get<Doors>(); pair && !pair->doorSound) pair->doorSound = sound;
        if (auto* door = object.Get<Door>(); door && !door->doorSound) door->doorSound = sound;
        return true;
    });
}

}  // namespace

SoundController& SoundBoard::Build(rt::Runtime& runtime) {
    using Field = rt::Ref<rt::AudioSource> SoundController::*;
    // Rows hold member pointers and not sources, so the table is built once and serves the
    // controller of each later call. A new sound needs a row here and a matching field in
    // SoundController.
    static const std::pair<const char*, Field> kSources[] = {
        {"normalBtnSound", &SoundController::normalBtnSound},
        {"levelCompleteSound", &SoundController::levelCompleteSound},
        {"levelFailedSound", &SoundController::levelFailedSound},
        {"GamePlayBGMusic", &SoundController::GamePlayBGMusic},
        {"CollectSound", &SoundController::CollectSound},
        {"pickSound", &SoundController::pickSound},
        {"dropSound", &SoundController::dropSound},
        {"itemPlacement", &SoundController::itemPlacement},
        {"scannerSound", &SoundController::scannerSound},
        {"cardMachineSound", &SoundController::cardMachineSound},
        {"onlineStoreOpen", &SoundController::onlineStoreOpen},
        {"onlineStoreBuy", &SoundController::onlineStoreBuy},
        {"onlineStoreClear", &SoundController::onlineStoreClear},
        {"onlineStorePlusMinus", &SoundController::onlineStorePlusMinus},
        {"onlineStoreAddToCart", &SoundController::onlineStoreAddToCart},
        {"refusalSound", &SoundController::refusalSound},
    };
    rt::SceneObject& board = runtime.CreateObject("Sounds");
    auto& controller = board.Add<SoundController>();
    for (const auto& [name, field] : kSources) {
        controller.*field = runtime.CreateObject(name, &board).Add<rt::AudioSource>();
    }
    GiveDoorsTheirSound(runtime, board);
    BuildMusic(runtime);
    return controller;
}

void SoundBoard::BuildMusic(rt::Runtime& runtime) {
    // Created without a parent, so it is not tied to the "Sounds" object.
    rt::SceneObject& music = runtime.CreateObject("BGMLoop");
    music.SetTag(BGMLoop::kTag);
    music.Add<rt::AudioSource>();
    music.Add<BGMLoop>();
}

}  // namespace content
