/*
 * Answers questions about courses from one fixed table and converts between course ids and scene
 * names. The yes-or-no queries and the hole range all go through GetCourseParams, so they share
 * its case-insensitive lookup and treat an unknown id as a course without features. Only the north
 * orientation depends on the running game, which it reads through GolfManager.
 */
#include "course/CourseUtils.h"

#include <cctype>

#include "core/StringUtils.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicBase.h"

namespace Tarsel {

namespace {

constexpr int kFullCourseHoles = 18;

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // The cast matters: std::tolower is undefined for negative char values other than EOF.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

}  // namespace

// Built once, on the first call, and shared by reference afterwards. Keys must be lower case,
// because the lookup lowers only the id it is given.
const std::vector<std::pair<std::string, CourseUtils::CourseParams>>& CourseUtils::Table() {
    static const std::vector<std::pair<std::string, CourseParams>> table{
        {"quenby", {kFullCourseHoles, true, true}},
        {"forest", {kFullCourseHoles, true, true}},
        {"tropical", {kFullCourseHoles, true, true}},
        {"dubai", {3, false, false}},
    };
    return table;
}

std::optional<CourseUtils::CourseParams> CourseUtils::GetCourseParams(std::string_view courseId) {
    const std::string id = Lower(courseId);
    for (const auto& [key, params] : Table()) {
        if (key == id) {
            return params;
        }
    }
    return std::nullopt;
}

bool CourseUtils::IsFullCourse(std::string_view courseId) {
    const auto params = GetCourseParams(courseId);
    return params && params->numHoles == kFullCourseHoles;
}

bool CourseUtils::SupportsFront9(std::string_view courseId) {
    const auto params = GetCourseParams(courseId);
    return params && params->supportsFront9;
}

bool CourseUtils::SupportsBack9(std::string_view courseId) {
    const auto params = GetCourseParams(courseId);
    return params && params->supportsBack9;
}

// Either nine is enough; "dubai" supports neither and so gives false.
bool CourseUtils::CanBeValuable(std::string_view courseId) {
    return SupportsFront9(courseId) || SupportsBack9(courseId);
}

float CourseUtils::GetNorthOrientation() {
    GolfManager* gm = GolfManager::instance();
    if (gm == nullptr || !gm->IsClassic()) {
        return 0.0f;
    }
    GameInfo* game = gm->GetGameInfo();
    ScoreLogicBase* score = gm->GetScoreLogic();
    if (game == nullptr || score == nullptr) {
        return 0.0f;
    }
    // A hole past the records (an empty reply, a shorter list) has no north of its own.
    const int index = score->GetCurrentHole();
    if (index < 0 || index >= static_cast<int>(game->holesInfo.size())) {
        return 0.0f;
    }
    return static_cast<float>(game->holesInfo[static_cast<std::size_t>(index)].orientation);
}

// The id is not checked against the table. The suffix goes at the very end, so "dubai17" does not
// lead back to "DubaiClassic17".
std::string CourseUtils::CourseIdToSceneName(std::string_view courseId) {
    return StringUtils::CapitalizeFirstLetter(courseId) + "Classic";
}

std::string CourseUtils::SceneNameToCourseId(std::string_view sceneName) {
    constexpr std::string_view kClassic = "Classic";
    if (sceneName.find(kClassic) == std::string_view::npos) {
        return {};
    }
    std::string id(sceneName);
    // Searches again from the same index, because erasing moves the rest of the text there. In
    // "DubaiClassic17" the match at 5 is cut, leaving "Dubai17".
    for (std::size_t at = id.find(kClassic); at != std::string::npos; at = id.find(kClassic, at)) {
        id.erase(at, kClassic.size());
    }
    return Lower(id);
}

std::pair<int, int> CourseUtils::HoleNumberRange(std::string_view courseId) {
    const auto params = GetCourseParams(courseId);
    if (!params || params->numHoles <= 0 || params->numHoles >= kFullCourseHoles) {
        return {1, kFullCourseHoles};
    }
    // Counts back from the last hole: 18 - 3 + 1 = 16 for a course of three.
    return {kFullCourseHoles - params->numHoles + 1, kFullCourseHoles};
}

}  // namespace Tarsel
