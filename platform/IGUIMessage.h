#pragma once

#include <string>

#include "engine/core/EnumNames.h"

namespace Tarsel::Platform {

// The platform's own system message dialog.
class IGUIMessage {
public:
    ENGINE_NESTED_ENUM(Code, "Tarsel.Platform.IGUIMessage.Code", General, LocationUnavailable,
                       DLCRequired)

    virtual ~IGUIMessage() = default;
    virtual void Show(const std::string& message, Code code) = 0;
};

}  // namespace Tarsel::Platform
