#pragma once

#include <string>

#include "competition/TournamentCourseInfoTable.h"
#include "competition/TournamentDates.h"
#include "competition/TournamentPanelBase.h"
#include "engine/math/Color.h"

namespace Tarsel {

class TournamentConfigFriends;

// The panel of a course-play tournament of the fast-competition and handicap-championship
// lists; a phase of an open tournament shows here as well, but is played from the open list.
class TournamentHolePanel : public TournamentPanelBase {
public:
    engine::Ref<engine::SceneObject> imgUlvar;
    engine::Ref<engine::RichText> txtCourse;
    engine::Ref<engine::RichText> txtHoles;
    engine::Ref<engine::RichText> txtPar;
    engine::Ref<engine::RichText> txtScoring;
    engine::Ref<engine::RichText> txtScratch;
    engine::Ref<engine::RichText> txtHandicapTitle;
    engine::Ref<engine::SceneObject> panelType;
    engine::Ref<engine::RichText> txtType;
    engine::Ref<engine::Button> btnRankingInfo;
    engine::Ref<engine::Button> btnCourseInfo;
    engine::Ref<engine::Button> btnCourseInfo2;
    engine::Ref<engine::Button> btnFriends;
    engine::Ref<TournamentCourseInfoTable> courseInfoTable;
    // The friends' tournament screen behind the (hidden) friends button.
    engine::Ref<TournamentConfigFriends> configFriends;
    // Dunes by hole set (all, back/even/par 3, the others), Dubai, and the forest and tropical
    // sets, whose "full" sprite is the course's whole layout.
    Sprites dunesBackgrounds;
    Sprites dubaiBackgrounds;
    Sprites forestBackgrounds;
    Sprites tropicalBackgrounds;
    engine::Color colorQualifying{0.2f, 0.63f, 0.98f, 1.0f};
    engine::Color colorFinal{0.98f, 0.78f, 0.2f, 1.0f};

    int overridedId = 0;
    bool valuable = false;
    DifficultyLevel difficulty = DifficultyLevel::Medium;

    void SetData(const TournamentData& data);
    void CheckStatus(const engine::DateTime& now);

    // The name a course tournament shows for its course.
    static std::string CourseName(const std::string& course);
    // Counts for the handicap: the federation's course rounds and every phase of an open.
    static bool IsValuable(const TournamentData& data);

private:
    void SetBackground();
    void OpenFriends();
    void Play();
    void OpenRanking();
    void OpenCourseInfo();
};

}  // namespace Tarsel
