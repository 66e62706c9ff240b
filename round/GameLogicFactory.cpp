/*
 * Maps each playable score type to a function that builds its game logic, so a new mode needs one
 * more row.
 */
#include "round/GameLogicFactory.h"

#include <map>

#include "round/GameLogicDR.h"
#include "round/GameLogicGC.h"
#include "round/GameLogicLearning.h"
#include "round/GameLogicMG.h"
#include "round/GameLogicPG.h"
#include "round/GameLogicZELK.h"

namespace Tarsel {

namespace {

template <class T>
std::unique_ptr<IGameLogic> Make() {
    return std::make_unique<T>();
}

const std::map<ScoreType, std::unique_ptr<IGameLogic> (*)()>& Table() {
    // Built on the first call and kept until the program ends. The rows hold functions, not
    // objects, so each request gets a fresh logic with no state from an earlier game.
    static const std::map<ScoreType, std::unique_ptr<IGameLogic> (*)()> table{
        {ScoreType::Classic, &Make<GameLogicGC>},  {ScoreType::Points, &Make<GameLogicZELK>},
        {ScoreType::Distance, &Make<GameLogicDR>}, {ScoreType::PuttingGreen, &Make<GameLogicPG>},
        {ScoreType::Minigolf, &Make<GameLogicMG>}, {ScoreType::Learning, &Make<GameLogicLearning>},
    };
    return table;
}

}  // namespace

std::unique_ptr<IGameLogic> GameLogicFactory::CreateGameLogic(ScoreType type) {
    return Table().at(type)();
}

bool GameLogicFactory::HasGameLogic(ScoreType type) {
    return Table().count(type) != 0;
}

}  // namespace Tarsel
