/*
 * Writes the players' nicks in turn order, hides the labels beyond the player count and, if asked
 * to, fits the column to that count.
 */
#include "displays/ScoreNamesGC.h"

#include "displays/ScoreHeights.h"
#include "engine/core/SceneObject.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/TurnManager.h"

namespace Tarsel {

void ScoreNamesGC::Initialize() {
    GolfManager* gm = GolfManager::instance();
    TurnManager* tm = TurnManager::instance();
    const GameInfo* game = gm != nullptr ? gm->GetGameInfo() : nullptr;
    const int players = game != nullptr ? game->numPlayers : 0;
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
        engine::RichText* name = names[static_cast<std::size_t>(i)].get();
        if (name == nullptr) {
            continue;
        }
        // With 4 labels and 2 players, labels 2 and 3 are switched off.
        if (i < players) {
            name->SetText(tm != nullptr ? tm->GetPlayerNickByTurn(i) : std::string());
            name->gameObject().SetActive(true);
        } else {
            name->gameObject().SetActive(false);
        }
    }
    // The height follows the player count, not the number of labels. With no game it is 0, which
    // leaves just the start values.
    if (resizeHeight) {
        ScoreHeights::Apply(gameObject().transform(), background.get(), startPosY, rowSeparation,
                            startFill, rowFill, players);
    }
}

}  // namespace Tarsel
