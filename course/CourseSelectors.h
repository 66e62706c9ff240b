#pragma once

#include <string>

#include "core/SerializableDictionaryBase.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Tarsel {

// The course selection menu's table from a course id to the button that stands for it.
class CourseSelectors
    : public Collections::SerializableDictionaryBase<std::string, engine::Ref<engine::Button>> {
public:
    CourseSelectors() = default;
};

}  // namespace Tarsel
