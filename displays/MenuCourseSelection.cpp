/*
 * Keeps one course chosen, mirrors it in a stored preference and as the event system's selected
 * button, and leads on to the next menu. OnEnable restores the choice, Select changes it, and
 * LateUpdate re-applies the highlight. Continue may first wait for a download; its callbacks run
 * later, so they check that the menu still exists before touching it.
 */
#include "displays/MenuCourseSelection.h"

#include "core/StringUtils.h"
#include "course/CourseUtils.h"
#include "displays/MenuInstructions.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "platform/DLCManager.h"
#include "platform/MenuManager.h"
#include "platform/VRApi.h"
#include "round/GolfLoader.h"

namespace Tarsel {

void MenuCourseSelection::OnEnable() {
    MenuBase::OnEnable();
    selectedCourse_ = world().prefs().GetString(kDefaultCourseKey, defaultCourse);
    // A stored name is a local text: only a course of the table is taken.
    if (!CourseUtils::GetCourseParams(selectedCourse_)) {
        // The fallback is held in memory only: the preference keeps the unknown name until Select
        // stores a course.
        selectedCourse_ = defaultCourse;
    }
    SelectButton();
}

// Runs each frame, so a selection that has moved to another control returns to the chosen course's
// button.
void MenuCourseSelection::LateUpdate() {
    SelectButton();
}

void MenuCourseSelection::SelectButton() {
    const auto found = selectors.find(selectedCourse_);
    if (found == selectors.end() || !found->second) {
        return;
    }
    engine::EventSystem* events = engine::EventSystem::current();
    // Set only when it differs, because this check is repeated every frame.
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
    // This id goes through the instructions page, which opens either itself or its tournament
    // list; other courses open courseMenu directly.
    if (selectedCourse_ == "dubai") {
        if (menuInstructions) {
            menuInstructions->DubaiOpenInstructionsOrMenu();
        }
        return;
    }
    OpenCourseMenu();
}

void MenuCourseSelection::Continue() {
    Platform::DLCManager* packs = Platform::DLCManager::instance();
    if (packs == nullptr || !packs->AssetIsDownloadable(selectedCourse_)) {
        OpenCourseMenu();
        return;
    }
    // The pack is the course's first hole scene, in its high-definition form where the device
    // uses those.
    const std::string scene = StringUtils::CapitalizeFirstLetter(selectedCourse_) + "Classic1";
    const bool hd = VRApi::UsesHDAssets();
    engine::Ref<MenuCourseSelection> self(this);
    packs->DownloadAsync(GolfLoader::GetPathForSceneName(scene, true), [self, scene, hd](bool ok) {
        if (!self) {
            return;
        }
        if (ok) {
            self->OpenCourseMenu();
            return;
        }
        Platform::DLCManager* again = Platform::DLCManager::instance();
        // The standard scene is tried only where high-definition assets are in use; otherwise the
        // first failure already ends in the default course.
        if (!hd || again == nullptr) {
            // Select also stores the default in the preference, and no menu opens on this path.
            self->Select(self->defaultCourse);
            return;
        }
        again->DownloadAsync(GolfLoader::GetPathForSceneName(scene, false), [self](bool sd) {
            if (!self) {
                return;
            }
            if (sd) {
                self->OpenCourseMenu();
            } else {
                self->Select(self->defaultCourse);
            }
        });
    });
}

}  // namespace Tarsel
