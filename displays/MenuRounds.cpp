/*
 * Matches the round buttons to the course stored in "DefaultCourse". The preference is read again
 * at each Open, so a course chosen in between is taken into account.
 */
#include "displays/MenuRounds.h"

#include "course/CourseUtils.h"
#include "displays/ConfigText.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"

namespace Tarsel {

void MenuRounds::Open() {
    MenuBase::Open();
    const std::string course = world().prefs().GetString("DefaultCourse", "quenby");
    const bool full = CourseUtils::IsFullCourse(course);
    const bool front = CourseUtils::SupportsFront9(course);
    const bool back = CourseUtils::SupportsBack9(course);
    // The pairs hold the addresses of the references, so the members themselves are tested and
    // changed. A disallowed round stays visible but cannot be pressed.
    for (auto [button, allowed] :
         {std::pair{&buttonFullRound, full}, std::pair{&buttonFront9, front},
          std::pair{&buttonBack9, back}}) {
        if (*button) {
            (*button)->SetInteractable(allowed);
        }
    }
    // The special button shows only when all three regular rounds are ruled out; one allowed nine
    // is enough to hide it.
    const bool special = !full && !front && !back;
    if (buttonSpecial) {
        buttonSpecial->gameObject().SetActive(special);
    }
    if (special) {
        const auto params = CourseUtils::GetCourseParams(course);
        ConfigText::ShowTranslated(textSpecial.get(), "Special {0} holes",
                                   params ? params->numHoles : 0);
    }
}

}  // namespace Tarsel
