#pragma once

#include "engine/core/EnumNames.h"

namespace Tarsel {

// The store currencies; a currency's name is also its balance field in the player record and
// its preference key.
ENGINE_ENUM(Currency, "Tarsel.StoreManager.Currency", Bucks, Ruvazo, ZelkFees)

}  // namespace Tarsel
