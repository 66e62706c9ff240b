#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
}

namespace Tarsel {

// One lesson button of the lesson page: shows a lesson's name and starts it when clicked.
class LearningClassButton : public engine::Component {
public:
    engine::Ref<engine::RichText> _label;

    void SetClassID(const std::string& s);
    const std::string& ClassID() const { return _classID; }
    // The button's click.
    void LoadClass();

private:
    std::string _classID;
};

}  // namespace Tarsel
