#pragma once

#include <string>
#include <vector>

#include "core/SingletonComponent.h"

namespace Tarsel {

// The achievements engine's entry: round triggers go to it with the game's mode.
class GolfAchievements : public SingletonComponent<GolfAchievements> {
public:
    // `trigger` is an EventManager::Events value.
    void ProcessEvent(int trigger, const std::string& data);

    std::vector<int> processed;
};

}  // namespace Tarsel
