#include "scenes/OnlinePlayerAssembly.h"

#include "account/ClubSelector.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/realtime/NetworkView.h"
#include "engine/net/realtime/TransformSync.h"
#include "online/AvatarColliders.h"
#include "online/AvatarGetter.h"
#include "online/AvatarHeadController.h"
#include "online/ChangeName.h"
#include "online/OnlinePlayerNoAvatar.h"
#include "online/VoiceChatManager.h"
#include "online/VoiceChatRealtime.h"
#include "scenes/ClubAssembly.h"
#include "shot/ClubGrip.h"

namespace Tarsel::Scenes {

namespace {

engine::SceneObject& ChildOf(engine::Scene& scene, engine::SceneObject& parent,
                             const std::string& name) {
    engine::SceneObject& child = scene.CreateObject(name);
    child.transform().SetParent(&parent.transform());
    return child;
}

}  // namespace

engine::SceneObject& BuildOnlinePlayerTemplate(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& body = scene.CreateTemplate(name);
    body.AddComponent<engine::NetworkView>();
    body.AddComponent<engine::TransformSync>();
    auto& player = body.AddComponent<OnlinePlayerNoAvatar>();
    // The club the other player holds, shown on his rig (models only: it strikes nothing here).
    engine::SceneObject& clubs = ChildOf(scene, body, "Clubs");
    player.clubModels = &clubs.transform();
    player.clubSelector = &clubs.AddComponent<ClubSelector>();
    clubs.AddComponent<ClubGripConfig>();
    BuildClubModels(*player.clubSelector, clubs.transform());
    for (AvatarCollider* collider : clubs.GetComponentsInChildren<AvatarCollider>(true)) {
        collider->avatar = &player;
    }
    // The club rides on the networked body and follows its smoothed pose online.
    body.AddComponent<AvatarClub>();
    // The developers' naming of the object after its owner, switched off in play.
    body.AddComponent<ChangeName>().SetEnabled(false);
    engine::SceneObject& tee = ChildOf(scene, body, "Tee");
    tee.SetActive(false);
    player.tee = &tee;
    // The cap sits where the player's head is; an avatar takes its place.
    engine::SceneObject& cap = ChildOf(scene, body, "Cap");
    cap.transform().SetLocalPosition(engine::Vector3(0.0f, 1.7f, 0.0f));
    player.cap = &cap;
    auto& getter = body.AddComponent<AvatarGetter>();
    getter.capRenderer = &cap;
    auto& head = body.AddComponent<AvatarHeadController>();
    head.refTransform = &cap.transform();
    head.SetEnabled(false);
    getter.headController = &head;
    return body;
}

VoiceChatManager& AddVoiceChat(engine::SceneObject& onlineObject) {
    auto& voice = onlineObject.AddComponent<VoiceChatManager>();
    voice.voiceChat = &onlineObject.AddComponent<VoiceChatRealtime>();
    return voice;
}

}  // namespace Tarsel::Scenes
