#pragma once

#include <memory>
#include <string>

#include "platform/IGUIMessage.h"

namespace Tarsel::Platform {

// The facade of the system message dialog over the implementation installed at start-up.
class GUIMessage {
public:
    static void SetImpl(std::unique_ptr<IGUIMessage> impl);
    static IGUIMessage* impl();
    // Before the platform services start nothing is shown (logged instead).
    static void Show(const std::string& message, IGUIMessage::Code code);
};

// The development dialog: a log line at error level.
class GUIMessageDummy : public IGUIMessage {
public:
    void Show(const std::string& message, Code code) override;
};

// The headset's multiplayer error dialog; it shows the platform's own text for the key, so the
// game's text is not passed on.
class GUIMessageOculus : public IGUIMessage {
public:
    void Show(const std::string& message, Code code) override;
    // The platform's error key: DLCRequired 2, LocationUnavailable 1, anything else 3.
    static int TranslateCode(Code code);
};

}  // namespace Tarsel::Platform
