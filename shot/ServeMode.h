/*
 * The four states a serve zone can be in, dispatched by ServeZone::SetMode.
 */
#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

ENGINE_ENUM(ServeMode, "Tarsel.ServeMode", SetTheBall, DropTheBall, SelectAClub, OpponentTurn)

}  // namespace Tarsel
