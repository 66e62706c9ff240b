#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/xr/PlatformSdk.h"

namespace engine::xr {

// A headset platform that answers as the test or the headless run configures it: the signed-in
// user, the organisation-scoped id, the access token, presence results, join and launch
// intents and the asset files. Answers and notifications are queued and delivered at the start
// of a later frame, never within the call.
class ScriptedPlatformSdk : public PlatformSdk, private AssetFileService {
public:
    // ---- what the platform answers ----
    // None: the logged-in-user request fails with `userError`.
    std::optional<SdkUser> user = SdkUser{1001, "Player"};
    SdkError userError{1, "no user is signed in"};
    // None: the organisation-scoped id request fails with `orgScopedIdError`.
    std::optional<std::uint64_t> orgScopedId = 7001;
    SdkError orgScopedIdError{2, "the user has no id in this organisation"};
    bool issuesAccessTokens = true;
    std::string deviceId = "scripted-device";
    // How many of the next presence sends fail with `presenceError` (-1: every one).
    int presenceFailures = 0;
    SdkError presenceError{3, "presence refused"};
    LaunchDetails launchDetails;
    // A launch-intent notification follows the handler's registration, as the platform does for
    // an app started through a link. Off, a link present at launch is never announced.
    bool notifyLaunchOnRegistration = true;
    std::vector<AssetFileDetails> assetFiles;
    // Size of every asset file, and how much of it arrives per frame.
    std::uint64_t assetFileBytes = 3'000'000;
    std::uint64_t assetBytesPerFrame = 1'000'000;
    // Where the asset files come from when set: the list is asked of `assetListSource` in place
    // of `assetFiles`, and a download fetches through `assetDownloadSource`, which answers the
    // local path the file will have (empty: no such file). Its progress and its end make the
    // download notices; a failed fetch ends with a notice that carries the error.
    using AssetListDone =
        std::function<void(std::optional<SdkError> error, std::vector<AssetFileDetails> files)>;
    using AssetProgress = std::function<void(std::uint64_t transferred, std::uint64_t total)>;
    using AssetDownloadDone = std::function<void(std::optional<SdkError> error)>;
    std::function<void(AssetListDone)> assetListSource;
    std::function<std::string(std::uint64_t assetId, AssetProgress, AssetDownloadDone)>
        assetDownloadSource;

    // ---- what happens on the platform's side ----
    void ReceiveJoinIntent(JoinIntent intent);
    void ReceiveJoinIntentError(SdkError error);
    // Replaces the launch details and announces them.
    void ChangeLaunchIntent(LaunchDetails details);
    void FailLaunchIntent(SdkError error);

    // ---- what the app asked of the platform ----
    int initializeCalls = 0;
    int loggedInUserRequests = 0;
    int orgScopedIdRequests = 0;
    int accessTokenRequests = 0;
    int presenceClears = 0;
    int rosterPanels = 0;
    int invitePanels = 0;
    std::vector<GroupPresenceOptions> presenceSends;
    std::vector<MultiplayerErrorKey> errorDialogs;
    std::vector<std::uint64_t> assetDownloads;
    // Answers and notifications not yet delivered.
    std::size_t pendingCount() const { return pending_.size(); }

    // ---- PlatformSdk ----
    void BeginFrame(std::int64_t frame) override;
    bool IsInitialized() const override { return initialized_; }
    void AsyncInitialize() override;
    RequestId GetLoggedInUser(SdkHandler<SdkUser> onDone) override;
    RequestId GetOrgScopedID(std::uint64_t userId, SdkHandler<std::uint64_t> onDone) override;
    RequestId GetAccessToken(SdkHandler<std::string> onDone) override;
    RequestId SetGroupPresence(const GroupPresenceOptions& options,
                               SdkHandler<SdkEmpty> onDone) override;
    RequestId ClearGroupPresence(SdkHandler<SdkEmpty> onDone) override;
    void LaunchRosterPanel() override { ++rosterPanels; }
    void LaunchInvitePanel() override { ++invitePanels; }
    void LaunchMultiplayerErrorDialog(MultiplayerErrorKey key) override;
    void SetJoinIntentReceivedNotificationCallback(SdkHandler<JoinIntent> handler) override;
    void SetLaunchIntentChangedNotificationCallback(SdkHandler<std::string> handler) override;
    LaunchDetails GetLaunchDetails() const override { return launchDetails; }
    AssetFileService& AssetFiles() override { return *this; }
    std::string DeviceUniqueIdentifier() const override { return deviceId; }

private:
    // ---- AssetFileService ----
    RequestId GetList(SdkHandler<std::vector<AssetFileDetails>> onDone) override;
    RequestId DownloadById(std::uint64_t assetId,
                           SdkHandler<AssetFileDownloadResult> onDone) override;
    void SetDownloadUpdateNotificationCallback(
        SdkHandler<AssetFileDownloadUpdate> handler) override;

    struct Pending {
        std::int64_t queuedFrame;
        std::function<void()> deliver;
    };
    struct Transfer {
        std::uint64_t assetId;
        std::uint64_t transferred;
    };

    template <class T>
    RequestId Answer(SdkHandler<T> handler, SdkMessageType type, std::optional<SdkError> error,
                     T data);
    void Queue(std::function<void()> deliver);
    void NotifyLaunchIntent(std::optional<SdkError> error);
    void StepTransfers();
    AssetFileDetails* FindAsset(std::uint64_t assetId);
    RequestId DownloadFromSource(std::uint64_t assetId, SdkHandler<AssetFileDownloadResult> onDone);
    void NotifyDownload(std::optional<SdkError> error, AssetFileDownloadUpdate update);

    bool initialized_ = false;
    RequestId nextRequest_ = 1;
    std::vector<Pending> pending_;
    std::vector<Transfer> transfers_;
    SdkHandler<JoinIntent> onJoinIntent_;
    SdkHandler<std::string> onLaunchIntent_;
    SdkHandler<AssetFileDownloadUpdate> onDownloadUpdate_;
};

}  // namespace engine::xr
