#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/xr/AssetFileService.h"
#include "engine/xr/SdkMessage.h"

namespace engine::xr {

struct SdkUser {
    std::uint64_t id = 0;
    std::string userName;
};

struct GroupPresenceOptions {
    std::string destinationApiName;
    std::string lobbySessionId;
    std::string matchSessionId;
    bool joinable = false;
};

// A friend's invitation accepted on the platform, or a group launch.
struct JoinIntent {
    std::string destinationApiName;
    std::string lobbySessionId;
    std::string matchSessionId;
    std::string deepLinkMessage;
};

enum class LaunchType { Unknown = 0, Normal = 1, Invite = 2, Coordinated = 3, Deeplink = 4 };

struct LaunchDetails {
    LaunchType launchType = LaunchType::Normal;
    std::string destinationApiName;
    std::string deepLinkMessage;
};

// The keys of the platform's own multiplayer error dialog.
enum class MultiplayerErrorKey { DestinationUnavailable = 1, DlcRequired = 2, General = 3 };

// The headset platform's account services: start-up, the signed-in user, group presence, launch
// details and their notifications, the asset files and the device's identity. Every request
// answers on the main thread in a later frame than its call; notifications reach the last
// handler set only. The world calls BeginFrame at the start of every frame to deliver what is
// due.
class PlatformSdk {
public:
    PlatformSdk() = default;
    virtual ~PlatformSdk() = default;
    PlatformSdk(const PlatformSdk&) = delete;
    PlatformSdk& operator=(const PlatformSdk&) = delete;

    virtual void BeginFrame(std::int64_t frame) = 0;

    // ---- core ----
    virtual bool IsInitialized() const = 0;
    virtual void AsyncInitialize() = 0;

    // ---- users ----
    virtual RequestId GetLoggedInUser(SdkHandler<SdkUser> onDone) = 0;
    virtual RequestId GetOrgScopedID(std::uint64_t userId, SdkHandler<std::uint64_t> onDone) = 0;
    // 0 when the request could not be issued; then nothing answers.
    virtual RequestId GetAccessToken(SdkHandler<std::string> onDone) = 0;

    // ---- group presence ----
    virtual RequestId SetGroupPresence(const GroupPresenceOptions& options,
                                       SdkHandler<SdkEmpty> onDone) = 0;
    virtual RequestId ClearGroupPresence(SdkHandler<SdkEmpty> onDone) = 0;
    virtual void LaunchRosterPanel() = 0;
    virtual void LaunchInvitePanel() = 0;
    virtual void LaunchMultiplayerErrorDialog(MultiplayerErrorKey key) = 0;
    virtual void SetJoinIntentReceivedNotificationCallback(SdkHandler<JoinIntent> handler) = 0;

    // ---- application lifecycle ----
    virtual void SetLaunchIntentChangedNotificationCallback(SdkHandler<std::string> handler) = 0;
    virtual LaunchDetails GetLaunchDetails() const = 0;

    // ---- asset files and device ----
    virtual AssetFileService& AssetFiles() = 0;
    virtual std::string DeviceUniqueIdentifier() const = 0;
};

// The current world's platform SDK, or none (the development environment) before one is
// installed.
PlatformSdk* Sdk();
// Installs the world's SDK, replacing the one before, and returns it.
PlatformSdk& InstallSdk(std::unique_ptr<PlatformSdk> sdk);

// Delivers the world's SDK answers at the start of every frame.
class PlatformSdkSystem : public WorldSystem {
public:
    void OnFrameStart() override;
    std::unique_ptr<PlatformSdk> sdk;
};

}  // namespace engine::xr
