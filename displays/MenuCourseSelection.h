#pragma once

#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"

namespace engine {
class Button;
}

namespace Tarsel {

class MenuInstructions;

// The course selection: one button per course, the chosen one kept highlighted and remembered
// in "DefaultCourse".
class MenuCourseSelection : public MenuBase {
public:
    static constexpr const char* kDefaultCourseKey = "DefaultCourse";

    std::map<std::string, engine::Ref<engine::Button>> selectors;
    std::string defaultCourse = "quenby";
    engine::Ref<MenuBase> courseMenu;
    engine::Ref<MenuInstructions> menuInstructions;

    const std::string& selectedCourse() const { return selectedCourse_; }

    void OnEnable() override;
    void LateUpdate() override;
    // A course the course table does not hold is refused with a log line.
    void Select(const std::string& course);
    void GoCourse();
    // A course with a downloadable pack opens once its first hole is downloaded (high
    // definition first where the device uses it, then the standard scene); when no download
    // succeeds the default course is selected instead.
    void Continue();

private:
    void SelectButton();
    void OpenCourseMenu();
    std::string selectedCourse_;
};

}  // namespace Tarsel
