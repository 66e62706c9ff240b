#pragma once

#include "engine/core/Component.h"

namespace Tarsel {

// Placed for the analytics service's panel; it has no behaviour of its own.
class AnalyticsUI : public engine::Component {};

}  // namespace Tarsel
