#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "account/Currency.h"
#include "core/SingletonComponent.h"

namespace Tarsel {

// The store of game currencies.
class StoreManager : public SingletonComponent<StoreManager> {
public:
    // A row of the catalogue: a club, a club set or a pack of a currency (`level` names the
    // currency), with its price in each currency (-1: not sold for it).
    struct StoreItem {
        std::string sku;
        std::string type;
        std::string level;
        std::string level2;
        std::string model;
        std::int32_t quantity = 0;
        std::array<std::int32_t, 3> price{-1, -1, -1};

        StoreItem() = default;
        StoreItem(std::string sku_, std::string type_, std::string level_, std::string level2_,
                  std::string model_, std::int32_t quantity_, std::int32_t bucks,
                  std::int32_t ruvazo, std::int32_t zelkFees)
            : sku(std::move(sku_)),
              type(std::move(type_)),
              level(std::move(level_)),
              level2(std::move(level2_)),
              model(std::move(model_)),
              quantity(quantity_),
              price{bucks, ruvazo, zelkFees} {}
    };

    // Pays `quantity` ZelkFees coins (a negative quantity awards coins) and saves the record.
    static void PayCoins(std::int32_t quantity, bool playSound);
};

}  // namespace Tarsel
