/*
 * Equipped clubs are kept as positions in `items`, so a new club goes at the end, where it leaves
 * the existing positions unchanged.
 */
#include "account/PlayerInventory.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

void PlayerInventory::AddItemNoDub(const Item& item) {
    if (!IsOwned(item)) {
        items.push_back(item);
    }
}

bool PlayerInventory::IsOwned(const Item& item) const {
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool PlayerInventory::IsEquipped(const Item& item) const {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) {
        return false;
    }
    // Only the first equal item counts: with equal items at positions 1 and 3, an equipped entry 3
    // alone gives false.
    const auto index = static_cast<std::int32_t>(found - items.begin());
    return std::find(equipped.begin(), equipped.end(), index) != equipped.end();
}

bool PlayerInventory::IsEquippedSet(const std::string& set) {
    return set == engine::World::Current().prefs().GetString("PreferredClubSet", "");
}

// The pointer leads into `items`, so adding an item may invalidate it.
const Item* PlayerInventory::EquippedItem(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        return nullptr;
    }
    return &items[static_cast<std::size_t>(index)];
}

}  // namespace Tarsel
