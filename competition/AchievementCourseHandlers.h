#pragma once

#include <any>
#include <optional>

#include "competition/IAchievementHandler.h"

namespace Tarsel {

class GolfManager;

// Achievements counted in course play only.
class AchievementCourseBase : public IAchievementHandler {
public:
    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

protected:
    GolfManager* gm = nullptr;
};

// The player's strokes on the current hole less its par equal the target ("-1": a birdie).
class AchievementHoleGrossMinusPar : public AchievementCourseBase {
public:
    void Initialize(AchievementInfo& info) override;
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;

private:
    std::optional<int> target_;
};

// The handicap fell by at least one whole stroke since the last time; the prize is paid per
// whole stroke of the drop. The handicap last counted is kept in customData.
class AchievementLowerHandicap : public AchievementCourseBase {
public:
    bool CheckCondition(AchievementInfo& info, const std::any& data) override;
};

}  // namespace Tarsel
