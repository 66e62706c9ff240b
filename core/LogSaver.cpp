/*
 * Collects log messages while the component is enabled and uploads them on request. The
 * subscription made in OnEnable feeds LogCallback, which keeps formatted entries in a queue that
 * maxLogs can bound; SendLogs joins them and posts them with the player, time and round details.
 * The message canvas shows the progress and is hidden a while after the outcome is known.
 */
#include "core/LogSaver.h"

#include <string_view>

#include "account/PlayerManager.h"
#include "core/Services.h"
#include "engine/core/DateTime.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "platform/VRController.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"

namespace Tarsel {

namespace {

constexpr const char* kHideMessage = "_hideMessage";

void ShowMessage(LogSaver& saver, const char* text) {
    if (saver.msgText) {
        saver.msgText->SetText(text);
    }
}

}  // namespace

void LogSaver::OnEnable() {
    // The reference is tested before use, so a message that arrives after the component is gone is
    // ignored.
    engine::Ref<LogSaver> self(this);
    subscription_ = engine::Log::Subscribe(
        [self](const std::string& message, const std::string& stack, engine::LogType type) {
            if (self) {
                self->LogCallback(message, stack, type);
            }
        });
}

void LogSaver::OnDisable() {
    subscription_.Reset();
}

void LogSaver::Update() {
    if (sendOnButtonOne &&
        VRController::GetUp(VRButton::One, VRController::GetActiveController())) {
        SendLogs();
    }
}

void LogSaver::LogCallback(const std::string& condition, const std::string& stackTrace,
                           engine::LogType type) {
    // Drops the oldest entry to make room for the new one; a negative maxLogs keeps them all.
    if (maxLogs >= 0 && logs.size() > static_cast<std::size_t>(maxLogs)) {
        logs.pop_front();
    }
    // Both texts pass through HideSecrets before they are kept, because SendLogs uploads the
    // entries as they stand.
    logs.push_back(
        std::string(engine::LogTypeName(type)) + " : " +
        engine::DateTime::Now().ToString("yyyy-MM-ddTHH:mm:sszzz", engine::Culture::Invariant()) +
        " : " + Services::HideSecrets(condition) + "\n" + Services::HideSecrets(stackTrace) +
        "\n\n");
}

std::string LogSaver::GameInfoText() {
    GolfManager* gm = GolfManager::instance();
    const GameInfo* info = gm != nullptr ? gm->GetGameInfo() : nullptr;
    // A lone "_" stands for no known round; otherwise the two enum names come first, and variant 1
    // with four players ends the text in "_1_4".
    if (info == nullptr) {
        return "_";
    }
    return engine::EnumName(info->holeSet) + "_" + engine::EnumName(info->scoreType) + "_" +
           std::to_string(info->scoringVariant) + "_" + std::to_string(info->numPlayers);
}

void LogSaver::HideMessageLater() {
    Invoke(kHideMessage, 5.0f, [this] {
        if (msgCanvas) {
            msgCanvas->SetActive(false);
        }
    });
}

void LogSaver::SendLogs() {
    // Drops a hide still pending from an earlier send, which would otherwise close the canvas in
    // the middle of this one.
    CancelInvoke();
    if (msgCanvas) {
        msgCanvas->SetActive(true);
    }
    ShowMessage(*this, "Sending logs to server");

    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error("LogSaver: there is no Services component");
        ShowMessage(*this, "Error sending logs");
        HideMessageLater();
        return;
    }
    std::string log;
    // The queue is read but not emptied, so the next upload repeats the entries that are still in
    // it.
    for (const std::string& entry : logs) {
        log += entry;
    }
    PlayerManager* players = PlayerManager::instance();
    Services::Form form{
        {"userid", players != nullptr ? players->playerData.Userid : std::string()},
        {"time", engine::DateTime::Now().ToString("yyyyMMdd_THHmm", engine::Culture::Invariant())},
        {"gameInfo", GameInfoText()},
        {"log", std::move(log)},
    };
    // The log is not to be traced into the log by its own upload (the resends included).
    const bool inEditor = services->debugInEditor;
    const bool inDevice = services->debugInDevice;
    services->debugInEditor = false;
    services->debugInDevice = false;
    engine::Ref<LogSaver> self(this);
    services->RequestBool(
        std::move(form), "logSave",
        [self](const Response& response, const bool& sent) {
            if (!self) {
                return;
            }
            // An Ok reply is not enough: its value must also be true.
            ShowMessage(*self, response.status == Response::Status::Ok && sent
                                   ? "Logs sent OK"
                                   : "Error sending logs");
            self->HideMessageLater();
        },
        5);
    // Put back at once and not in the callback, since other requests share these switches.
    services->debugInEditor = inEditor;
    services->debugInDevice = inDevice;
}

}  // namespace Tarsel
