#pragma once

#include "competition/TournamentData.h"
#include "core/Response.h"
#include "displays/ClassificationMenuBase.h"
#include "engine/core/Ref.h"
#include "round/GameCodes.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

class MenuMessage;
class SpecialClassificationSortableTable;
class TournamentMenu;
class TournamentRewardsTable;

// The board of an open tournament: a scratch board and handicap bands, whose first places play
// the finals.
class SpecialClassificationMenu : public ClassificationMenuBase {
public:
    engine::Ref<MenuMessage> messageScreen;
    engine::Ref<TournamentMenu> tournamentMenu;
    engine::Ref<TournamentRewardsTable> rewardsTable;
    engine::Ref<SpecialClassificationSortableTable> specialClassificationSortableTable;
    engine::Ref<engine::RichText> txtTournamentName;
    engine::Ref<engine::RichText> txtDates;
    engine::Ref<engine::RichText> txtInfo;
    engine::Ref<engine::SceneObject> btnInfo;

    bool _firstOpen = true;
    int _tournamentClassificationId = 0;
    ScoringMode _scoring = ScoringMode::Match;
    int qualifiedScratch = 0;
    int qualifiedHandicap = 0;

    int TournamentId() const { return _tournamentClassificationId; }
    ScoringMode Scoring() const { return _scoring; }

    // Opens the board of an open tournament.
    void GetTournamentData(int id);
    void ShowTable(int tournamentId) override;
    // The places that qualify on the board shown.
    int GetQualified() const;
    void UpdateInfoMessage();
    void Close() override;

private:
    void OnTournamentRecord(const Response& response, const TournamentData& data);
};

}  // namespace Tarsel
