#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Services.h"
#include "engine/net/Record.h"

namespace Tarsel {

// A row of the catalogue service.
struct StoreItem {
    std::string id;
    std::string name;
    std::string description;
    std::string type;
    std::string level;
    std::string level2;
    std::string model;
    std::int32_t price = 0;
    std::int32_t discount = 0;
    std::string clubJson;
    std::string currencyType;
    std::int32_t currencyQuantity = 0;
};
ENGINE_RECORD(StoreItem, id, name, description, type, level, level2, model, price, discount,
              clubJson, currencyType, currencyQuantity);

struct StoreItemList {
    std::vector<StoreItem> rows;
};
ENGINE_RECORD(StoreItemList, rows);

// The catalogue service.
class StoreDB {
public:
    // "storeGetItems" for the rows of `type` ("All" for every row).
    static void GetStoreItems(const std::string& type,
                              Services::Callback<StoreItemList> onFinished);
};

}  // namespace Tarsel
