#pragma once

#include "platform/SpriteSlideShower.h"

namespace Tarsel {

// The target-shot challenge's instruction slides.
class MenuInstructionsZELK : public SpriteSlideShower {};

}  // namespace Tarsel
