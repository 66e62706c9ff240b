#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "platform/MenuBase.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// A ranking screen with a head per club event (Wood, Iron, Pitch, Putt) and special heads (the
// first is the target-shot bonus); each concrete screen opens the ranking of a tournament.
class ClassificationMenuBase : public MenuBase {
public:
    std::shared_ptr<engine::Texture> disabledColumn;
    std::shared_ptr<engine::Texture> nullGraphic;
    std::vector<engine::Ref<engine::Button>> hoverColumns;
    std::vector<engine::Ref<engine::Button>> specialColumns;
    engine::Ref<engine::SceneObject> buttonFairPlay;

    virtual void ShowTable(int tournamentId) = 0;
    // Greys the heads of a tournament's events; the events played (`clubs`) stay clickable. A
    // target-shot tournament keeps every head as it is.
    void UpdateColumns(const std::vector<bool>& clubs, bool zelkActive);
    void ResetColumns();
    void ClassificationEmpty();
};

}  // namespace Tarsel
