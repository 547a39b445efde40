/*
 * Hands each scene's name, build index and build function to the registry, and returns the first
 * registration that failed.
 */
#include "content/GameScenes.h"

#include "content/FreeModeScene.h"
#include "content/MenuScenes.h"
#include "content/TestRoomScene.h"
#include "physics/GameLayers.h"
#include "sound/GameSounds.h"

namespace content {

namespace {

template <class Scene>
rt::Status Register(rt::SceneRegistry& scenes) {
    return scenes.Register(std::string(Scene::kName), Scene::kBuildIndex, Scene::Build);
}

}  // namespace

rt::Status RegisterGameScenes(rt::SceneRegistry& scenes) {
    // The braced list runs all the registrations, left to right, before the loop checks the first,
    // so a failure doesn't stop the later ones. The menu's other name follows the menu's own
    // registration.
    for (const auto& registered :
         {Register<FirstScene>(scenes), Register<MainMenuScene>(scenes),
          scenes.AddOtherName(MainMenuScene::kName, std::string(MainMenuScene::kOtherName)),
          Register<ModeSelectionScene>(scenes), Register<LevelSelectionScene>(scenes),
          Register<LevelsScene>(scenes), Register<FreeModeScene>(scenes), Register<TestRoomScene>(scenes)}) {
        if (!registered) return registered;
    }
    return rt::Status::Ok();
}

void RegisterGameLayersAndSounds() {
    GameLayers::Register();
    GameSounds::Register();
}

}  // namespace content
