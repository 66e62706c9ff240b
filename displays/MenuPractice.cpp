/*
 * Builds practice games from button presses and starts them. OpenZELK and OpenDrivingRange fill a
 * GameInfo at once, while OpenGolfCourse must first fetch the course's holes. All three end in
 * LoadWeatherAndPlay, which adds the wind and hands the game to the game manager. Both lookups
 * answer through callbacks, so the GameInfo is shared and lives until the last of them is done.
 */
#include "displays/MenuPractice.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "account/PlayerManager.h"
#include "core/Response.h"
#include "course/CourseDB.h"
#include "course/CourseUtils.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "platform/MenuManager.h"
#include "round/GameInfo.h"
#include "round/GolfManager.h"
#include "shot/WeatherDB.h"
#include "shot/WeatherInfo.h"

namespace Tarsel {

MenuPractice::MenuPractice() {
    SetPracticeFlags(*this);
}

// Static and applied to the passed menu, so menus that do not derive from this class can call it
// from their constructors.
void MenuPractice::SetPracticeFlags(MenuBase& menu) {
    menu.closePrevious = true;
    menu.saveHistory = true;
    menu.restoreOnStartMenu = true;
    menu.enableBack = true;
    menu.enableSettings = true;
    menu.scoreTypeForMusic = ScoreType::None;
}

void MenuPractice::Initialize() {
    GolfManager* gm = GolfManager::instance();
    // Hidden in the main menu and also when there is no game manager.
    if (mainMenuOptions) {
        mainMenuOptions->SetActive(gm != nullptr && !gm->mainMenu);
    }
}

void MenuPractice::OpenZELK(ClubType type) {
    Initialize();
    PlayerManager* players = PlayerManager::instance();
    // The challenge is played with one club type, so one of that type must be equipped; otherwise,
    // or without a player manager, the no-equipment menu opens instead.
    if (players != nullptr && players->GetPlayerData().GetEquippedClub(type)) {
        auto gi = std::make_shared<GameInfo>();
        gi->gameMode = GameMode::Practice;
        gi->scoreType = ScoreType::Points;
        gi->scene = defaultZELKScene;
        gi->clubTypes = {type};
        LoadWeatherAndPlay(std::move(gi));
        return;
    }
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && menuNoEquipment) {
        menus->Open(*menuNoEquipment, true, false);
    }
}

void MenuPractice::OpenDrivingRange() {
    auto gi = std::make_shared<GameInfo>();
    gi->gameMode = GameMode::Practice;
    gi->scoreType = ScoreType::Distance;
    gi->scene = "ForestDR";
    gi->clubTypes.clear();
    LoadWeatherAndPlay(std::move(gi));
}

// Splits the text at white space: "forest 7" gives course "forest" and hole 7. A text of one word
// is passed on whole with hole 0, and words after the second are ignored.
void MenuPractice::OpenGolfCourse(const std::string& holesName) {
    std::istringstream words(holesName);
    std::vector<std::string> parts;
    for (std::string word; words >> word;) {
        parts.push_back(word);
    }
    if (parts.size() < 2) {
        OpenGolfCourse(holesName, 0);
        return;
    }
    // The text is the scene's own; a number that does not read is the course's first hole.
    int hole = 0;
    const std::string& number = parts[1];
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), hole);
    // The number must use up the whole word. For "7b" the conversion succeeds and has already
    // stored 7, but it stops before the "b", so the hole is set back to 0.
    if (error != std::errc() || end != number.data() + number.size()) {
        engine::Log::Warning("MenuPractice: no hole number in \"" + holesName + "\"");
        hole = 0;
    }
    OpenGolfCourse(parts[0], hole);
}

void MenuPractice::OpenGolfCourse(const std::string& course, int hole) {
    const std::string scene = CourseUtils::CourseIdToSceneName(course);
    // The answer may come after this menu is gone; the reference then tests false and no game
    // starts.
    engine::Ref<MenuPractice> self = this;
    CourseDB::GetHolesInfo(
        course, HoleSet::All,
        [self, course, scene, hole](const Response& response, const HolesInfoList* list) {
            // An empty list counts as a failure too, since a game needs at least one hole.
            if (response.status != Response::Status::Ok || list == nullptr || list->rows.empty()) {
                engine::Log::Error("Error getting hole info");
                return;
            }
            auto gi = std::make_shared<GameInfo>();
            gi->courseId = course;
            gi->gameMode = GameMode::Practice;
            gi->scoreType = ScoreType::Classic;
            gi->clubTypes.clear();
            gi->scene = scene;
            gi->holesInfo = list->rows;
            gi->numHoles = static_cast<std::int32_t>(list->rows.size());
            // The hole number becomes an index into the game's own holes, so holesInfo is filled
            // in before this.
            gi->initialTarget = gi->GetIndexFromHoleNum(hole);
            if (self) {
                self->LoadWeatherAndPlay(std::move(gi));
            }
        });
}

void MenuPractice::LoadWeatherAndPlay(std::shared_ptr<GameInfo> gi) {
    if (!gi) {
        return;
    }
    // A failed request gives calm air: the game starts all the same.
    const std::string scene = gi->scene;
    // The callback holds the game but not the menu, so play starts even if the menu has closed by
    // then.
    WeatherDB::GetInfo(scene, [gi](const WeatherInfo& weather) {
        gi->windSpeed = weather.windSpeed;
        gi->windDirection = weather.windDirection;
        if (GolfManager* gm = GolfManager::instance()) {
            gm->GoPlay(gi);
        }
    });
}

}  // namespace Tarsel
