#pragma once

#include <cstdint>

#include "core/SingletonComponent.h"
#include "engine/core/EnumNames.h"

namespace Tarsel {

// The store currencies; a currency's name is also its balance field and preference key.
ENGINE_ENUM(Currency, "Tarsel.StoreManager.Currency", Bucks, Ruvazo, ZelkFees)

// The store of game currencies.
class StoreManager : public SingletonComponent<StoreManager> {
public:
    // Pays `quantity` ZelkFees coins (a negative quantity awards coins) and saves the record.
    static void PayCoins(std::int32_t quantity, bool playSound);
};

}  // namespace Tarsel
