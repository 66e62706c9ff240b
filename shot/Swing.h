#pragma once

#include "engine/core/Component.h"
#include "shot/SwingEval.h"

namespace Tarsel {

// The swing capture; the round reads the evaluation of the last swing.
class Swing : public engine::Component {
public:
    SwingEval swingEval = SwingEval::Normal;
};

}  // namespace Tarsel
