#pragma once

#include <functional>

#include "account/PlayerData.h"
#include "core/Response.h"
#include "core/SingletonComponent.h"

namespace Tarsel {

namespace Platform {
struct UserInfo;
}

// Owns the local player's record for the whole run and logs the player in.
class PlayerManager : public SingletonComponent<PlayerManager> {
public:
    // Results of Initialize.
    static constexpr int kLoggedIn = 0;
    static constexpr int kLoginFailed = -1;
    static constexpr int kNoValidIds = -2;

    PlayerData playerData;

    PlayerData& GetPlayerData() { return playerData; }
    const PlayerData& GetPlayerData() const { return playerData; }
    bool IsRegistered() const { return playerData.IsValid(); }
    // Replaces the record by a new one and deletes what the device keeps of the old one.
    void DeletePlayerData();
    // Saves the record on the device and uploads it ("playerUpdate"); `onFinished(true)` once
    // the services have taken it. The record stays marked as waiting for upload (on the device
    // too) until an upload is confirmed; the next save or login sends it again. An invalid
    // record is refused with an error line and nothing is sent.
    void SaveData(const std::function<void(bool)>& onFinished);
    // Called before something reads the player's standing from the services: a record waiting
    // for upload is sent first; `onFinish(false)` when it still could not be.
    void UpdatePendingData(const std::function<void(bool)>& onFinish);

    // The login: the platform's signed-in user is logged in (or registered) by the services and
    // the returned record installed. `onFinished(code, response)` with kLoggedIn (no response),
    // kLoginFailed (the failed response) or kNoValidIds (the service's response).
    void Initialize(std::function<void(int, const Response*)> onFinished);
    // The platform's signed-in user, with "unregistered" for a missing id or name.
    void GetLoggedUser(std::function<void(const Platform::UserInfo&)> onFinish);
    // Installs a login record; its voice-chat switch stays the one of the record it replaces.
    void SetPlayerData(const PlayerData& record);
    // False until a login reply has been installed.
    bool IsLoggedIn() const { return isLoggedIn_; }
    // The preference "Userid" exists and is not empty.
    bool HasValidUserid() const;
    // Presence "InGame", not joinable.
    static void SetDefaultLocation();
    // A counted game given up: the handicap rises by 0.1, up to the highest (a new player's),
    // and is saved and sent.
    void ApplyHandicapPenalty();
    // The tournament filter preferences of every mode.
    static void DeleteFilterPrefs();

    // The headset's focus: the player is shown online while the game has it.
    void Start() override;
    void OnFocusAcquired();
    void OnFocusLost();

private:
    // Sends the current record; only the reply to the latest upload decides the pending flag,
    // so an older upload confirmed late cannot clear a newer one that failed.
    void Upload(const std::function<void(bool)>& onFinished);
    // When the device still holds an upload of this player that never reached the services, its
    // balances, handicap and clubs go into `record` (they are newer than the services' copy).
    static bool TakeLocalPending(PlayerData& record);

    bool isLoggedIn_ = false;
    int uploadSerial_ = 0;
};

}  // namespace Tarsel
