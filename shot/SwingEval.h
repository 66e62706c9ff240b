/*
 * Names the ratings that Swing::Evaluate chooses between, Normal being the fallback.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

ENGINE_ENUM(SwingEval, "Tarsel.SwingEval", Normal, Good, Great)

}  // namespace Tarsel
