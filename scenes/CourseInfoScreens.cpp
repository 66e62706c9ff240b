/*
 * Builds the course information screens: one hole-by-hole screen with a page of 18 hole buttons
 * per course, one info screen per course under a shared selector, and the home button that opens
 * them. The hole-by-hole screen comes first, because every info screen gets a button that leads to
 * it. Screens are created switched off and wired while inactive. Click handlers run long after the
 * builders return, so they capture an engine::Ref and test it before use.
 */
#include "scenes/CourseInfoScreens.h"

#include <functional>
#include <string>

#include "core/SetTextLocalizationComponent.h"
#include "course/CourseInfoMenu.h"
#include "course/HoleMiniInfo.h"
#include "displays/MenuPractice.h"
#include "engine/core/EnumNames.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "platform/MenuManager.h"

namespace Tarsel::Scenes {

namespace {

using engine::SceneObject;
using engine::Vector2;

// Every course gets 18 slots, even dubai, whose entry in CourseHoles::Courses() runs from 16 to
// 18.
constexpr int kHoles = 18;
constexpr Course kCourses[] = {Course::quenby, Course::forest, Course::tropical, Course::dubai};

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, parent.transform());
}

// Adds the RectTransform itself, so it is for an object that has none yet.
void Place(SceneObject& object, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
}

// A translated label.
SceneObject& Label(SceneObject& parent, const std::string& name, Vector2 position,
                   const std::string& text = "") {
    SceneObject& object = Child(parent, name);
    Place(object, position, Vector2(400.0f, 60.0f));
    // A label is 400 wide but hole buttons are 120 wide and 120 apart, so a par label that took
    // clicks would cover the neighbouring buttons.
    object.AddComponent<engine::RichText>(text).raycastTarget = false;
    object.AddComponent<SetTextLocalizationComponent>();
    return object;
}

engine::Button& Button(SceneObject& parent, const std::string& name, Vector2 position,
                       std::function<void()> action) {
    SceneObject& object = Child(parent, "Button" + name);
    Place(object, position, Vector2(120.0f, 60.0f));
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    button.onClick.AddListener(std::move(action));
    return button;
}

// Hole h of the card's two rows of nine.
Vector2 HoleSlot(int h) {
    // h counts from 0: hole 0 is at (-480, -200), 8 at (480, -200), 9 wraps to (-480, -280) and 17
    // ends at (480, -280). The 120 step equals the button width, so buttons in a row touch without
    // overlapping.
    return Vector2(-480.0f + 120.0f * static_cast<float>(h % 9), h < 9 ? -200.0f : -280.0f);
}

