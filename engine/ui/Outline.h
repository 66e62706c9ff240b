#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// An outline drawn around its object's graphic: its colour and offset.
class Outline : public Component {
public:
    Color effectColor = Color(0.0f, 0.0f, 0.0f, 0.5f);
    Vector2 effectDistance = Vector2(1.0f, -1.0f);
    bool useGraphicAlpha = true;
};

}  // namespace engine
