#pragma once

#include <cstdint>
#include <string>

#include "engine/net/Record.h"

namespace Tarsel {

// A player's membership of the golf federation, as the member-app services know it.
struct MemberData {
    std::int32_t position = 0;
    std::string registerDate;
    std::string memberId;
};
ENGINE_RECORD(MemberData, position, registerDate, memberId);

}  // namespace Tarsel
