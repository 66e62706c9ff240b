/*
 * Sets up a course game: the chosen course is kept by name, and Play turns it into scene and
 * course id. The game starts only once the hole records have arrived and are not empty.
 */
#include "displays/ConfigMenuGC.h"

#include "core/Response.h"
#include "course/CourseDB.h"
#include "course/CourseUtils.h"
#include "engine/core/Log.h"
#include "platform/OptionSelector.h"

namespace Tarsel {

void ConfigMenuGC::Open() {
    MenuBase::Open();
    ShowHeading(txtPlayers.get());
    courseName = kDefaultCourse;
    gameInfo->scene = CourseUtils::CourseIdToSceneName(kDefaultCourse);
    if (osCourse) {
        osCourse->SetValue(kDefaultCourse, true);
    }
}

void ConfigMenuGC::OnCourseUpdated(OptionSelector& os) {
    courseName = os.GetString();
}

void ConfigMenuGC::Play() {
    gameInfo->scene = CourseUtils::CourseIdToSceneName(courseName);
    gameInfo->courseId = courseName;
    gameInfo->gameMode = GameMode::Individual;
    gameInfo->scoreType = ScoreType::Classic;
    ClearTournament();
    gameInfo->clubTypes.clear();
    engine::Ref<ConfigMenuGC> self = this;
    // The callback may run after the menu is gone or has been given another record, so it checks
    // `self` and holds its own share of the record the request was made for.
    std::shared_ptr<GameInfo> game = gameInfo;
    CourseDB::GetHolesInfo(courseName, game->holeSet,
                           [self, game](const Response& response, const HolesInfoList* list) {
                               if (!self) {
                                   return;
                               }
                               // An answer without rows counts as a failure too, since there would
                               // be no holes to play.
                               if (response.IsOk() && list != nullptr && !list->rows.empty()) {
                                   game->holesInfo = list->rows;
                                   self->StartPlaying(game);
                                   return;
                               }
                               engine::Log::Error("Error getting hole info");
                           });
}

}  // namespace Tarsel
