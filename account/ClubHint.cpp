#include "account/ClubHint.h"

#include <string>

#include "engine/core/Prefs.h"
#include "engine/core/World.h"

namespace Tarsel {

void ClubHint::OnEnable() {
    const std::string inventory = engine::World::Current().prefs().GetString("Inventory", "");
    // The course types' names hold the words too ("ClassicIron").
    for (auto [hint, word] :
         {std::pair{&wood, "Wood"}, std::pair{&iron, "Iron"}, std::pair{&pitch, "Pitch"}}) {
        if (*hint) {
            (*hint)->SetActive(inventory.find(word) != std::string::npos);
        }
    }
}

}  // namespace Tarsel
