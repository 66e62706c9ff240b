/*
 * Pairs each scoring mode with a function that builds its score logic and calls that function on
 * request. The table is built on first use and only read afterwards; the caller owns the new
 * object.
 */
#include "round/ScoreLogicFactory.h"

#include <functional>
#include <map>
#include <stdexcept>

#include "round/ScoreLogicDR.h"
#include "round/ScoreLogicGC.h"
#include "round/ScoreLogicLearning.h"
#include "round/ScoreLogicPG.h"
#include "round/ScoreLogicZELK.h"

namespace Tarsel {

namespace {

// Returning the base pointer gives the instantiations one signature, so their addresses fit the
// same map.
template <class T>
std::unique_ptr<ScoreLogicBase> Make() {
    return std::make_unique<T>();
}

const std::map<ScoreType, std::unique_ptr<ScoreLogicBase> (*)()>& Table() {
    static const std::map<ScoreType, std::unique_ptr<ScoreLogicBase> (*)()> table{
        {ScoreType::Classic, &Make<ScoreLogicGC>},
        {ScoreType::Distance, &Make<ScoreLogicDR>},
        {ScoreType::Points, &Make<ScoreLogicZELK>},
        {ScoreType::PuttingGreen, &Make<ScoreLogicPG>},
        {ScoreType::Minigolf, &Make<ScoreLogicPG>},
        {ScoreType::Learning, &Make<ScoreLogicLearning>},
    };
    return table;
}

}  // namespace

std::unique_ptr<ScoreLogicBase> ScoreLogicFactory::CreateScoreLogic(ScoreType type) {
    // at() throws for an unlisted mode, where operator[] could not be used on a const map.
    return Table().at(type)();
}

}  // namespace Tarsel
