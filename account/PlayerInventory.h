#pragma once

#include <cstdint>
#include <vector>

#include "account/Item.h"
#include "engine/net/Record.h"

namespace Tarsel {

// The clubs the player owns and the indexes of the equipped ones, in the order of equipping.
// Equipping keeps at most one equipped index per club type; an index outside `items` is
// ignored by every query.
struct PlayerInventory {
    std::vector<Item> items;
    std::vector<std::int32_t> equipped;
    std::int32_t cv19promo = 0;

    // Appends `item` unless an equal one is owned already.
    void AddItemNoDub(const Item& item);
    bool IsOwned(const Item& item) const;
    // The first item equal to `item` is equipped.
    bool IsEquipped(const Item& item) const;
    // `set` is the stored preferred club set (no stored set: no set is the equipped one).
    static bool IsEquippedSet(const std::string& set);
    // The item an equipped entry names; none for an index outside `items`.
    const Item* EquippedItem(std::int32_t index) const;
};
ENGINE_RECORD(PlayerInventory, items, equipped, cv19promo);

}  // namespace Tarsel
