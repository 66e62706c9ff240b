#include "account/PlayerManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "account/PlayerDB.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "platform/User.h"
#include "platform/UserPresence.h"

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

void PlayerManager::GetLoggedUser(std::function<void(const Platform::UserInfo&)> onFinish) {
    Platform::User::GetLoggedUser([onFinish = std::move(onFinish)](
                                      const Message<std::shared_ptr<Platform::UserInfo>>& message) {
        Platform::UserInfo user;
        const Platform::UserInfo* data = message.data.get();
        user.userId =
            data != nullptr && !data->userId.empty() ? data->userId : PlayerData::kUnregistered;
        user.displayName = data != nullptr && !data->displayName.empty()
                               ? data->displayName
                               : PlayerData::kUnregistered;
        if (onFinish) {
            onFinish(user);
        }
    });
}

void PlayerManager::Initialize(std::function<void(int, const Response*)> onFinished) {
    engine::Ref<PlayerManager> self(this);
    GetLoggedUser([self, onFinished](const Platform::UserInfo& user) {
        engine::Log::Info("Log player: Set userId: " + user.userId);
        PlayerDB::AutoRegisterOrLogin(
            user, [self, onFinished](const Response& response, const PlayerData& record) {
                if (!self) {
                    return;
                }
                if (!response.IsOk()) {
                    if (onFinished) {
                        onFinished(kLoginFailed, &response);
                    }
                    return;
                }
                if (!record.HasValidIds()) {
                    if (onFinished) {
                        onFinished(kNoValidIds, &response);
                    }
                    return;
                }
                PlayerData installed = record;
                installed.SetValid(true);
                DeleteFilterPrefs();
                self->SetPlayerData(installed);
                PlayerDB::UpdateOnlineStatus(self->playerData.Userid, true);
                SetDefaultLocation();
                if (onFinished) {
                    onFinished(kLoggedIn, nullptr);
                }
            });
    });
}

void PlayerManager::SetPlayerData(const PlayerData& record) {
    isLoggedIn_ = true;
    engine::Log::Info("SET PLAYER DATA");
    const bool voiceChat = playerData.VoiceChatEnabled;
    playerData = record;
    playerData.VoiceChatEnabled = voiceChat;
    // The device's own handedness wins over the one the services keep.
    playerData.LoadFromPrefsLeftHanded();
    playerData.SaveToPrefs();
}

void PlayerManager::ApplyHandicapPenalty() {
    playerData.Handicap = std::min(playerData.Handicap + 0.1f, PlayerData::kInitialHandicap);
    playerData.SaveToPrefs();
    PlayerDB::SetHandicap(playerData.Userid, playerData.Handicap, nullptr);
}

bool PlayerManager::HasValidUserid() const {
    const engine::Prefs& prefs = world().prefs();
    return prefs.HasKey("Userid") && !prefs.GetString("Userid").empty();
}

void PlayerManager::SetDefaultLocation() {
    Platform::PresenceOptions options;
    options.location = "InGame";
    options.isOpen = false;
    Platform::UserPresence::UpdatePresence(options);
}

void PlayerManager::DeleteFilterPrefs() {
    // Score type and tournament type of every filter the tournament lists keep.
    static constexpr std::array<const char*, 7> pairs{"PointsPoints",
                                                      "ClassicGolfCourseFast",
                                                      "ClassicGolfCourseHCP",
                                                      "ClassicGolfCourseOpen",
                                                      "DistanceDistance",
                                                      "MinigolfMinigolf",
                                                      "PuttingGreenPuttingGreen"};
    engine::Prefs& prefs = engine::World::Current().prefs();
    for (const char* prefix : {"Filters", "Status"}) {
        for (const char* pair : pairs) {
            prefs.DeleteKey(std::string(prefix) + pair);
        }
    }
}

}  // namespace Tarsel
