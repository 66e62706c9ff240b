/*
 * Sizes and places one score column for n player rows, with fill and height both linear in n.
 */
#include "displays/ScoreHeights.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

namespace Tarsel {

void ScoreHeights::Apply(engine::Transform& column, engine::Image* background, float startPosY,
                         float rowSeparation, float startFill, float rowFill, int n) {
    if (background != nullptr) {
        background->SetFillAmount(startFill + rowFill * static_cast<float>(n));
    }
    // Only y is replaced, so the column keeps its x and z.
    engine::Vector3 position = column.localPosition();
    position.y = startPosY + rowSeparation * static_cast<float>(n);
    column.SetLocalPosition(position);
}

}  // namespace Tarsel
