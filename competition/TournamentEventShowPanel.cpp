/*
 * Fills the panel of a single tournament and starts it from its button. SetData binds the button
 * to Play, which hands the row's fields to the menu's LoadTournament.
 */
#include "competition/TournamentEventShowPanel.h"

#include "competition/GolfCourseType.h"
#include "competition/TournamentMenu.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "round/GameInfo.h"

namespace Tarsel {

namespace {

// A text that names no value of E gives the fallback, so an unknown course becomes ForestDR.
template <class E>
E ParseOr(const std::string& text, E fallback) {
    return engine::EnumParse<E>(text, false).value_or(fallback);
}

}  // namespace

void TournamentEventShowPanel::SetData(const TournamentData& data) {
    SetCommon(data);
    SetPlayLabel("Play");
    EnablePlay(true);
    engine::Ref<TournamentEventShowPanel> self(this);
    Bind(btnPlay, [self] {
        if (self) {
            self->Play();
        }
    });
    Finish({btnPlay});
}

void TournamentEventShowPanel::Play() {
    if (!menu) {
        engine::Log::Error("Event tournament: no tournament menu");
        return;
    }
    // This comes after the menu check, so the menus are not blocked when there is no menu to start
    // the game.
    BlockMenus(true);
    menu->LoadTournament(row.id, row.zelkFees, row.handicap, clubs, row.shots, row.attempts == 0,
                         ParseOr(row.scoreType, ScoreType::Distance),
                         ParseOr(row.scoringVariant, ScoringMode::Medal),
                         ParseOr(row.course, GolfScene::ForestDR), row.isFinal, nullptr,
                         GolfCourseType::None, "All", false, false);
}

}  // namespace Tarsel
