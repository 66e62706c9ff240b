#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The languages of the game's texts. `none` means: choose automatically. The names also name
// the translation files ("<name>.txt").
ENGINE_ENUM(Languages, "Tarsel.Languages", en = 0, es = 1, kr = 2, jp = 3, none = 4)

}  // namespace Tarsel
