#pragma once

#include <string>

namespace Tarsel {

class GolfManager;

// What every mode's logic does with the club in hand and the inventory panel when a game or
// an event starts.
namespace RoundInventory {

// The panel shows the round's selectors, the best owned club comes to hand (of every course
// type for an empty `type`, else of the family of the target-shot type it names) and the
// panel is refreshed.
void StartPanel(GolfManager& gm, const std::string& type);
// Whether a club has been chosen for the coming shot.
void SetClubSelected(GolfManager& gm, bool selected);

}  // namespace RoundInventory

}  // namespace Tarsel
