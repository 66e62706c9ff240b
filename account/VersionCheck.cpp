/*
 * Lets the player through to the welcome screen only after two questions to the services have been
 * answered well. Check starts the sequence once; the version reply leads to OnVersion, which
 * compares version numbers, and a pass there sends the maintenance question whose reply reaches
 * OnMaintenance. Every other outcome stops the chain with a message in the same menu. A trade-show
 * headset leaves this path before the first request.
 */
#include "account/VersionCheck.h"

#include <charconv>
#include <vector>

#include "account/MenuWelcome.h"
#include "core/AppManagerDB.h"
#include "core/AuxiliarDB.h"
#include "engine/core/Application.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"
#include "platform/MenuMessage.h"
#include "platform/PlatformAPI.h"
#include "social/EventShowManager.h"

namespace Tarsel {

namespace {

// Empty pieces are kept: "1..2" gives "1", "" and "2", and an empty text gives one empty piece.
// For the last piece `at` is npos, so the length passed to substr exceeds what is left and the
// rest of the text is taken.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// Version parts are compared as plain numbers; one beyond this bound cannot be a build number.
constexpr int kMaxPart = 9999;

}  // namespace

std::optional<int> VersionCheck::GetVersionPart(const std::string& version, int part) {
    const std::vector<std::string> parts = Split(version, '.');
    if (part < 0 || part >= static_cast<int>(parts.size())) {
        return 0;
    }
    const std::string& text = parts[static_cast<std::size_t>(part)];
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that does not fit, so the end pointer must be
    // compared too: "12b" reads as 12 but is refused. It also accepts a minus sign, hence the test
    // for negative values.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > kMaxPart) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> VersionCheck::CompareVersions(const std::string& a, const std::string& b) {
    const auto majorA = GetVersionPart(a, 0);
    const auto majorB = GetVersionPart(b, 0);
    const auto minorA = GetVersionPart(a, 1);
    const auto minorB = GetVersionPart(b, 1);
    if (!majorA || !majorB || !minorA || !minorB) {
        return std::nullopt;
    }
    // Minors differ by at most 9999, so the major difference decides first: "2.0" against "1.57"
    // gives 100000 - 57 = 99943. "1.12.3" against "1.9" gives 3, the third part being ignored. The
    // largest result, 999909999, fits an int.
    return (*majorA - *majorB) * 100000 + (*minorA - *minorB);
}

void VersionCheck::Check() {
    if (_wasStarted) {
        return;
    }
    _wasStarted = true;
    // A trade-show headset has no version to check: it goes straight to its device link.
    if (EventShowManager* kiosk = EventShowManager::instance(); kiosk && kiosk->IsEventShow()) {
        if (checkEventMenu) {
            if (MenuManager* menus = MenuManager::main()) {
                menus->Open(*checkEventMenu);
            }
        }
        kiosk->Configure();
        return;
    }
    CheckVersion();
}

void VersionCheck::CheckVersion() {
    if (blocker) {
        blocker->SetActive(true);
    }
    MenuManager* menus = MenuManager::main();
    if (checkVersionMenu && menus != nullptr) {
        menus->Open(*checkVersionMenu);
    }
    Platform::PlatformAPI* platform = Platform::PlatformAPI::instance();
    const std::string platformName = engine::EnumName(
        platform != nullptr ? platform->platformType : Platform::PlatformType::Dummy);
    // The reply may come after this component is gone, so the callback holds a Ref and tests it
    // before use.
    engine::Ref<VersionCheck> self(this);
    AppManagerDB::CheckVersionByPlatform(
        platformName, [self](const Response& response, const Version& version) {
            if (!self) {
                return;
            }
            if (!response.IsOk()) {
                AuxiliarDB::LogError("AppManagerDB.CheckVersion", "AppManagerDB_CheckVersion",
                                     response.message, response.details);
            }
            self->OnVersion(response.IsOk(), version.version, version.message);
        });
}

void VersionCheck::ShowConnectionFailure() {
    if (checkVersionMenu) {
        // The text is set before the menu is reopened, so it comes up with the failure message
        // already in place.
        checkVersionMenu->SetMessage(AuxiliarDB::kConnectionFailure);
    }
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back();
        if (checkVersionMenu) {
            menus->Open(*checkVersionMenu);
        }
    }
}

void VersionCheck::OnVersion(bool ok, const std::string& newest, const std::string& message) {
    if (!ok) {
        ShowConnectionFailure();
        return;
    }
    const std::optional<int> newer = CompareVersions(newest, engine::Application::version());
    if (!newer) {
        // A version text the gate cannot read ends like a failed check, never as a pass.
        ShowConnectionFailure();
        return;
    }
    // Only a higher published version stops the player; an equal or older one passes. Returning
    // here leaves the menu open and never asks about maintenance.
    if (*newer > 0) {
        if (checkVersionMenu) {
            checkVersionMenu->SetMessage(message);
        }
        return;
    }
    engine::Ref<VersionCheck> self(this);
    AppManagerDB::CheckMaintenance([self](const Response& response, bool underMaintenance) {
        if (self) {
            self->OnMaintenance(response.IsOk(), underMaintenance);
        }
    });
}

void VersionCheck::OnMaintenance(bool ok, bool underMaintenance) {
    if (!ok || underMaintenance) {
        ShowConnectionFailure();
        return;
    }
    // The version menu opened by CheckVersion is taken back before the welcome screen starts.
    if (MenuManager* menus = MenuManager::main()) {
        menus->Back();
    }
    if (welcome) {
        welcome->Initialize();
    }
}

}  // namespace Tarsel
