#include "competition/GolfAchievements.h"

namespace Tarsel {

void GolfAchievements::ProcessEvent(int trigger, const std::string&) {
    processed.push_back(trigger);
}

}  // namespace Tarsel
