#pragma once

#include <string>
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "platform/Checkbox.h"
#include "platform/OptionSelector.h"

#include "displays/ConfigMenuBase.h"
#include "engine/core/Ref.h"

namespace Tarsel {

// The quick course-play menu: a course, then the course service's hole records.
class ConfigMenuGC : public ConfigMenuBase {
public:
    static constexpr const char* kDefaultCourse = "quenby";

    engine::Ref<engine::RichText> txtPlayers;
    engine::Ref<OptionSelector> osCourse;
    engine::Ref<engine::Button> btnPlay;
    std::string courseName = kDefaultCourse;

    void Open() override;
    void OnCourseUpdated(OptionSelector& os);
    void Play();
};

}  // namespace Tarsel
