/*
 * Lays out one page of hole buttons in a row, showing as many as the course has holes for and
 * pushing a short row to the right.
 */
#include "displays/HoleSelectorPanel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "round/GolfManager.h"
#include "round/IScoreLogicHoles.h"
#include "round/ScoreLogicBase.h"

namespace Tarsel {

namespace {

void SetLocalX(engine::Transform& transform, float x) {
    engine::Vector3 position = transform.localPosition();
    position.x = x;
    transform.SetLocalPosition(position);
}

}  // namespace

void HoleSelectorPanel::Initialize() {
    // All buttons are hidden first, so those an earlier layout showed do not remain when fewer are
    // needed.
    for (const auto& button : buttons) {
        if (button) {
            button->gameObject().SetActive(false);
        }
    }
    GolfManager* gm = GolfManager::instance();
    auto* holes = gm != nullptr ? dynamic_cast<IScoreLogicHoles*>(gm->GetScoreLogic()) : nullptr;
    if (holes == nullptr) {
        return;
    }
    const int total = holes->GetNumHoles();
    // firstHole counts from 0, so 9 starts the second page, which stays empty on a course of nine
    // holes or fewer.
    const bool secondPage = firstHole > 8;
    if (secondPage && total <= 9) {
        return;
    }
    const int count = std::max(std::min(total - firstHole, maxHoles), 0);
    // With 12 holes, firstHole 9 and maxHoles 9, count is 3 and shift is 6 separations: buttons
    // stand at 6, 7 and 8, the previous button at 5.
    const float shift = holeSeparation * static_cast<float>(maxHoles - count);
    if (secondPage && prevButton) {
        SetLocalX(*prevButton, shift - holeSeparation);
    }
    // A page with fewer buttons than holes shows the buttons it has.
    const int shown = std::min(count, static_cast<int>(buttons.size()));
    for (int i = 0; i < shown; ++i) {
        if (const auto& button = buttons[static_cast<std::size_t>(i)]) {
            SetLocalX(*button, shift + holeSeparation * static_cast<float>(i));
            button->gameObject().SetActive(true);
        }
    }
}

}  // namespace Tarsel
