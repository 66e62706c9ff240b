#pragma once

#include <string>
#include <vector>

#include "competition/ClassicClassificationMenu.h"
#include "competition/ClassificationLists.h"
#include "competition/CourseRoundSortableTable.h"
#include "competition/GolfCourseType.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"

namespace Tarsel {

// The server-paged ranking of a course-round tournament (course play, putting green, mini golf),
// holes 1 to 9 or 10 to 18 at a time.
class ClassicClassificationSortableTable : public CourseRoundSortableTable {
public:
    engine::Ref<ClassicClassificationMenu> classicClassificationMenu;

    GolfCourseType golfCourseType = GolfCourseType::RoundV;
    ScoreType st = ScoreType::Classic;

    void OnFindPlayerClicked() override;
    void Holes1To9() { SwitchHoles(true); }
    void Holes10To18() { SwitchHoles(false); }
    static int GetPlayerPosition(const std::string& player,
                                 const std::vector<ClassicClassificationRowData>& rows);

protected:
    int Board() const override;
    void OnRowsLoaded(const ClassicClassificationList& list) override;
    bool WantsHoles() const override;
    void OnHolesLoaded(bool read) override;
};

}  // namespace Tarsel
