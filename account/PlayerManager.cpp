/*
 * Logs the player in and keeps one record in step between the device's preferences and the
 * services. SaveData stores the record with a pending mark and then uploads it; the reply to the
 * latest upload clears or keeps that mark. A mark still stored at the next login makes
 * TakeLocalPending lay the unsent values over the record just received, which is then installed
 * and sent again. Focus events only report the online status, using the stored user id.
 */
#include "account/PlayerManager.h"
#include "platform/VREvents.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "account/PlayerDB.h"
#include "competition/GolfAchievements.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/net/Record.h"
#include "platform/User.h"
#include "platform/UserPresence.h"
#include "shot/LeftHanded.h"
#include "social/EventsDB.h"

namespace Tarsel {

namespace {
constexpr const char* kPendingUseridKey = "UpdatePendingUserid";
}  // namespace

// A refused record reports false before this returns; otherwise `onFinished` runs when the upload
// is answered.
void PlayerManager::SaveData(const std::function<void(bool)>& onFinished) {
    if (!playerData.IsValid()) {
        engine::Log::Error("Trying to upload invalid player data");
        if (onFinished) {
            onFinished(false);
        }
        return;
    }
    {
        // The record and its pending mark reach the device together: a kill in between must
        // not leave a saved record that looks uploaded.
        engine::Prefs& prefs = world().prefs();
        engine::Prefs::Batch batch(prefs);
        playerData.SetPending(true);
        playerData.SaveToPrefs();
        // "Userid" follows the headset's signed-in user; this says whose record is waiting.
        prefs.SetString(kPendingUseridKey, playerData.Userid);
    }
    // The upload starts after the mark is set, because its reply may clear the mark; in the other
    // order a quick success could be marked pending again.
    Upload(onFinished);
}

// True means nothing is left to send: a record without the mark gives true at once, a pending but
// invalid one gives false without an upload.
void PlayerManager::UpdatePendingData(const std::function<void(bool)>& onFinish) {
    if (!playerData.IsPending() || !playerData.IsValid()) {
        if (onFinish) {
            onFinish(!playerData.IsPending());
        }
        return;
    }
    Upload(onFinish);
}

void PlayerManager::Upload(const std::function<void(bool)>& onFinished) {
    // Numbers the uploads so that only the newest reply may change the mark. If upload 1 is
    // answered after upload 2 has started, 1 differs from 2 and the mark stays for the newer data.
    const int serial = ++uploadSerial_;
    engine::Ref<PlayerManager> self(this);
    PlayerDB::Update(playerData, [self, serial, onFinished](const Response& response, bool taken) {
        // A good response is not enough: the services must also have taken the record, or it stays
        // pending.
        const bool confirmed = response.IsOk() && taken;
        if (self && serial == self->uploadSerial_) {
            self->playerData.SetPending(!confirmed);
        }
        if (!confirmed) {
            engine::Log::Warning(
                "The player's record is kept for a later upload: " +
                (response.IsOk() ? std::string("the services refused it") : response.details));
        }
        // Runs for outdated replies too, and when the component is gone, since each caller waits
        // for the result of its own upload.
        if (onFinished) {
            onFinished(confirmed);
        }
    });
}

// Puts the balances, handicap and clubs saved on the device over `record` when they belong to the
// same user and were never confirmed. The other fields keep the services' values. `record` must
// already carry its Userid, and true tells the caller to upload again.
bool PlayerManager::TakeLocalPending(PlayerData& record) {
    const engine::Prefs& prefs = engine::World::Current().prefs();
    if (prefs.GetInt("UpdatePending", 0) != 1) {
        return false;
    }
    if (prefs.GetString(kPendingUseridKey) != record.Userid) {
        engine::Log::Warning("An upload of another player's record was waiting; it is dropped");
        return false;
    }
    // Each fallback is the value already in the record: with 50 Bucks received, a stored 30 gives
    // 30 and a missing key leaves 50.
    record.Bucks = prefs.GetInt("Bucks", record.Bucks);
    record.ZelkFees = prefs.GetInt("ZelkFees", record.ZelkFees);
    record.Ruvazo = prefs.GetInt("Ruvazo", record.Ruvazo);
    record.Handicap = prefs.GetFloat("Handicap", record.Handicap);
    if (prefs.HasKey("Inventory")) {
        // Parsed into a separate object, so that text failing halfway cannot leave the record with
        // part of an inventory.
        PlayerInventory inventory;
        if (auto problem = engine::FromJsonText(prefs.GetString("Inventory"), inventory)) {
            engine::Log::Error(
                "The clubs saved on the device cannot be read; the services' are"
                " kept: " +
                *problem);
        } else {
            record.Inventory = std::move(inventory);
        }
    }
    // The flag travels with the record into `playerData`, so IsPending stays true until the upload
    // is confirmed.
    record.SetPending(true);
    return true;
}

void PlayerManager::GetLoggedUser(std::function<void(const Platform::UserInfo&)> onFinish) {
    Platform::User::GetLoggedUser([onFinish = std::move(onFinish)](
                                      const Message<std::shared_ptr<Platform::UserInfo>>& message) {
        Platform::UserInfo user;
        const Platform::UserInfo* data = message.data.get();
        // Id and name are replaced independently: null data gives both placeholders, while an
        // empty name beside a real id replaces the name alone.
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

// Two requests run in sequence, first for the platform user and then for the login, so this
// returns before the result is known. If the component is gone when the login reply comes,
// `onFinished` is not called.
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
                // IsValid needs this flag as well as valid ids; without it SaveData would refuse
                // the record.
                installed.SetValid(true);
                // Must come before SetPlayerData, which saves the installed record to the
                // preferences and would replace the unsent values before they were read.
                const bool resend = TakeLocalPending(installed);
                DeleteFilterPrefs();
                self->SetPlayerData(installed);
                PlayerDB::UpdateOnlineStatus(self->playerData.Userid, true);
                SetDefaultLocation();
                if (GolfAchievements* achievements = GolfAchievements::instance()) {
                    achievements->Initialize(self->playerData.Userid);
                }
                if (resend) {
                    engine::Log::Info("Sending the player's record saved while offline");
                    // Upload sends `playerData`, so it has to wait until the merged record is
                    // installed.
                    self->Upload(nullptr);
                }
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
    // Saved after the voice-chat switch and the handedness are restored, so the preferences
    // receive the merged record and not the reply as it came.
    playerData.SaveToPrefs();
    if (LeftHanded* hand = LeftHanded::instance()) {
        hand->UpdateLeftHanded();
    }
}

void PlayerManager::ApplyHandicapPenalty() {
    // A handicap of 20.0 becomes 20.1, while 47.95 would pass the limit and becomes 48.0.
    playerData.Handicap = std::min(playerData.Handicap + 0.1f, PlayerData::kInitialHandicap);
    playerData.SaveToPrefs();
    // Sent by its own request and not through Upload, so the pending mark and the upload number
    // stay as they were.
    PlayerDB::SetHandicap(playerData.Userid, playerData.Handicap, nullptr);
}

// The fresh record is not valid, so IsRegistered is false and SaveData refuses it until a login
// installs another.
void PlayerManager::DeletePlayerData() {
    playerData = PlayerData{};
    PlayerData::InvalidatePlayer();
}

void PlayerManager::Start() {
    // The headset's focus tells the services whether the player is there; the events outlive
    // this component, so they hold it by reference.
    engine::Ref<PlayerManager> self = this;
    VREvents::AddOnFocusAcquired([self] {
        if (self) {
            self->OnFocusAcquired();
        }
    });
    VREvents::AddOnFocusLost([self] {
        if (self) {
            self->OnFocusLost();
        }
    });
}

void PlayerManager::OnFocusAcquired() {
    if (HasValidUserid()) {
        // The id comes from the preferences and not from `playerData`, so an id stored earlier is
        // enough to report the status before a login reply is installed.
        PlayerDB::UpdateOnlineStatus(world().prefs().GetString("Userid"), true);
    }
}

void PlayerManager::OnFocusLost() {
    if (HasValidUserid()) {
        PlayerDB::UpdateOnlineStatus(world().prefs().GetString("Userid"), false);
        EventsDB::Register("disconnect");
    }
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
    // Each of the 7 pairs is deleted under both prefixes, 14 keys in all, such as
    // "FiltersPointsPoints" and "StatusPointsPoints". A pair missing from the table would keep its
    // stored filter across logins.
    for (const char* prefix : {"Filters", "Status"}) {
        for (const char* pair : pairs) {
            prefs.DeleteKey(std::string(prefix) + pair);
        }
    }
}

}  // namespace Tarsel
