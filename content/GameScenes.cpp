#include "content/GameScenes.h"

#include "runtime/core/Runtime.h"

namespace content {
namespace {

// The first scene until the menus exist: an empty stage the automation interface can drive.
void BuildStartScene(rt::Runtime& runtime) { runtime.CreateObject("Stage"); }

}  // namespace

void RegisterGameScenes(rt::SceneRegistry& scenes) { scenes.Register("Start", 0, BuildStartScene); }

}  // namespace content
