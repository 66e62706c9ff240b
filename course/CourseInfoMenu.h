#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Response.h"
#include "course/Course.h"
#include "course/HolesInfo.h"
#include "course/HolesInfoList.h"
#include "displays/MenuPractice.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "platform/MenuBase.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Texture;
}  // namespace engine

namespace Tarsel {

class HoleMiniInfo;

// The information screen of one course: a slideshow of the course and a hole-by-hole card with
// each hole's par, length and handicap, from the course's records fetched at every showing.
class CourseInfoMenu : public MenuBase {
public:
    static constexpr float kSlideSeconds = 4.0f;

    Course course = Course::none;
    engine::Ref<engine::SceneObject> _slideshowInfo;
    engine::Ref<engine::Image> _slideshowCourseImage;
    engine::Ref<engine::Image> _slideshowInfoImage;
    std::vector<std::shared_ptr<engine::Texture>> _slideshowCourseSprites;
    std::vector<std::string> _slideshowCaption;
    std::vector<std::shared_ptr<engine::Texture>> _slideshowInfoSprites;
    std::int32_t _currentSlide = 0;
    engine::RoutineHandle _slideshowCoroutine;
    std::vector<engine::Ref<engine::Button>> _holes;
    engine::Ref<engine::Image> _imageSelectedHole;
    std::vector<std::shared_ptr<engine::Texture>> _holeSprites;
    std::vector<engine::Ref<engine::SceneObject>> _textHolePar;
    engine::Ref<engine::SceneObject> _textHole;
    engine::Ref<engine::SceneObject> _textPar;
    engine::Ref<engine::SceneObject> _textDistance;
    engine::Ref<engine::SceneObject> _textHandicap;
    engine::Ref<engine::Button> _selectedHole;
    std::vector<HolesInfo> _holesInfo;
    bool _front = true;

    void GetHolesInfo();
    // Shows the hole at index `hole` of the records; indices past the records, buttons or
    // pictures change only what they have.
    void SelectHole(std::int32_t hole);
    void ChangeHoleSet(bool front);
    // The reply of the records' request.
    void OnHolesInfo(const Response& response, const HolesInfoList* list);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::Routine Slideshow();
    void ShowSlide();
};

// The hole tiles of one course on the hole-by-hole screen: a tile for each hole the course's
// records list is enabled with its par.
class MenuHoleByHolePages : public engine::Component {
public:
    std::string course;
    std::vector<engine::Ref<HoleMiniInfo>> holesInfoUI;

    void GetHolesInfo();
    const std::string& GetCourseName() const { return course; }
    void OnHolesInfo(const Response& response, const HolesInfoList* list);

    void OnEnable() override;
};

// The hole-by-hole screen: the pages of the player's chosen course.
class MenuHoleByHole : public MenuBase {
public:
    // Starts the practice game on the chosen hole.
    engine::Ref<MenuPractice> menuPractice;

    void Open() override;
    // Starts practice on one hole of the chosen course (zero-based hole number).
    void GoPractice(std::int32_t hole);
};

// The main menu's button that opens the information screen of the player's chosen course.
class CourseInfoSelector : public engine::Component {
public:
    void OpenCourseInfo();
};

// The course the player chose last on the course-selection screen.
std::string DefaultCourse();

}  // namespace Tarsel