// Anchors at opposite corners with a zero sizeDelta stretch the screen over its parent. The caller
// must finish filling in the returned component before anything activates the object.
template <class T>
T& Screen(SceneObject& parent, const std::string& name) {
    SceneObject& object = Child(parent, name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchorMin = Vector2(0.0f, 0.0f);
    rect.anchorMax = Vector2(1.0f, 1.0f);
    rect.sizeDelta = Vector2(0.0f, 0.0f);
    // Off before the screen is added: an enabled screen asks the services for its course's
    // holes at once, before the builder has told it which course it shows.
    object.SetActive(false);
    return object.AddComponent<T>();
}

// The manager is looked up at click time, not when the button is built; without a manager or a
// live screen the click does nothing.
void OpenOver(const engine::Ref<MenuBase>& screen) {
    if (MenuManager* menus = MenuManager::main(); menus != nullptr && screen) {
        menus->Open(*screen);
    }
}

CourseInfoMenu& InfoScreen(SceneObject& parent, Course course, MenuBase& holeByHole) {
    auto& menu = Screen<CourseInfoMenu>(parent, "MenuCourseInfo" + engine::EnumName(course));
    SceneObject& screen = menu.gameObject();
    menu.course = course;
    menu._slideshowInfo = &Label(screen, "SlideCaption", Vector2(0.0f, 300.0f));
    // Each pair holds the address of a menu field, so the assignment through it fills the menu
    // itself. All three images share one position and size.
    for (auto [image, name] : {std::pair{&menu._slideshowCourseImage, "SlideCourse"},
                               std::pair{&menu._slideshowInfoImage, "SlideInfo"},
                               std::pair{&menu._imageSelectedHole, "SelectedHole"}}) {
        SceneObject& object = Child(screen, name);
        Place(object, Vector2(0.0f, 100.0f), Vector2(600.0f, 300.0f));
        *image = &object.AddComponent<engine::Image>();
    }
    engine::Ref<CourseInfoMenu> self = &menu;
    // Names count from 1 while SelectHole gets the index from 0. Both lists grow once per pass, so
    // entry h in each belongs to the same hole.
    for (int h = 0; h < kHoles; ++h) {
        engine::Button& button =
            Button(screen, "Hole" + std::to_string(h + 1), HoleSlot(h), [self, h] {
                if (self) {
                    self->SelectHole(h);
                }
            });
        menu._holes.emplace_back(&button);
        menu._textHolePar.emplace_back(&Label(button.gameObject(), "Par", Vector2(0.0f, -30.0f)));
    }
    menu._textHole = &Label(screen, "TextHole", Vector2(-300.0f, -380.0f));
    menu._textPar = &Label(screen, "TextPar", Vector2(-100.0f, -380.0f));
    menu._textDistance = &Label(screen, "TextDistance", Vector2(100.0f, -380.0f));
    menu._textHandicap = &Label(screen, "TextHandicap", Vector2(300.0f, -380.0f));
    Button(screen, "Front", Vector2(-560.0f, -120.0f), [self] {
        if (self) {
            self->ChangeHoleSet(true);
        }
    });
    Button(screen, "Back", Vector2(560.0f, -120.0f), [self] {
        if (self) {
            self->ChangeHoleSet(false);
        }
    });
    engine::Ref<MenuBase> pages = &holeByHole;
    Button(screen, "HoleByHole", Vector2(560.0f, 300.0f), [pages] { OpenOver(pages); });
    return menu;
}

// The page stores its course as the enum's name, whereas an info screen stores the enum value. A
// click passes GoPractice just the hole index, not the course.
void HolePages(MenuHoleByHole& menu, Course course) {
    SceneObject& object = Child(menu.gameObject(), "Pages" + engine::EnumName(course));
    auto& pages = object.AddComponent<MenuHoleByHolePages>();
    pages.course = engine::EnumName(course);
    engine::Ref<MenuHoleByHole> self = &menu;
    for (int h = 0; h < kHoles; ++h) {
        engine::Button& button =
            Button(object, "Hole" + std::to_string(h + 1), HoleSlot(h), [self, h] {
                if (self) {
                    self->GoPractice(h);
                }
            });
        auto& tile = button.gameObject().AddComponent<HoleMiniInfo>();
        tile.button = &button;
        SceneObject& par = Child(button.gameObject(), "Par");
        Place(par, Vector2(0.0f, -30.0f), Vector2(100.0f, 40.0f));
        tile.txtPar = &par.AddComponent<engine::Text>();
        pages.holesInfoUI.emplace_back(&tile);
    }
    // The four pages use the same slots, so leaving them all on would stack them when the screen
    // opens.
    object.SetActive(false);
}

}  // namespace

void BuildCourseInfoScreens(SceneObject& canvas, SceneObject& mainHome) {
    auto& holeByHole = Screen<MenuHoleByHole>(canvas, "MenuHoleByHole");
    // Passing true extends the search to inactive objects, which matters because a screen may be
    // off. The practice menu has to be under the canvas before this runs.
    holeByHole.menuPractice = canvas.GetComponentInChildren<MenuPractice>(true);
    for (Course course : kCourses) {
        HolePages(holeByHole, course);
    }
    // The info screens become children of the selector's object and their returned references are
    // dropped, so parentage is the only link made here.
    SceneObject& container = Child(canvas, "CourseInfo");
    auto& selector = container.AddComponent<CourseInfoSelector>();
    for (Course course : kCourses) {
        InfoScreen(container, course, holeByHole);
    }
    engine::Ref<CourseInfoSelector> open = &selector;
    Button(mainHome, "CourseInfo", Vector2(0.0f, -480.0f), [open] {
        if (open) {
            open->OpenCourseInfo();
        }
    });
}

}  // namespace Tarsel::Scenes
