/*
 * Publishes the group presence through the headset SDK and turns incoming join intents into
 * messages for the join callback. The setters edit the local record, and their `update` flag
 * decides whether it is sent; sends go through Send, which retries on refusal. SDK answers can
 * outlive this object, so the handlers that use it hold a weak reference to `alive_` and test it
 * before touching a member. Calls made without an SDK log an error and send nothing.
 */
#include "platform/UserPresenceOculus.h"

#include "engine/core/Log.h"
#include "engine/xr/PlatformSdk.h"
#include "platform/LinkFields.h"

namespace Tarsel::Platform {

namespace {
// Logs on each failed lookup, so callers only need to test for null and leave.
engine::xr::PlatformSdk* Sdk() {
    engine::xr::PlatformSdk* sdk = engine::xr::Sdk();
    if (sdk == nullptr) {
        engine::Log::Error("UserPresence: the headset platform is not there");
    }
    return sdk;
}
}  // namespace

UserPresenceOculus::UserPresenceOculus() {
    engine::xr::PlatformSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    // The SDK keeps the handler below after this object is destroyed; the expired reference then
    // stops it from using a dangling `this`.
    std::weak_ptr<int> alive = alive_;
    sdk->SetJoinIntentReceivedNotificationCallback(
        [this, alive](const engine::xr::SdkMessage<engine::xr::JoinIntent>& notice) {
            if (alive.expired()) {
                return;
            }
            Message<PresenceOptions> msg;
            // A failed notice still reaches the callback, with OK false and empty data; a code of
            // -1 means there was no error.
            msg.OK = !notice.IsError();
            msg.errorCode = notice.IsError() ? notice.error->code : -1;
            msg.errorMessage = notice.IsError() ? notice.error->message : std::string();
            if (!notice.IsError()) {
                msg.data.location = notice.data.destinationApiName;
                msg.data.lobby = notice.data.lobbySessionId;
                msg.data.room = notice.data.matchSessionId;
                msg.data.deepLinkMessage = notice.data.deepLinkMessage;
                // An invitation is another player's input: a malformed one chooses nothing.
                const std::string problem = LinkFields::CheckJoin(msg.data);
                if (!problem.empty()) {
                    engine::Log::Warning("UserPresence: join intent ignored (" + problem + ")");
                    return;
                }
            }
            if (onJoin) {
                onJoin(msg);
            }
        });
}

// Makes one attempt and, when refused, calls itself with one less in `budget`. Starting from 10,
// the refusals count down to 0, where it gives up: 11 sends at most, the first one included.
void UserPresenceOculus::Send(const PresenceOptions& options, int budget) {
    engine::xr::PlatformSdk* sdk = Sdk();
    if (sdk == nullptr) {
        return;
    }
    engine::xr::GroupPresenceOptions sent;
    sent.destinationApiName = options.location;
    sent.lobbySessionId = options.lobby;
    sent.matchSessionId = options.room;
    sent.joinable = options.isOpen;
    std::weak_ptr<int> alive = alive_;
    // The options are copied into the handler, so retries repeat the values of this update even if
    // the record changes meanwhile.
    sdk->SetGroupPresence(sent, [this, alive, options, budget](
                                    const engine::xr::SdkMessage<engine::xr::SdkEmpty>& answer) {
        if (alive.expired()) {
            return;
        }
        if (!answer.IsError()) {
            // For UpdatePresence with options this is where the record first takes the new values;
            // a refused update leaves it untouched.
            currentOptions = options;
            // A success, so not at error level: a clean run logs no error.
            engine::Log::Info("Group Presence set successfully");
            return;
        }
        engine::Log::Error("Failed to setup Group Presence - Error code: " +
                           std::to_string(answer.error->code));
        engine::Log::Error("Failed to setup Group Presence - Error message: " +
                           answer.error->message);
        if (budget > 0) {
            engine::Log::Info("Retrying...");
            Send(options, budget - 1);
        }
    });
}

void UserPresenceOculus::UpdatePresence(const PresenceOptions& options) {
    Send(options, kResends);
}

void UserPresenceOculus::SendCurrent() {
    Send(currentOptions, kResends);
    hasPresence = true;
}

void UserPresenceOculus::UpdatePresence() {
    SendCurrent();
}

// The local record is reset without waiting for an answer, and also when there is no SDK to tell.
void UserPresenceOculus::ClearPresence() {
    if (engine::xr::PlatformSdk* sdk = Sdk()) {
        sdk->ClearGroupPresence({});
    }
    currentOptions = PresenceOptions{};
    hasPresence = false;
}

// The record changes at once either way. Passing false for `update` lets a caller set several
// fields and publish them together with the last one; the three setters below work alike.
void UserPresenceOculus::SetLocation(const std::string& location, bool update) {
    currentOptions.location = location;
    if (update) {
        SendCurrent();
    }
}

void UserPresenceOculus::SetLobby(const std::string& lobby, bool update) {
    currentOptions.lobby = lobby;
    if (update) {
        SendCurrent();
    }
}

void UserPresenceOculus::SetRoom(const std::string& room, bool update) {
    currentOptions.room = room;
    if (update) {
        SendCurrent();
    }
}

void UserPresenceOculus::SetIsOpen(bool isOpen, bool update) {
    currentOptions.isOpen = isOpen;
    if (update) {
        SendCurrent();
    }
}

void UserPresenceOculus::OpenRosterPanel() {
    if (engine::xr::PlatformSdk* sdk = Sdk()) {
        sdk->LaunchRosterPanel();
    }
}

void UserPresenceOculus::OpenInvitePanel() {
    if (engine::xr::PlatformSdk* sdk = Sdk()) {
        sdk->LaunchInvitePanel();
    }
}

void UserPresenceOculus::CallJoin(const Message<PresenceOptions>& msg) {
    if (onJoin) {
        onJoin(msg);
    }
}

}  // namespace Tarsel::Platform
