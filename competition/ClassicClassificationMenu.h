#pragma once

#include "displays/ClassificationMenuBase.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class ClassicClassificationSortableTable;
class ClassicClassificationTable;

// The ranking screen of the course-round tournaments (course play, putting green, mini golf).
class ClassicClassificationMenu : public ClassificationMenuBase {
public:
    static constexpr float kOriginalFontSize = 34.0f;
    static constexpr float kTitleX = 210.0f;
    static constexpr float kTitleXWithoutTournament = 105.0f;

    engine::Ref<MenuBase> accountRequired;
    engine::Ref<engine::RichText> accountRequiredText;
    engine::Ref<MenuBase> messageScreen;
    engine::Ref<ClassicClassificationSortableTable> classicClassificationSortableTable;
    // The older ten-row table of the same boards.
    engine::Ref<ClassicClassificationTable> fixedTable;
    engine::Ref<engine::RichText> handicap;
    engine::Ref<engine::RichText> nick;
    engine::Ref<engine::RichText> txtTournamentName;
    engine::Ref<engine::RichText> txtTitle;
    engine::Ref<engine::RichText> txtDates;
    engine::Ref<engine::RichText> txtScoring;
    engine::Ref<engine::SceneObject> btnInfo;
    engine::Ref<engine::SceneObject> btnPlay;
    engine::Ref<engine::SceneObject> bgrDifficulty;

    bool showClassification = false;
    bool tournamentPlayed = false;
    int tournamentClassificationId = 0;
    ScoreType st = ScoreType::Classic;
    float _originalFontSize = kOriginalFontSize;

    void ShowTable(int tournamentId) override;
    void UpdatePanel() override;
    void ResetClassificationTable();
};

}  // namespace Tarsel
