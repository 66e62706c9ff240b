#pragma once

namespace Tarsel {

// Registers the achievement conditions, which the achievement list names by class.
void RegisterAchievementClasses();

}  // namespace Tarsel
