#include "account/PlayerManager.h"

#include "engine/core/Log.h"

namespace Tarsel {

void PlayerManager::SaveData(const std::function<void(bool)>& onFinished) {
    if (!playerData.IsValid()) {
        engine::Log::Error("Trying to upload invalid player data");
        if (onFinished) {
            onFinished(false);
        }
        return;
    }
    playerData.SaveToPrefs();
    // The upload ("playerUpdate") belongs to the player services; until it is made the record
    // stays marked as waiting for upload.
    playerData.SetPending(true);
    if (onFinished) {
        onFinished(false);
    }
}

}  // namespace Tarsel
