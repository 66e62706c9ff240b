/*
 * Switches the column heads of a ranking table between three states: marked for a tournament's
 * events, reset to neutral and clickable, or neutral and locked for an empty ranking. Look sets
 * the picture and tint, while clickability is set separately.
 */
#include "displays/ClassificationMenuBase.h"

#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"

namespace Tarsel {

namespace {

void Look(const engine::Ref<engine::Button>& head, const std::shared_ptr<engine::Texture>& sprite,
          const engine::Color& color) {
    if (!head) {
        return;
    }
    if (auto* image = head->gameObject().GetComponent<engine::Image>()) {
        image->SetSprite(sprite);
        image->SetColor(color);
    }
}

const engine::Color kNeutral(1.0f, 1.0f, 1.0f, 0.365f);

}  // namespace

void ClassificationMenuBase::UpdateColumns(const std::vector<bool>& clubs, bool zelkActive) {
    if (zelkActive) {
        return;
    }
    for (std::size_t i = 0; i < hoverColumns.size(); ++i) {
        if (hoverColumns[i]) {
            // Heads past the end of `clubs` are locked too: four heads with {true, false} leave
            // just the first clickable. Played events get the same dark look as the others.
            hoverColumns[i]->SetInteractable(i < clubs.size() && clubs[i]);
        }
        Look(hoverColumns[i], disabledColumn, engine::Color(0.0f, 0.0f, 0.0f, 0.9f));
    }
    if (!specialColumns.empty() && specialColumns[0]) {
        Look(specialColumns[0], disabledColumn, engine::Color(1.0f, 1.0f, 1.0f, 0.9f));
        specialColumns[0]->SetInteractable(false);
    }
}

void ClassificationMenuBase::ResetColumns() {
    for (auto* heads : {&hoverColumns, &specialColumns}) {
        for (auto& head : *heads) {
            if (head) {
                head->SetInteractable(true);
            }
            Look(head, nullGraphic, kNeutral);
        }
    }
}

// Gives the same neutral look as ResetColumns but locks the heads, so a later ResetColumns is
// needed to unlock them.
void ClassificationMenuBase::ClassificationEmpty() {
    for (auto* heads : {&hoverColumns, &specialColumns}) {
        for (auto& head : *heads) {
            Look(head, nullGraphic, kNeutral);
            if (head) {
                head->SetInteractable(false);
            }
        }
    }
}

}  // namespace Tarsel
