#include "content/GameScenes.h"

#include "content/FreeModeScene.h"
#include "content/TestRoomScene.h"
#include "physics/GameLayers.h"
#include "sound/GameSounds.h"

namespace content {

rt::Status RegisterGameScenes(rt::SceneRegistry& scenes) {
    rt::Status registered =
        scenes.Register(std::string(FreeModeScene::kName), FreeModeScene::kBuildIndex, FreeModeScene::Build);
    if (!registered) return registered;
    return scenes.Register(std::string(TestRoomScene::kName), TestRoomScene::kBuildIndex,
                           TestRoomScene::Build);
}

void RegisterGameLayersAndSounds() {
    GameLayers::Register();
    GameSounds::Register();
}

}  // namespace content
