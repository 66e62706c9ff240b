#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// The store's debug text: every line the store reports, appended.
class DebugCanvasStore : public engine::Component {
public:
    engine::Ref<engine::Text> storeDebugText;

    void SetText(const std::string& message) {
        if (storeDebugText) {
            storeDebugText->SetText(storeDebugText->text() + message + "\n");
        }
    }
};

}  // namespace Tarsel
