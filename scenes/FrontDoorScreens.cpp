#include "scenes/FrontDoorScreens.h"

#include "account/Advertisement.h"
#include "account/LocationLauncher.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/VideoPlayer.h"
#include "engine/ui/Text.h"
#include "platform/MenuBase.h"
#include "round/GolfManager.h"

namespace Tarsel::Scenes {

LocationLauncher& BuildLocationLauncher(engine::SceneObject& menuCanvas,
                                        engine::SceneObject& managers) {
    auto& launcher = managers.AddComponent<LocationLauncher>();
    if (engine::Transform* store = menuCanvas.transform().Find("MenuStoreClubsNew")) {
        if (auto* menu = store->gameObject().GetComponent<MenuBase>()) {
            launcher.MenuListClubSets.emplace_back(menu);
        }
    }
    return launcher;
}

Advertisement& BuildAdvertisement(engine::SceneObject& menuCanvas, GolfManager& gm) {
    engine::SceneObject& screen =
        engine::SceneObject::Create("MenuAdvertisement", menuCanvas.transform());
    screen.SetActive(false);
    auto& ad = screen.AddComponent<Advertisement>();
    ad.loading = &engine::SceneObject::Create("Loading", screen.transform());
    ad.loading->SetActive(false);
    engine::SceneObject& video = engine::SceneObject::Create("Video", screen.transform());
    auto& player = video.AddComponent<engine::VideoPlayer>();
    player.playOnAwake = false;
    ad.videoPlayer = &player;
    ad.audioSource = &video.AddComponent<engine::AudioSource>();
    ad.textEnds =
        &engine::SceneObject::Create("TextEnds", screen.transform()).AddComponent<engine::Text>("");
    ad.cachedClips = {{"AdClubSets", 15.0f}, {"AdCourses", 20.0f}};
    gm.advertisement = &ad;
    return ad;
}

}  // namespace Tarsel::Scenes
