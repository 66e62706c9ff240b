#include "displays/MenuCourseSelection.h"

#include "course/CourseUtils.h"
#include "displays/MenuInstructions.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "platform/MenuManager.h"

namespace Tarsel {

void MenuCourseSelection::OnEnable() {
    MenuBase::OnEnable();
    selectedCourse_ = world().prefs().GetString(kDefaultCourseKey, defaultCourse);
    // A stored name is a local text: only a course of the table is taken.
    if (!CourseUtils::GetCourseParams(selectedCourse_)) {
        selectedCourse_ = defaultCourse;
    }
    SelectButton();
}

void MenuCourseSelection::LateUpdate() {
    SelectButton();
}

void MenuCourseSelection::SelectButton() {
    const auto found = selectors.find(selectedCourse_);
    if (found == selectors.end() || !found->second) {
        return;
    }
    engine::EventSystem* events = engine::EventSystem::current();
    if (events != nullptr && events->currentSelectedGameObject() != &found->second->gameObject()) {
        events->SetSelectedGameObject(&found->second->gameObject());
    }
}

void MenuCourseSelection::Select(const std::string& course) {
    if (!CourseUtils::GetCourseParams(course)) {
        engine::Log::Warning("No course \"" + course + "\" to select");
        return;
    }
    selectedCourse_ = course;
    world().prefs().SetString(kDefaultCourseKey, course);
    SelectButton();
}

void MenuCourseSelection::OpenCourseMenu() {
    MenuManager* menus = MenuManager::main();
    if (menus != nullptr && courseMenu) {
        menus->Open(*courseMenu);
    }
}

void MenuCourseSelection::GoCourse() {
    if (selectedCourse_ == "dubai") {
        if (menuInstructions) {
            menuInstructions->DubaiOpenInstructionsOrMenu();
        }
        return;
    }
    OpenCourseMenu();
}

void MenuCourseSelection::Continue() {
    OpenCourseMenu();
}

}  // namespace Tarsel
