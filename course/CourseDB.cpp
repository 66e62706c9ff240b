/*
 * Fetches a course's hole records and passes them on after a check of the whole list. The general
 * request sorts a reply into failed, "null", refused or good, and hands the list to its callback
 * in the last case alone. The GameInfo overload is built on it: it copies the rows into the game
 * and turns the outcome into one of two callbacks. Nothing is stored here between calls, so there
 * is no cache to refresh.
 */
#include "course/CourseDB.h"

#include <cmath>
#include <utility>

#include "core/Response.h"
#include "core/Services.h"
#include "course/CourseUtils.h"
#include "engine/core/Log.h"
#include "round/GameInfo.h"

namespace Tarsel {

namespace {

constexpr const char* kService = "courseHolesInfo";

}  // namespace

// Returns the first fault found, so later rows may hold others. An empty list passes; the GameInfo
// overload turns it into an error itself.
std::optional<std::string> CourseDB::CheckHolesInfo(const std::string& courseId,
                                                    const HolesInfoList& list) {
    const auto [first, last] = CourseUtils::HoleNumberRange(courseId);
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const HolesInfo& row = list.rows[i];
        // Rows are counted from 1 here: index 0 holding hole 4 reads "row 1 (hole 4)".
        const std::string which =
            "row " + std::to_string(i + 1) + " (hole " + std::to_string(row.holeNum) + ")";
        if (row.holeNum < first || row.holeNum > last) {
            return which + ": the hole number is outside " + std::to_string(first) + " to " +
                   std::to_string(last);
        }
        if (row.par < kMinPar || row.par > kMaxPar) {
            return which + ": par " + std::to_string(row.par) + " is out of range";
        }
        if (row.handicap < kMinStrokeIndex || row.handicap > kMaxStrokeIndex) {
            return which + ": stroke index " + std::to_string(row.handicap) + " is out of range";
        }
        // NaN fails every ordered comparison, so a test against bounds like those above would let
        // it through.
        if (!std::isfinite(row.flagPosX) || !std::isfinite(row.flagPosZ)) {
            return which + ": the pin position is not a finite number";
        }
    }
    return std::nullopt;
}

void CourseDB::GetHolesInfo(const std::string& courseId, HoleSet holeSet, Callback onFinished) {
    Services* services = Services::instance();
    if (services == nullptr) {
        engine::Log::Error(std::string(kService) + " not sent: no web-service client");
        return;
    }
    Services::Form form{{"course", courseId}, {"holeSet", engine::EnumName(holeSet)}};
    services->Request<HolesInfoList>(
        std::move(form), kService,
        [courseId, onFinished = std::move(onFinished)](const Response& response,
                                                       const HolesInfoList& list) {
            if (!response.IsOk()) {
                if (onFinished) {
                    onFinished(response, nullptr);
                }
                return;
            }
            // The response is still OK here, so a callback has to test the list pointer as well as
            // IsOk.
            if (response.message == "null") {
                if (onFinished) {
                    onFinished(response, nullptr);
                }
                return;
            }
            if (auto fault = CheckHolesInfo(courseId, list)) {
                engine::Log::Error("Refused the hole records of \"" + courseId + "\": " + *fault);
                if (onFinished) {
                    onFinished(Services::Refused(response, *fault), nullptr);
                }
                return;
            }
            if (onFinished) {
                // The pointer refers to this lambda's parameter, so a callback copies the rows it
                // wants to keep.
                onFinished(response, &list);
            }
        },
        true, false, kRetries);
}

void CourseDB::GetHolesInfo(std::shared_ptr<GameInfo> gameInfo, std::function<void()> onFinishedOK,
                            std::function<void()> onFinishedError) {
    if (gameInfo == nullptr) {
        return;
    }
    const std::string courseId = gameInfo->courseId;
    // The captured shared pointer keeps the game's record alive until the reply, even if the
    // caller lets go of it.
    GetHolesInfo(courseId, gameInfo->holeSet,
                 [gameInfo, courseId, onFinishedOK = std::move(onFinishedOK),
                  onFinishedError = std::move(onFinishedError)](const Response& response,
                                                                const HolesInfoList* list) {
                     if (response.IsOk() && list != nullptr && !list->rows.empty()) {
                         // Rows and count are stored before onFinishedOK runs, so it can read both
                         // from the game.
                         gameInfo->holesInfo = list->rows;
                         gameInfo->numHoles = static_cast<std::int32_t>(list->rows.size());
                         if (onFinishedOK) {
                             onFinishedOK();
                         }
                         return;
                     }
                     if (response.IsOk()) {
                         // Waiting on for rows that never come would hold the game's start.
                         engine::Log::Warning("No hole records of \"" + courseId + "\"");
                     }
                     if (onFinishedError) {
                         onFinishedError();
                     }
                 });
}

}  // namespace Tarsel
