#pragma once

#include <vector>

#include "lessons/SMAction.h"

namespace Tarsel {

// The rows of one lesson state, in text order.
struct SMState {
    std::vector<SMAction> m_inputActionsList;
};

}  // namespace Tarsel
