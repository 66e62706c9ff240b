#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "platform/MenuBase.h"
#include "shot/ClubType.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

struct GameInfo;

// Starts practice games without a set-up menu: hole practice on a course from a given hole, the
// driving range, and the target-shot challenge with a single club.
class MenuPractice : public MenuBase {
public:
    // Shown only inside a game.
    engine::Ref<engine::SceneObject> mainMenuOptions;
    engine::Ref<MenuBase> menuNoEquipment;
    std::string defaultZELKScene = "ForestZELK";

    MenuPractice();
    // The menu flags the practice menus share (the putting-green ones as well).
    static void SetPracticeFlags(MenuBase& menu);

    void Initialize() override;
    void OpenWood() { OpenZELK(ClubType::Wood); }
    void OpenIron() { OpenZELK(ClubType::Iron); }
    void OpenPitch() { OpenZELK(ClubType::Pitch); }
    void OpenPutt() { OpenZELK(ClubType::Putt); }
    void OpenZELK(ClubType type);
    void OpenDrivingRange();
    // A course button's text: the course id, a blank and the hole number ("forest 7").
    void OpenGolfCourse(const std::string& holesName);
    void OpenGolfCourse(const std::string& course, int hole);
    void LoadWeatherAndPlay(std::shared_ptr<GameInfo> gi);
};

}  // namespace Tarsel
