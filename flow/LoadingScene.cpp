/*
 * Decides once, on the first frame, who leaves this scene; the choice is not looked at again, so a
 * connection lost later starts no timer here.
 */
#include "flow/LoadingScene.h"

#include "ads/MobAdsNetwork.h"
#include "flow/SceneObjects.h"
#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"

void LoadingScene::OnFirstFrame() {
    const bool adsTakeOver = rt::Device::IsInternetReachable() && MobAdsNetwork::instance;
    SetShown(loading, !adsTakeOver);
    SetShown(loadingAd, adsTakeOver);
    if (!adsTakeOver) CallAfter(kOfflineSeconds, [this] { LoadTheOfflineMainMenu(); });
}

void LoadingScene::LoadTheOfflineMainMenu() {
    object().runtime().LoadScene(kMainMenuBuildIndex);
}
