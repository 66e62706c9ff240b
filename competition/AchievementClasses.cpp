/*
 * Fills the engine's class registry with the achievement handlers, so that code holding only a
 * class name as text can get a handler through the IAchievementHandler interface.
 * RegisterAchievementClasses has to run before the first such lookup.
 */
#include "competition/AchievementClasses.h"

#include "competition/AchievementCourseHandlers.h"
#include "competition/AchievementHoleInOne.h"
#include "competition/AchievementParamHandlers.h"
#include "engine/core/ClassRegistry.h"

namespace Tarsel {

namespace {

// Fixes the interface in one place, so each registration below gives only its class and name.
template <class Handler>
void RegisterHandler(const char* name) {
    engine::ClassRegistry::Register<Handler, IAchievementHandler>(name);
}

}  // namespace

void RegisterAchievementClasses() {
    // The names are keys spelled out by hand: renaming a C++ class doesn't change its key, and a
    // new handler can't be found by name until it gets a line here.
    RegisterHandler<AchievementGameParams>("Vantor.AchievementGameParams");
    RegisterHandler<AchievementGameWin>("Vantor.AchievementGameWin");
    RegisterHandler<AchievementShotResult>("Vantor.AchievementShotResult");
    RegisterHandler<AchievementTournamentParams>("Vantor.AchievementTournamentParams");
    RegisterHandler<AchievementHoleGrossMinusPar>("Vantor.AchievementHoleGrossMinusPar");
    RegisterHandler<AchievementLowerHandicap>("Vantor.AchievementLowerHandicap");
    RegisterHandler<AchievementHoleInOne>("Vantor.AchievementHoleInOne");
    RegisterHandler<AchievementHoleInOne_Params>("Vantor.AchievementHoleInOne_Params");
    RegisterHandler<AchievementNextHoleInOne>("Vantor.AchievementNextHoleInOne");
}

}  // namespace Tarsel
