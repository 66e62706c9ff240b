/*
 * Sets up minigolf by presetting the scoring and hole options, reading them back into gameInfo and
 * starting the game with that record. An online opening writes the match presets before the base
 * class opens the menu, whereas the offline openings adjust the scoring after it.
 */
#include "displays/GameConfigMG.h"

#include "engine/core/Log.h"
#include "platform/UIControlBase.h"
#include "round/GolfManager.h"

namespace Tarsel {

void GameConfigMG::OpenIndividual() {
    GameConfigBase::OpenIndividual();
    if (UIControlBase* scoring = Option(scoringId)) {
        // A lone player has no opponent to play a match against, so the scoring becomes "1", the
        // value ScoringFromMatch gives for everything but "match".
        scoring->SetValue("1", false);
    }
    EnableMatchScoring(false);
}

void GameConfigMG::OpenVSBots(int bots) {
    GameConfigBase::OpenVSBots(bots);
    EnableMatchScoring(true);
}

void GameConfigMG::OpenOnline(int numPlayers, bool joining) {
    const MatchInfo& match = currentMatchInfo;
    EnableMatchScoring(true);
    if (!match.scoring.empty()) {
        if (UIControlBase* scoring = Option(scoringId)) {
            scoring->SetValue(ScoringFromMatch(match.scoring), false);
        }
    }
    if (!match.holes.empty()) {
        engine::Log::Info("Configuring holes: " + match.holes);
        if (UIControlBase* holes = Option(numHolesId)) {
            holes->SetValue(match.holes, false);
        }
    }
    SetMenuMusic(ScoreType::None);
    GameConfigBase::OpenOnline(numPlayers, joining);
}

void GameConfigMG::UpdateConfig() {
    GameConfigBase::UpdateConfig();
    gameInfo->scene = "ForestMG";
    gameInfo->scoreType = ScoreType::Minigolf;
    gameInfo->numHoles = GetInt(numHolesId);
    gameInfo->scoringVariant = GetInt(scoringId);
}

void GameConfigMG::PlayConfig() {
    GameConfigBase::PlayConfig();
    if (GolfManager* gm = GolfManager::instance()) {
        gm->GoPlay(gameInfo);
    }
}

void GameConfigMG::OnHolesUpdated() {
    SetValue(numHolesId, GetString(numHolesId), true, false, false);
}

}  // namespace Tarsel
