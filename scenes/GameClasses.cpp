/*
 * Runs the platform and achievement registrations once per process.
 */
#include "scenes/GameClasses.h"

#include <mutex>

#include "competition/AchievementClasses.h"
#include "platform/PlatformClasses.h"

namespace Tarsel::Scenes {

void RegisterGameClasses() {
    static std::once_flag registered;
    // Concurrent callers wait until the first finishes; if it throws, a later call tries again.
    std::call_once(registered, [] {
        Platform::RegisterPlatformClasses();
        RegisterAchievementClasses();
    });
}

}  // namespace Tarsel::Scenes
