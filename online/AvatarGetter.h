#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/net/voice/VoiceSpeaker.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace Tarsel {

class AvatarHeadController;

// Shows a networked player either as his cap or as his avatar: it asks the web services for the
// avatar's address by the player's nick, has the avatar provider load it, makes its head follow
// the networked head and its mouth move with the player's voice.
class AvatarGetter : public engine::Component {
public:
    engine::Ref<engine::SceneObject> capRenderer;
    engine::Ref<AvatarHeadController> headController;
    engine::Ref<engine::SceneObject> avatar;
    engine::Ref<engine::VoiceSpeaker> speaker;
    bool findingSpeaker = false;
    std::string nickName;

    // Loads the avatar of nick `id` (a new model replaces the one shown).
    void LoadAvatar(const std::string& id);
    void AvatarUnload();
    void AvatarLoadedCallback(engine::SceneObject& model, const std::string& metaData);
    // Gives the avatar's mouth the voice of the player, or looks again in 3 s.
    void FindSpeaker();

    void Update() override;
};

}  // namespace Tarsel
