#include "content/GameScenes.h"

#include "content/FreeModeScene.h"
#include "content/TestRoomScene.h"
#include "physics/GameLayers.h"
#include "sound/GameSounds.h"

namespace content {

void RegisterGameScenes(rt::SceneRegistry& scenes) {
    scenes.Register(std::string(FreeModeScene::kName), FreeModeScene::kBuildIndex, FreeModeScene::Build);
    scenes.Register(std::string(TestRoomScene::kName), TestRoomScene::kBuildIndex, TestRoomScene::Build);
}

void RegisterGameLayersAndSounds() {
    GameLayers::Register();
    GameSounds::Register();
}

}  // namespace content
