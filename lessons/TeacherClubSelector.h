/*
 * Shows one of four club models and hides the others, each public method passing its own member to
 * Select.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace Tarsel {

// The club models the teacher can hold; one is shown at a time.
class TeacherClubSelector : public engine::Component {
public:
    engine::Ref<engine::SceneObject> drive;
    engine::Ref<engine::SceneObject> chip;
    engine::Ref<engine::SceneObject> put;
    engine::Ref<engine::SceneObject> grip;

    void SelectDrive() { Select(drive); }
    void SelectChip() { Select(chip); }
    void SelectPut() { Select(put); }
    void SelectGrip() { Select(grip); }

private:
    // Clubs are told apart by the address of the member, so the argument must be one of the four
    // fields; a copy would match none and hide them all.
    void Select(const engine::Ref<engine::SceneObject>& shown) {
        for (const auto* club : {&drive, &chip, &put, &grip}) {
            if (engine::SceneObject* object = club->get()) {
                object->SetActive(club == &shown);
            }
        }
    }
};

}  // namespace Tarsel
