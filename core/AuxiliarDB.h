#pragma once

#include <string>

#include "core/Services.h"

namespace Tarsel {

// Error reports to the auxiliary services, and the common connection-failure text.
class AuxiliarDB {
public:
    static constexpr const char* kConnectionFailure =
        "Could not connect.<br>Please verify your WiFi connection and try again";

    // What screens show when a service cannot be reached, in the language of the run.
    static std::string MaintenanceMsg();

    // Reports a failure: `action` is class and method joined by a point, `errCode` the same
    // joined by an underscore (with a digit when one method reports several failures). Sent to
    // "logError" on the auxiliary root with 5 retries; its own failure is not reported.
    static void LogError(const std::string& action, const std::string& errCode,
                         const std::string& message, const std::string& details,
                         Services::Callback<std::string> onFinish = {});
};

}  // namespace Tarsel
