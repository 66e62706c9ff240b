/*
 * Fills the course information screens from hole records that are requested whenever a screen or
 * page is enabled. CourseInfoMenu keeps a copy of the records and reads it on every hole
 * selection, while its slideshow runs as a routine between OnEnable and OnDisable. The
 * hole-by-hole pages write the records straight into their tiles and keep none. DefaultCourse
 * links the screens: the stored choice decides which page is activated, which course practice
 * opens and which information menu is shown.
 */
#include "course/CourseInfoMenu.h"

#include <cctype>
#include <cmath>

#include "core/SetTextLocalizationComponent.h"
#include "core/UnitSystem.h"
#include "course/CourseDB.h"
#include "course/HoleMiniInfo.h"
#include "course/HoleSet.h"
#include "displays/MenuPractice.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "platform/MenuManager.h"

namespace Tarsel {

namespace {

constexpr const char* kHoleInfoError = "Error getting hole info";

// Gives null for an index outside the list, so the callers test the pointer and need no bounds
// check of their own.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, std::int32_t i) {
    return i >= 0 && static_cast<std::size_t>(i) < list.size()
               ? list[static_cast<std::size_t>(i)].get()
               : nullptr;
}

template <class... Args>
void ShowKey(engine::SceneObject* object, std::string_view key, const Args&... args) {
    if (object == nullptr) {
        return;
    }
    if (auto* text = object->GetComponent<SetTextLocalizationComponent>()) {
        text->UpdateText(key, args...);
    }
}

std::string Lower(std::string text) {
    for (char& c : text) {
        // tolower is undefined for negative values other than EOF, which a plain char can hold,
        // hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

}  // namespace

// Falls back to "quenby" both when no choice is stored and when there is no current world to ask.
std::string DefaultCourse() {
    engine::World* world = engine::World::TryCurrent();
    return world != nullptr ? world->prefs().GetString("DefaultCourse", "quenby") : "quenby";
}

void CourseInfoMenu::Start() {
    if (!_holes.empty()) {
        _selectedHole = _holes.front();
    }
}

void CourseInfoMenu::OnEnable() {
    MenuBase::OnEnable();
    // The handle is kept so that OnDisable can stop the loop; _currentSlide is not reset, so the
    // show resumes with the slide it had reached.
    _slideshowCoroutine = StartRoutine(Slideshow());
    GetHolesInfo();
}

void CourseInfoMenu::OnDisable() {
    MenuBase::OnDisable();
    StopRoutine(_slideshowCoroutine);
}

void CourseInfoMenu::Update() {
    MenuBase::Update();
    // The laser's focus stays on the selected hole.
    if (_selectedHole) {
        if (engine::EventSystem* events = engine::EventSystem::current()) {
            events->SetSelectedGameObject(&_selectedHole->gameObject());
        }
    }
}

// Each list has its own bounds test because only the course pictures set the length of the show; a
// shorter list leaves its last picture or caption standing.
void CourseInfoMenu::ShowSlide() {
    const auto slide = static_cast<std::size_t>(_currentSlide);
    if (_slideshowCourseImage && slide < _slideshowCourseSprites.size()) {
        _slideshowCourseImage->SetSprite(_slideshowCourseSprites[slide]);
    }
    if (_slideshowInfoImage && slide < _slideshowInfoSprites.size()) {
        _slideshowInfoImage->SetSprite(_slideshowInfoSprites[slide]);
    }
    if (slide < _slideshowCaption.size()) {
        ShowKey(_slideshowInfo.get(), _slideshowCaption[slide]);
    }
}

engine::Routine CourseInfoMenu::Slideshow() {
    while (true) {
        ShowSlide();
        co_await engine::Seconds{kSlideSeconds};
        ++_currentSlide;
        // With three course pictures the index runs 0, 1, 2, 0; with none it returns to 0 after
        // each wait.
        if (_currentSlide >= static_cast<std::int32_t>(_slideshowCourseSprites.size())) {
            _currentSlide = 0;
        }
    }
}

void CourseInfoMenu::GetHolesInfo() {
    engine::Ref<CourseInfoMenu> self(this);
    CourseDB::GetHolesInfo(Lower(engine::EnumName(course)), HoleSet::All,
                           [self](const Response& response, const HolesInfoList* list) {
                               if (self) {
                                   self->OnHolesInfo(response, list);
                               }
                           });
}

void CourseInfoMenu::OnHolesInfo(const Response& response, const HolesInfoList* list) {
    if (!response.IsOk()) {
        engine::Log::Error(kHoleInfoError);
        return;
    }
    if (list == nullptr || list->rows.empty()) {
        return;
    }
    // The records are stored first because SelectHole reads them from _holesInfo.
    _holesInfo = list->rows;
    // Indices are zero-based: 9 is hole 10, the first of the back nine.
    SelectHole(_front ? 0 : 9);
    for (std::size_t i = 0; i < _holesInfo.size(); ++i) {
        if (engine::SceneObject* par = At(_textHolePar, static_cast<std::int32_t>(i))) {
            if (auto* text = par->GetComponent<SetTextLocalizationComponent>()) {
                text->SetText(std::to_string(_holesInfo[i].par));
            }
        }
    }
}

// The index is a position in the records, not a hole number, so the heading's hole + 1 matches the
// record only while the rows come in hole order from hole 1.
void CourseInfoMenu::SelectHole(std::int32_t hole) {
    if (engine::Button* button = At(_holes, hole)) {
        _selectedHole = button;
    }
    if (_imageSelectedHole && hole >= 0 && static_cast<std::size_t>(hole) < _holeSprites.size()) {
        _imageSelectedHole->SetSprite(_holeSprites[static_cast<std::size_t>(hole)]);
    }
    // A card asked for a hole the records do not hold (a short course, no reply yet) keeps its
    // texts.
    if (hole < 0 || static_cast<std::size_t>(hole) >= _holesInfo.size()) {
        return;
    }
    const HolesInfo& record = _holesInfo[static_cast<std::size_t>(hole)];
    // nearbyint rounds to the nearest whole number, halves to the even one in the default mode:
    // 150.5 gives 150 and 151.5 gives 152.
    const auto length = static_cast<int>(std::nearbyint(
        UnitSystem::FromSystemDistanceUnits(static_cast<float>(record.distanceMen))));
    ShowKey(_textHole.get(), "Hole <color=#FDFDFD>{0}</color>", hole + 1);
    ShowKey(_textPar.get(), "Par <color=#FDFDFD>{0}</color>", record.par);
    ShowKey(_textDistance.get(), UnitSystem::GetStringYdOrMLong() + " <color=#FDFDFD>{0}</color>",
            length);
    ShowKey(_textHandicap.get(), "Handicap <color=#FDFDFD>{0}</color>", record.handicap);
}

void CourseInfoMenu::ChangeHoleSet(bool front) {
    _front = front;
    SelectHole(front ? 0 : 9);
}

void MenuHoleByHolePages::OnEnable() {
    GetHolesInfo();
}

void MenuHoleByHolePages::GetHolesInfo() {
    engine::Ref<MenuHoleByHolePages> self(this);
    CourseDB::GetHolesInfo(course, HoleSet::All,
                           [self](const Response& response, const HolesInfoList* list) {
                               if (self) {
                                   self->OnHolesInfo(response, list);
                               }
                           });
}

void MenuHoleByHolePages::OnHolesInfo(const Response& response, const HolesInfoList* list) {
    if (!response.IsOk()) {
        engine::Log::Error(kHoleInfoError);
        return;
    }
    if (list == nullptr || list->rows.empty()) {
        return;
    }
    // Tiles are disabled only once rows have arrived, so a failed reply keeps them as they were,
    // and holes absent from the new rows end up disabled.
    for (const auto& tile : holesInfoUI) {
        if (tile) {
            tile->SetEnabled(false);
        }
    }
    for (const HolesInfo& record : list->rows) {
        // A hole number without a tile is skipped, not read past the tiles.
        if (HoleMiniInfo* tile = At(holesInfoUI, record.holeNum - 1)) {
            tile->SetPar(record.par);
            tile->SetEnabled(true);
        }
    }
}

void MenuHoleByHole::Open() {
    MenuBase::Open();
    const std::string chosen = DefaultCourse();
    const auto pages = gameObject().GetComponentsInChildren<MenuHoleByHolePages>(true);
    // Every page is switched off first, the chosen one included, so a page left active from an
    // earlier showing is switched on afresh.
    for (MenuHoleByHolePages* page : pages) {
        page->gameObject().SetActive(false);
    }
    for (MenuHoleByHolePages* page : pages) {
        if (page->course == chosen) {
            page->gameObject().SetActive(true);
            break;
        }
    }
}

void MenuHoleByHole::GoPractice(std::int32_t hole) {
    if (menuPractice) {
        menuPractice->OpenGolfCourse(DefaultCourse(), hole);
    }
}

void CourseInfoSelector::OpenCourseInfo() {
    const std::string chosen = DefaultCourse();
    MenuManager* manager = MenuManager::main();
    if (manager == nullptr) {
        return;
    }
    for (CourseInfoMenu* menu : gameObject().GetComponentsInChildren<CourseInfoMenu>(true)) {
        // An exact comparison: the members of Course are spelled in lower case, so a stored
        // "forest" finds the menu of Course::forest.
        if (engine::EnumName(menu->course) == chosen) {
            manager->Open(*menu);
            return;
        }
    }
}

}  // namespace Tarsel
