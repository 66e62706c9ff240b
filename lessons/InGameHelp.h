#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// The lesson's in-game help: a marker the scene carries, with no behaviour.
class InGameHelp : public engine::Component {};

}  // namespace Tarsel
