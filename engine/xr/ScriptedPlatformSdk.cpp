/*
 * Plays the platform SDK from values set on the object. Answers and notices become closures in
 * pending_, stamped with the frame, and BeginFrame delivers those from earlier frames in queue
 * order. A request keeps its own handler, while notices look up the registered handler on
 * delivery. Asset downloads either advance by a fixed number of bytes each frame or are driven by
 * assetDownloadSource. Queue takes no lock, so the sources must call back on the thread that runs
 * BeginFrame.
 */
#include "engine/xr/ScriptedPlatformSdk.h"

#include <memory>

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"

namespace engine::xr {

// Without a current world the stamp is 0, so the closure is due at the first BeginFrame with a
// higher frame number.
void ScriptedPlatformSdk::Queue(std::function<void()> deliver) {
    World* world = World::TryCurrent();
    pending_.push_back({world != nullptr ? world->time().frameCount : 0, std::move(deliver)});
}

// The id is returned before the handler can run, so a caller may store it first and match it
// later. An empty handler still uses up an id.
template <class T>
RequestId ScriptedPlatformSdk::Answer(SdkHandler<T> handler, SdkMessageType type,
                                      std::optional<SdkError> error, T data) {
    const RequestId id = nextRequest_++;
    SdkMessage<T> message;
    message.requestId = id;
    message.type = type;
    message.error = std::move(error);
    message.data = std::move(data);
    Queue([handler = std::move(handler), message = std::move(message)] {
        if (handler) {
            handler(message);
        }
    });
    return id;
}

void ScriptedPlatformSdk::BeginFrame(std::int64_t frame) {
    // Steps first, so that a download started by a handler below makes its first progress in the
    // next frame.
    StepTransfers();
    // Only what was queued before this frame; what the answers queue waits for the next one.
    std::vector<Pending> due;
    // Moves the waiting entries to the front and the due ones to the back, both in queue order. An
    // entry stamped 5 stays during BeginFrame(5) and goes out in BeginFrame(6).
    auto split = std::stable_partition(pending_.begin(), pending_.end(), [frame](const Pending& p) {
        return p.queuedFrame >= frame;
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    // Runs over a separate vector because a handler may call Queue, and growing pending_ would
    // invalidate iterators into it.
    for (Pending& p : due) {
        p.deliver();
    }
}

void ScriptedPlatformSdk::AsyncInitialize() {
    ++initializeCalls;
    initialized_ = true;
}

RequestId ScriptedPlatformSdk::GetLoggedInUser(SdkHandler<SdkUser> onDone) {
    ++loggedInUserRequests;
    if (user) {
        return Answer(std::move(onDone), SdkMessageType::LoggedInUser, std::nullopt, *user);
    }
    return Answer(std::move(onDone), SdkMessageType::LoggedInUser, userError, SdkUser{});
}

// The user id is ignored: the same orgScopedId or error answers for all users.
RequestId ScriptedPlatformSdk::GetOrgScopedID(std::uint64_t, SdkHandler<std::uint64_t> onDone) {
    ++orgScopedIdRequests;
    if (orgScopedId) {
        return Answer(std::move(onDone), SdkMessageType::OrgScopedId, std::nullopt, *orgScopedId);
    }
    return Answer(std::move(onDone), SdkMessageType::OrgScopedId, orgScopedIdError,
                  std::uint64_t{0});
}

RequestId ScriptedPlatformSdk::GetAccessToken(SdkHandler<std::string> onDone) {
    ++accessTokenRequests;
    // A refusal queues nothing and drops the handler, though the request is still counted.
    if (!issuesAccessTokens) {
        return 0;
    }
    // Read without advancing, because Answer takes this same id: with nextRequest_ at 7 the token
    // is token-7 and the request id is 7.
    const RequestId id = nextRequest_;
    return Answer(std::move(onDone), SdkMessageType::AccessToken, std::nullopt,
                  "token-" + std::to_string(id));
}

RequestId ScriptedPlatformSdk::SetGroupPresence(const GroupPresenceOptions& options,
                                                SdkHandler<SdkEmpty> onDone) {
    presenceSends.push_back(options);
    std::optional<SdkError> error;
    // A positive count fails that many sends and runs down to 0; a negative one never runs down.
    // With 2, the first two sends carry presenceError and the third succeeds.
    if (presenceFailures != 0) {
        error = presenceError;
        if (presenceFailures > 0) {
            --presenceFailures;
        }
    }
    return Answer(std::move(onDone), SdkMessageType::GroupPresenceSet, std::move(error),
                  SdkEmpty{});
}

RequestId ScriptedPlatformSdk::ClearGroupPresence(SdkHandler<SdkEmpty> onDone) {
    ++presenceClears;
    return Answer(std::move(onDone), SdkMessageType::GroupPresenceClear, std::nullopt, SdkEmpty{});
}

void ScriptedPlatformSdk::LaunchMultiplayerErrorDialog(MultiplayerErrorKey key) {
    errorDialogs.push_back(key);
}

void ScriptedPlatformSdk::SetJoinIntentReceivedNotificationCallback(
    SdkHandler<JoinIntent> handler) {
    onJoinIntent_ = std::move(handler);
}

void ScriptedPlatformSdk::ReceiveJoinIntent(JoinIntent intent) {
    // A handler registered after this call but before delivery still gets the intent; with none by
    // then, the intent is lost.
    Queue([this, intent = std::move(intent)] {
        SdkMessage<JoinIntent> message;
        message.type = SdkMessageType::JoinIntentReceived;
        message.data = intent;
        if (onJoinIntent_) {
            onJoinIntent_(message);
        }
    });
}

void ScriptedPlatformSdk::ReceiveJoinIntentError(SdkError error) {
    Queue([this, error = std::move(error)] {
        SdkMessage<JoinIntent> message;
        message.type = SdkMessageType::JoinIntentReceived;
        message.error = error;
        if (onJoinIntent_) {
            onJoinIntent_(message);
        }
    });
}

void ScriptedPlatformSdk::SetLaunchIntentChangedNotificationCallback(
    SdkHandler<std::string> handler) {
    onLaunchIntent_ = std::move(handler);
    if (notifyLaunchOnRegistration) {
        NotifyLaunchIntent(std::nullopt);
    }
}

void ScriptedPlatformSdk::ChangeLaunchIntent(LaunchDetails details) {
    // The details change now and the notice follows in a later frame, so after two quick changes
    // both notices find the second details.
    launchDetails = std::move(details);
    NotifyLaunchIntent(std::nullopt);
}

void ScriptedPlatformSdk::FailLaunchIntent(SdkError error) {
    NotifyLaunchIntent(std::move(error));
}

void ScriptedPlatformSdk::NotifyLaunchIntent(std::optional<SdkError> error) {
    Queue([this, error = std::move(error)] {
        SdkMessage<std::string> message;
        message.type = SdkMessageType::LaunchIntentChanged;
        message.error = error;
        if (onLaunchIntent_) {
            onLaunchIntent_(message);
        }
    });
}

// The pointer goes into assetFiles and becomes invalid once that list is replaced or resized; an
// unknown id gives null.
AssetFileDetails* ScriptedPlatformSdk::FindAsset(std::uint64_t assetId) {
    auto found =
        std::find_if(assetFiles.begin(), assetFiles.end(),
                     [assetId](const AssetFileDetails& a) { return a.assetId == assetId; });
    return found != assetFiles.end() ? &*found : nullptr;
}

RequestId ScriptedPlatformSdk::GetList(SdkHandler<std::vector<AssetFileDetails>> onDone) {
    if (!assetListSource) {
        return Answer(std::move(onDone), SdkMessageType::AssetFileList, std::nullopt, assetFiles);
    }
    // Takes the id now because the source may answer much later. This object must outlive that
    // callback, which uses it.
    const RequestId id = nextRequest_++;
    assetListSource([this, id, onDone = std::move(onDone)](std::optional<SdkError> error,
                                                           std::vector<AssetFileDetails> files) {
        // A failed listing keeps the former assetFiles; a good one replaces them, so that
        // FindAsset knows the listed ids.
        if (!error) {
            assetFiles = files;
        }
        SdkMessage<std::vector<AssetFileDetails>> message;
        message.requestId = id;
        message.type = SdkMessageType::AssetFileList;
        message.error = std::move(error);
        message.data = std::move(files);
        Queue([onDone, message = std::move(message)] {
            if (onDone) {
                onDone(message);
            }
        });
    });
    return id;
}

void ScriptedPlatformSdk::NotifyDownload(std::optional<SdkError> error,
                                         AssetFileDownloadUpdate update) {
    SdkMessage<AssetFileDownloadUpdate> message;
    message.type = SdkMessageType::AssetFileDownloadUpdate;
    message.error = std::move(error);
    message.data = update;
    Queue([this, message] {
        if (onDownloadUpdate_) {
            onDownloadUpdate_(message);
        }
    });
}

RequestId ScriptedPlatformSdk::DownloadFromSource(std::uint64_t assetId,
                                                  SdkHandler<AssetFileDownloadResult> onDone) {
    AssetFileDetails* asset = FindAsset(assetId);
    // The last progress, for the final notice.
    auto bytes = std::make_shared<std::pair<std::uint64_t, std::uint64_t>>(0, 0);
    // An unknown id never reaches the source; its empty path leads to the error answer below, as
    // does an empty path from the source.
    const std::string path =
        asset == nullptr
            ? std::string()
            : assetDownloadSource(
                  assetId,
                  [this, assetId, bytes](std::uint64_t transferred, std::uint64_t total) {
                      *bytes = {transferred, total};
                      NotifyDownload(std::nullopt, {assetId, total, transferred, false});
                  },
                  [this, assetId, bytes](std::optional<SdkError> error) {
                      AssetFileDetails* done = FindAsset(assetId);
                      if (done != nullptr) {
                          done->downloadStatus = error ? "available" : "installed";
                      }
                      // The completion callback brings no sizes, so the notice reuses the last
                      // progress: 30 of 100 followed by an error gives total 100, transferred 30
                      // and completed true.
                      NotifyDownload(std::move(error),
                                     {assetId, bytes->second, bytes->first, true});
                  });
    if (path.empty()) {
        return Answer(std::move(onDone), SdkMessageType::AssetFileDownload,
                      std::optional<SdkError>(SdkError{4, "no asset file with this id"}),
                      AssetFileDownloadResult{assetId, {}});
    }
    // Looked up again, since the source may have run code that replaced assetFiles. It may also
    // have finished within the call, and installed must not go back to in-progress.
    asset = FindAsset(assetId);
    if (asset != nullptr && asset->downloadStatus != "installed") {
        asset->downloadStatus = "in-progress";
        asset->filepath = path;
    }
    return Answer(std::move(onDone), SdkMessageType::AssetFileDownload, std::nullopt,
                  AssetFileDownloadResult{assetId, path});
}

RequestId ScriptedPlatformSdk::DownloadById(std::uint64_t assetId,
                                            SdkHandler<AssetFileDownloadResult> onDone) {
    assetDownloads.push_back(assetId);
    if (assetDownloadSource) {
        return DownloadFromSource(assetId, std::move(onDone));
    }
    AssetFileDetails* asset = FindAsset(assetId);
    if (asset == nullptr) {
        return Answer(std::move(onDone), SdkMessageType::AssetFileDownload,
                      std::optional<SdkError>(SdkError{4, "no asset file with this id"}),
                      AssetFileDownloadResult{assetId, {}});
    }
    // An installed asset starts no transfer, so no update notices follow its answer.
    if (asset->downloadStatus != "installed") {
        asset->downloadStatus = "in-progress";
        transfers_.push_back({assetId, 0});
    }
    return Answer(std::move(onDone), SdkMessageType::AssetFileDownload, std::nullopt,
                  AssetFileDownloadResult{assetId, asset->filepath});
}

void ScriptedPlatformSdk::SetDownloadUpdateNotificationCallback(
    SdkHandler<AssetFileDownloadUpdate> handler) {
    onDownloadUpdate_ = std::move(handler);
}

void ScriptedPlatformSdk::StepTransfers() {
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        // Capped at the file size: with 100 bytes and 40 a frame the notices report 40, 80 and
        // 100, the last one completed.
        it->transferred = std::min(assetFileBytes, it->transferred + assetBytesPerFrame);
        const bool completed = it->transferred >= assetFileBytes;
        SdkMessage<AssetFileDownloadUpdate> message;
        message.type = SdkMessageType::AssetFileDownloadUpdate;
        message.data = {it->assetId, assetFileBytes, it->transferred, completed};
        if (completed) {
            if (AssetFileDetails* asset = FindAsset(it->assetId)) {
                // The status changes now, ahead of the completed notice, which waits for a later
                // frame.
                asset->downloadStatus = "installed";
            }
            // erase returns the next element, so the iterator must not advance as well. The
            // message is filled earlier because it reads the erased entry.
            it = transfers_.erase(it);
        } else {
            ++it;
        }
        Queue([this, message] {
            if (onDownloadUpdate_) {
                onDownloadUpdate_(message);
            }
        });
    }
}

}  // namespace engine::xr
