/*
 * Keeps one table from score type to maker function; creation and the query both read it, so they
 * cannot disagree.
 */
#include "round/GameSaverFactory.h"

#include <map>

#include "round/GameSaverDR.h"
#include "round/GameSaverGC.h"
#include "round/GameSaverMG.h"
#include "round/GameSaverPG.h"
#include "round/GameSaverZELK.h"

namespace Tarsel {

namespace {

using Maker = std::unique_ptr<IGameSaver> (*)();

template <class T>
std::unique_ptr<IGameSaver> Make() {
    // Each instance has the same signature, which lets it serve as a Maker in the table.
    return std::make_unique<T>();
}

const std::map<ScoreType, Maker>& Table() {
    // Built on first use; a new mode becomes savable by an entry here.
    static const std::map<ScoreType, Maker> table{
        {ScoreType::Classic, &Make<GameSaverGC>},  {ScoreType::Distance, &Make<GameSaverDR>},
        {ScoreType::Points, &Make<GameSaverZELK>}, {ScoreType::PuttingGreen, &Make<GameSaverPG>},
        {ScoreType::Minigolf, &Make<GameSaverMG>},
    };
    return table;
}

}  // namespace

std::unique_ptr<IGameSaver> GameSaverFactory::CreateGameSaver(ScoreType type) {
    auto it = Table().find(type);
    // Null for an unlisted type, so callers must test the result.
    return it != Table().end() ? it->second() : nullptr;
}

bool GameSaverFactory::HasGameSaver(ScoreType type) {
    return Table().count(type) > 0;
}

}  // namespace Tarsel
