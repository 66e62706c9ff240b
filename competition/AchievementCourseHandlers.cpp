#include "competition/AchievementCourseHandlers.h"

#include "account/PlayerData.h"
#include "account/PlayerManager.h"
#include "competition/AchievementInfo.h"
#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicGC.h"

namespace Tarsel {

void AchievementCourseBase::Initialize(AchievementInfo&) {
    gm = GolfManager::instance();
}

bool AchievementCourseBase::CheckCondition(AchievementInfo&, const std::any&) {
    // The manager of the current game: the scene may have been built again since Initialize.
    gm = GolfManager::instance();
    return gm != nullptr && gm->IsClassic();
}

void AchievementHoleGrossMinusPar::Initialize(AchievementInfo& info) {
    AchievementCourseBase::Initialize(info);
    target_ = engine::ParseInt(info.target, engine::Culture::Invariant()).optional();
    if (!target_) {
        engine::Log::Error("Achievement " + std::to_string(info.id) +
                           " target is no number: " + info.target);
    }
}

bool AchievementHoleGrossMinusPar::CheckCondition(AchievementInfo& info, const std::any& data) {
    if (!target_ || !AchievementCourseBase::CheckCondition(info, data)) {
        return false;
    }
    auto* score = dynamic_cast<ScoreLogicGC*>(gm->GetScoreLogic());
    return score != nullptr && score->GetCurrentHoleGrossMinusPar() == *target_;
}

bool AchievementLowerHandicap::CheckCondition(AchievementInfo& info, const std::any& data) {
    PlayerManager* players = PlayerManager::instance();
    if (players == nullptr || !AchievementCourseBase::CheckCondition(info, data)) {
        return false;
    }
    // The handicap is kept with "." as the decimal mark whatever the device's culture: a text
    // written as "45,6" and read back in another culture would count a drop of hundreds of
    // strokes.
    float previous = PlayerData::kInitialHandicap;
    if (!info.customData.empty()) {
        const engine::ParseResult<float> read =
            engine::ParseFloat(info.customData, engine::Culture::Invariant());
        if (!read) {
            engine::Log::Error("Achievement " + std::to_string(info.id) +
                               " handicap unreadable: " + read.error());
            return false;
        }
        previous = *read;
    }
    const float current = players->GetPlayerData().Handicap;
    const int drop = static_cast<int>(previous - current);
    if (drop <= 0) {
        return false;
    }
    info.customData = engine::ToStringInvariant(current);
    info.prizeMultiplier = static_cast<float>(drop);
    return true;
}

}  // namespace Tarsel
