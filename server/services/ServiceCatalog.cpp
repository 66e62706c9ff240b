/*
 * Builds the server's full set of services by passing one registry through the Register function
 * of each group in turn. A group such as StoreServices adds its own tables and request handlers
 * there, so a group left out of this list adds neither.
 */
#include "server/services/ServiceCatalog.h"

#include "server/services/AchievementServices.h"
#include "server/services/ActivityServices.h"
#include "server/services/AppServices.h"
#include "server/services/ClassificationServices.h"
#include "server/services/ClubHouseServices.h"
#include "server/services/CourseServices.h"
#include "server/services/DiagnosticsServices.h"
#include "server/services/EventShowServices.h"
#include "server/services/FriendServices.h"
#include "server/services/KickServices.h"
#include "server/services/LocalizationServices.h"
#include "server/services/MemberAppServices.h"
#include "server/services/NewsServices.h"
#include "server/services/PlayerServices.h"
#include "server/services/RecordsServices.h"
#include "server/services/StoreServices.h"
#include "server/services/TournamentServices.h"
#include "server/services/WeatherServices.h"

namespace golfserver {

// The groups lean on each other's tables: the tournament handlers read players and holes, which
// TournamentServices does not create itself. Dropping a line can therefore break queries in
// another group, besides removing that group's own requests.
void ServiceCatalog::RegisterAll(ServiceRegistry& registry) {
    AppServices::Register(registry);
    LocalizationServices::Register(registry);
    PlayerServices::Register(registry);
    MemberAppServices::Register(registry);
    WeatherServices::Register(registry);
    CourseServices::Register(registry);
    TournamentServices::Register(registry);
    AchievementServices::Register(registry);
    StoreServices::Register(registry);
    ClassificationServices::Register(registry);
    RecordsServices::Register(registry);
    EventShowServices::Register(registry);
    KickServices::Register(registry);
    ClubHouseServices::Register(registry);
    FriendServices::Register(registry);
    NewsServices::Register(registry);
    DiagnosticsServices::Register(registry);
    ActivityServices::Register(registry);
}

}  // namespace golfserver
