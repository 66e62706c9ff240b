#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// A small panel of one line of text.
class MessagePanel : public engine::Component {
public:
    engine::Ref<engine::RichText> txtMessage;

    void Show(const std::string& text);
    void Hide();
};

}  // namespace Tarsel
