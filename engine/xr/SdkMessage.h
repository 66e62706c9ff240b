#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::xr {

using RequestId = std::uint64_t;

struct SdkError {
    int code = 0;
    std::string message;
};

// What an answer of the headset platform carries, so that a handler can check it got the kind
// of answer it asked for.
enum class SdkMessageType {
    Unknown,
    LoggedInUser,
    OrgScopedId,
    AccessToken,
    GroupPresenceSet,
    GroupPresenceClear,
    AssetFileList,
    AssetFileDownload,
    JoinIntentReceived,
    LaunchIntentChanged,
    AssetFileDownloadUpdate,
};

// One answer or notification of the headset platform: an error, or a result of its type.
template <class T>
struct SdkMessage {
    RequestId requestId = 0;
    SdkMessageType type = SdkMessageType::Unknown;
    std::optional<SdkError> error;
    T data{};

    bool IsError() const { return error.has_value(); }
};

template <class T>
using SdkHandler = std::function<void(const SdkMessage<T>&)>;

// The result of a request that answers only success or an error.
struct SdkEmpty {};

}  // namespace engine::xr
