#pragma once

#include <string>

#include "displays/ClassificationMenuBase.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class ClassificationSortableTable;
class ClassificationTable;
class MessageMenu;

// The ranking screen of the shot-based tournaments (target shots, driving range), opened from a
// tournament or after a tournament game; its table loads the board when the screen opens.
class ClassificationMenu : public ClassificationMenuBase {
public:
    static constexpr float kOriginalFontSize = 34.0f;
    // The title's horizontal anchored position beside the player's panel, and without a
    // tournament.
    static constexpr float kTitleX = 210.0f;
    static constexpr float kTitleXWithoutTournament = 105.0f;

    engine::Ref<MenuBase> accountRequired;
    engine::Ref<engine::RichText> accountRequiredText;
    engine::Ref<engine::RichText> handicap;
    engine::Ref<engine::RichText> nick;
    engine::Ref<engine::RichText> txtTournamentName;
    engine::Ref<engine::RichText> txtTitle;
    engine::Ref<engine::RichText> txtDates;
    engine::Ref<engine::SceneObject> btnInfo;
    engine::Ref<engine::SceneObject> bgrDifficulty;
    engine::Ref<ClassificationSortableTable> table;
    // Reads the 2019 boards.
    engine::Ref<ClassificationTable> fixedTable;

    bool showClassification = false;
    bool tournamentPlayed = false;
    int tournamentClassificationId = 0;
    float _originalFontSize = kOriginalFontSize;
    bool _competition2019 = false;

    bool Competition2019() const { return _competition2019; }

    void Open() override;
    void ShowTable(int tournamentId) override;
    void Close() override;
    void Back() override;
    void UpdatePanel() override;
    void ResetClassificationTable();
};

}  // namespace Tarsel
