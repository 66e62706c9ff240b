#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// The names column of the course-play score card, one row per seat.
class ScoreNamesGC : public engine::Component {
public:
    std::vector<engine::Ref<engine::RichText>> names;
    engine::Ref<engine::Image> background;
    float startPosY = 0.0f;
    float rowSeparation = 0.0f;
    float startFill = 0.0f;
    float rowFill = 0.0f;
    bool resizeHeight = true;

    void Initialize();
};

}  // namespace Tarsel
