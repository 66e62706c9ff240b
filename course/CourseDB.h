#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "course/HoleSet.h"
#include "course/HolesInfoList.h"

namespace Tarsel {

struct GameInfo;
struct Response;

// The hole records of a course from the course service ("courseHolesInfo"). A reply is checked
// whole before anyone sees it: hole numbers within the course, par and stroke index in range and
// finite pin positions; a reply that fails is refused with a log line and reaches the caller as
// an error.
class CourseDB {
public:
    static constexpr int kRetries = 5;
    static constexpr int kMinPar = 3;
    static constexpr int kMaxPar = 6;
    static constexpr int kMinStrokeIndex = 1;
    static constexpr int kMaxStrokeIndex = 18;

    // `list` is null when the reply held none ("null") or was refused.
    using Callback = std::function<void(const Response&, const HolesInfoList* list)>;

    // Asks for the records of `courseId` (sent as the caller gives it) in the hole set.
    static void GetHolesInfo(const std::string& courseId, HoleSet holeSet, Callback onFinished);
    // Asks for the game's course and hole set; the rows become the game's records and their
    // count its number of holes. A reply without rows is reported as an error, since the game
    // cannot be played without them.
    static void GetHolesInfo(std::shared_ptr<GameInfo> gameInfo, std::function<void()> onFinishedOK,
                             std::function<void()> onFinishedError);

    // What is wrong with the records of `courseId`, or none when every row is sound.
    static std::optional<std::string> CheckHolesInfo(const std::string& courseId,
                                                     const HolesInfoList& list);
};

}  // namespace Tarsel
