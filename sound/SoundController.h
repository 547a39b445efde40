#pragma once
// The sound board of a gameplay scene: the effect sources other components play directly, the gameplay
// music, and the operations that apply the "Sound" and "Music" settings. Sound off is the global pause of
// all sound; music off is volume 0 on a loop that keeps playing. Sources placed without a clip get the
// clip of their use when the controller is created.

#include "runtime/audio/AudioSource.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class SoundController : public rt::Component {
    COMPONENT_TYPE(SoundController)

    // The controller of the current scene.
    static inline rt::Ref<SoundController> instance;

    rt::Ref<rt::AudioSource> normalBtnSound;
    rt::Ref<rt::AudioSource> levelCompleteSound;
    rt::Ref<rt::AudioSource> levelFailedSound;
    // The music object's loop when one is in play, else this scene's own.
    rt::Ref<rt::AudioSource> GamePlayBGMusic;
    rt::Ref<rt::AudioSource> CollectSound;
    rt::Ref<rt::AudioSource> pickSound;
    rt::Ref<rt::AudioSource> dropSound;
    rt::Ref<rt::AudioSource> itemPlacement;
    rt::Ref<rt::AudioSource> scannerSound;
    rt::Ref<rt::AudioSource> cardMachineSound;
    rt::Ref<rt::AudioSource> onlineStoreOpen;
    rt::Ref<rt::AudioSource> onlineStoreBuy;
    rt::Ref<rt::AudioSource> onlineStoreClear;
    rt::Ref<rt::AudioSource> onlineStorePlusMinus;
    rt::Ref<rt::AudioSource> onlineStoreAddToCart;
    // A use the object refuses (a carried box onto a full shelf).
    rt::Ref<rt::AudioSource> refusalSound;

    void ListFields(rt::FieldList& fields) const override {
        fields("normalBtnSound", normalBtnSound);
        fields("levelCompleteSound", levelCompleteSound);
        fields("levelFailedSound", levelFailedSound);
        fields("GamePlayBGMusic", GamePlayBGMusic);
        fields("CollectSound", CollectSound);
        fields("pickSound", pickSound);
        fields("dropSound", dropSound);
        fields("itemPlacement", itemPlacement);
        fields("scannerSound", scannerSound);
        fields("cardMachineSound", cardMachineSound);
        fields("onlineStoreOpen", onlineStoreOpen);
        fields("onlineStoreBuy", onlineStoreBuy);
        fields("onlineStoreClear", onlineStoreClear);
        fields("onlineStorePlusMinus", onlineStorePlusMinus);
        fields("onlineStoreAddToCart", onlineStoreAddToCart);
        fields("refusalSound", refusalSound);
    }

    void OnCreated() override;
    // Applies the sound setting, then starts the gameplay music.
    void OnFirstFrame() override;

    // Pauses all sound exactly when "Sound" is not 2.
    void SetSettings();
    // With "Music" 2 only: the gameplay music plays at full volume, heard through the pause.
    void GamePlayMusicOn();
    // The gameplay music drops to volume 0 and back under the pause; it keeps playing.
    void GamePlayMusicOff();
    // With "Sound" 2 only, each plays its source through the pause (pause and result panels).
    void PlayNormalButtonSound();
    void PlayLevelCompleteSound();
    void PlayLevelFailSound();

private:
    void GiveDefaultClips();
};
