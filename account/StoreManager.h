#pragma once

#include <cstdint>

#include "account/Currency.h"
#include "core/SingletonComponent.h"

namespace Tarsel {

// The store of game currencies.
class StoreManager : public SingletonComponent<StoreManager> {
public:
    // Pays `quantity` ZelkFees coins (a negative quantity awards coins) and saves the record.
    static void PayCoins(std::int32_t quantity, bool playSound);
};

}  // namespace Tarsel
