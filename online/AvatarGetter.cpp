/*
 * Loads a player's avatar model by nickname, shows it in place of the cap and ties it to that
 * player's voice. LoadAvatar asks for the URL, loads the model and hands it to
 * AvatarLoadedCallback, which sets avatar and clears speaker. That pair makes Update call
 * FindSpeaker, which retries until a speaker with the same nick exists. AvatarUnload brings the
 * cap back and hides the model without destroying it.
 */
#include "online/AvatarGetter.h"

#include <string_view>

#include "account/PlayerDB.h"
#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "core/Response.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/net/avatar/AvatarModel.h"
#include "engine/net/voice/VoiceSpeaker.h"
#include "online/AvatarHeadController.h"
#include "online/VoiceHandlerAudioSource.h"

namespace Tarsel {

namespace {

// The first object of that name below `root`, at any depth.
engine::Transform* FindDeep(engine::Transform& root, std::string_view name) {
    // Depth first: everything below child 0 is searched before child 1 is looked at, so a deep
    // match there wins over a direct child further on.
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child->gameObject().name() == name) {
            return child;
        }
        if (engine::Transform* found = FindDeep(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void AvatarGetter::LoadAvatar(const std::string& id) {
    nickName = id;
    engine::Log::Warning("Load " + id + " avatar");
    // The callbacks may run after this getter is destroyed, so they hold a Ref and test it at each
    // stage instead of using this.
    engine::Ref<AvatarGetter> self = this;
    PlayerAvatarDB::GetAvatar(id, [self, id](const Response& response, const std::string& url) {
        AvatarGetter* getter = self.get();
        if (getter == nullptr) {
            return;
        }
        if (!response.IsOk()) {
            engine::Log::Error("Error retrieving avatar URL for player: " + id);
            return;
        }
        if (url.empty()) {
            return;
        }
        engine::AvatarLoader::Load(
            url, [] { engine::Log::Warning("Avatar imported"); },
            [self](engine::SceneObject& model, const std::string& metaData) {
                if (AvatarGetter* g = self.get()) {
                    g->AvatarLoadedCallback(model, metaData);
                } else {
                    // With the getter gone nothing would own the model, so it is destroyed instead
                    // of staying in the scene.
                    engine::Destroy(model);
                }
            });
    });
}

void AvatarGetter::AvatarLoadedCallback(engine::SceneObject& model,
                                        const std::string& /*metaData*/) {
    if (engine::SceneObject* previous = avatar.get()) {
        engine::Destroy(*previous);
    }
    avatar = nullptr;
    // Cleared so that Update searches again; the new model's voice component gets its source only
    // from FindSpeaker.
    speaker = nullptr;
    if (!capRenderer) {
        engine::Destroy(model);
        return;
    }
    // The model goes with the networked player object.
    model.transform().SetParent(&transform());
    avatar = &model;
    capRenderer->SetActive(false);
    if (engine::Transform* armature = FindDeep(model.transform(), "Armature")) {
        if (AvatarHeadController* head = headController.get()) {
            // A bone that is not found sets null, which also drops the bone of a previous model.
            head->head = FindDeep(*armature, "Head");
            head->neck = FindDeep(*armature, "Neck");
            head->leftEye = FindDeep(*armature, "LeftEye");
            head->rightEye = FindDeep(*armature, "RightEye");
        }
    }
    for (const char* hand : {"RightHand", "LeftHand"}) {
        if (engine::Transform* t = FindDeep(model.transform(), hand)) {
            // Zero scale makes the model's hands vanish while their bones stay in the hierarchy.
            t->SetLocalScale(engine::Vector3::zero());
        }
    }
    if (AvatarHeadController* head = headController.get()) {
        head->SetEnabled(true);
    }
    model.AddComponent<VoiceHandlerAudioSource>();
    PlayerManager* players = PlayerManager::instance();
    if (players != nullptr && nickName == players->GetPlayerData().Nick) {
        // The player's own avatar listens to no voice.
        SetEnabled(false);
    }
}

void AvatarGetter::AvatarUnload() {
    if (capRenderer) {
        capRenderer->SetActive(true);
    }
    if (AvatarHeadController* head = headController.get()) {
        head->SetEnabled(false);
    }
    if (engine::SceneObject* model = avatar.get()) {
        model->SetActive(false);
    }
}

void AvatarGetter::Update() {
    if (avatar && !speaker && !findingSpeaker) {
        FindSpeaker();
    }
}

void AvatarGetter::FindSpeaker() {
    // Reset first, so that a retry that finds the model gone does not block Update from searching
    // for a later model.
    findingSpeaker = false;
    engine::SceneObject* model = avatar.get();
    if (model == nullptr) {
        return;
    }
    engine::VoiceSpeaker* found = nullptr;
    for (engine::VoiceSpeaker* s : engine::FindObjectsOfType<engine::VoiceSpeaker>()) {
        if (s->nick == nickName) {
            // There is no early exit, so with several speakers of the same nick the last one is
            // taken.
            found = s;
        }
    }
    if (found == nullptr) {
        // Keeps Update from starting another search in each frame of the 3 seconds before the
        // retry.
        findingSpeaker = true;
        Invoke("FindSpeaker", 3.0f, [this] { FindSpeaker(); });
        return;
    }
    speaker = found;
    if (auto* lips = model->GetComponent<VoiceHandlerAudioSource>()) {
        lips->SetAudioSource(found->source.get());
    }
}

}  // namespace Tarsel
