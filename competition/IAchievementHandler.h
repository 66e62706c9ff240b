#pragma once

#include <any>

namespace Tarsel {

struct AchievementInfo;

// The condition of one achievement: true when the event counts towards its progress. A handler
// may change the record's customData and prizeMultiplier; the save sends them.
class IAchievementHandler {
public:
    virtual ~IAchievementHandler() = default;

    virtual void Initialize(AchievementInfo& info) = 0;
    // `data` is what the event carries (empty for most events).
    virtual bool CheckCondition(AchievementInfo& info, const std::any& data) = 0;
};

}  // namespace Tarsel
