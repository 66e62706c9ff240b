/*
 * Routes system messages to whichever dialog is installed, either one that logs or the headset's
 * own error dialog. SetImpl takes ownership and destroys the previous dialog, so a pointer from
 * impl() must not be kept across it. Without an installed dialog, or without the headset SDK, the
 * call ends in an error log.
 */
#include "platform/GUIMessage.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/xr/PlatformSdk.h"

namespace Tarsel::Platform {

namespace {
engine::WorldLocal<std::unique_ptr<IGUIMessage>> installed;
}

void GUIMessage::SetImpl(std::unique_ptr<IGUIMessage> impl) {
    *installed = std::move(impl);
}

// Null until SetImpl has installed a dialog.
IGUIMessage* GUIMessage::impl() {
    return installed->get();
}

void GUIMessage::Show(const std::string& message, IGUIMessage::Code code) {
    if (IGUIMessage* dialog = impl()) {
        dialog->Show(message, code);
    } else {
        engine::Log::Error("GUIMessage: no platform dialog for " + message);
    }
}

void GUIMessageDummy::Show(const std::string& message, Code code) {
    engine::Log::Error("[GUIMessageDummy] : " + engine::EnumName(code) + " - " + message);
}

int GUIMessageOculus::TranslateCode(Code code) {
    switch (code) {
        case Code::DLCRequired:
            return static_cast<int>(engine::xr::MultiplayerErrorKey::DlcRequired);
        case Code::LocationUnavailable:
            return static_cast<int>(engine::xr::MultiplayerErrorKey::DestinationUnavailable);
        // General, and any code without a case of its own, maps to the general key.
        default:
            return static_cast<int>(engine::xr::MultiplayerErrorKey::General);
    }
}

void GUIMessageOculus::Show(const std::string&, Code code) {
    if (engine::xr::PlatformSdk* sdk = engine::xr::Sdk()) {
        sdk->LaunchMultiplayerErrorDialog(
            static_cast<engine::xr::MultiplayerErrorKey>(TranslateCode(code)));
    } else {
        engine::Log::Error("GUIMessage: the headset platform is not there");
    }
}

}  // namespace Tarsel::Platform
