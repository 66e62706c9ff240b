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
    // Saves the record and marks it for upload; an invalid record is refused with an error line.
    void SaveData(const std::function<void(bool)>& onFinished);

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

private:
    bool isLoggedIn_ = false;
};

}  // namespace Tarsel
