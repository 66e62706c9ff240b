#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// A plain text label. Its text is shown as written: tags such as "<br>" are not interpreted.
class Text : public Component {
public:
    Text() = default;
    explicit Text(std::string text);

    const std::string& text() const { return text_; }
    void SetText(std::string text);

private:
    std::string text_;
};

}  // namespace engine
