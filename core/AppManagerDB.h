#pragma once

#include <string>

#include "core/Services.h"
#include "core/Version.h"

namespace Tarsel {

// The newest app version and the maintenance flag, from the main services.
class AppManagerDB {
public:
    // "appGetVersionByPlatform" with "platform" = the platform type's name ("Oculus").
    static void CheckVersionByPlatform(const std::string& platformType,
                                       Services::Callback<Version> onFinished);
    // "appMaintenance"; true means the services are under maintenance.
    static void CheckMaintenance(Services::Callback<bool> onFinished);
    // "appGetVersion" with "id" = 3; the game uses CheckVersionByPlatform.
    static void CheckVersion(Services::Callback<Version> onFinished);
};

}  // namespace Tarsel
