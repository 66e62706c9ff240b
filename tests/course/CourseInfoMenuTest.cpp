/*
 * Builds the course information screens in code and drives them without a server by passing hole
 * records straight to OnHolesInfo. The tests then read back label texts, sprite names and active
 * flags. One group covers the timed slideshow and the card of the selected hole, which is refilled
 * when records arrive or the selection changes. The others cover the page of hole tiles and the
 * menu that opens the page of the course stored in the preferences.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/DistanceUnits.h"
#include "core/Response.h"
#include "core/SetTextLocalizationComponent.h"
#include "core/SystemConfig.h"
#include "course/CourseInfoMenu.h"
#include "course/HoleMiniInfo.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace Tarsel;

// One white pixel of four bytes is enough, because the tests identify a picture by its name alone.
std::shared_ptr<engine::Texture> Picture(const std::string& name) {
    return std::make_shared<engine::Texture>(name, 1, 1, std::vector<std::uint8_t>(4, 255));
}

// Makes records for the holes first to last, both included, with values that follow from the
// number. Hole 1 gets par 3 + 1 % 3 = 4, handicap 19 - 1 = 18 and 301 m; hole 18 gets par 3 and
// handicap 1. The expected texts below are worked out from these formulas.
HolesInfoList Holes(int first, int last) {
    HolesInfoList list;
    for (int n = first; n <= last; ++n) {
        HolesInfo record;
        record.holeNum = n;
        record.par = 3 + n % 3;
        record.handicap = 19 - n;
        record.distanceMen = 300 + n;
        list.rows.push_back(record);
    }
    return list;
}

// A default-constructed Response counts as success, so only the failing variant has to set a
// status.
Response Ok() {
    return Response{};
}
Response Failed() {
    Response response;
    response.status = Response::Status::Error;
    return response;
}

class CourseInfoScreens : public golftest::GameFixture {
protected:
    engine::SceneObject& Label(engine::SceneObject& parent, const std::string& name,
                               const std::string& text = "") {
        engine::SceneObject& object = engine::SceneObject::Create(name, parent.transform());
        object.AddComponent<engine::Text>(text);
        object.AddComponent<SetTextLocalizationComponent>();
        return object;
    }
    // The object must carry a Text, since the component is used without a null check.
    static std::string TextOf(const engine::SceneObject& object) {
        return object.GetComponent<engine::Text>()->text();
    }
    // The information screen of Forest with three slides and 18 holes, hidden.
    CourseInfoMenu& InfoMenu() {
        engine::SceneObject& object = Create("CourseInfoForest");
        // The screen stays hidden while its references are filled in, so the slideshow starts only
        // when a test activates the complete object.
        object.SetActive(false);
        auto& menu = object.AddComponent<CourseInfoMenu>();
        menu.course = Course::forest;
        menu._slideshowInfo = &Label(object, "Caption");
        menu._slideshowCourseImage =
            &engine::SceneObject::Create("Slide", object.transform()).AddComponent<engine::Image>();
        menu._slideshowInfoImage =
            &engine::SceneObject::Create("Info", object.transform()).AddComponent<engine::Image>();
        // Slide, info picture and caption belong together by index, so the three lists must keep
        // the same length and order.
        for (int i = 0; i < 3; ++i) {
            menu._slideshowCourseSprites.push_back(Picture("slide" + std::to_string(i)));
            menu._slideshowInfoSprites.push_back(Picture("info" + std::to_string(i)));
            menu._slideshowCaption.push_back("Caption " + std::to_string(i));
        }
        menu._imageSelectedHole =
            &engine::SceneObject::Create("Hole", object.transform()).AddComponent<engine::Image>();
        // Buttons, hole pictures and par labels share one index, which is the hole number minus
        // one.
        for (int h = 0; h < 18; ++h) {
            menu._holes.emplace_back(
                &engine::SceneObject::Create("HoleButton" + std::to_string(h), object.transform())
                     .AddComponent<engine::Button>());
            menu._holeSprites.push_back(Picture("hole" + std::to_string(h)));
            menu._textHolePar.emplace_back(&Label(object, "Par" + std::to_string(h), "-"));
        }
        // These starting texts matter: for hole, par and handicap the card keeps the word and adds
        // the coloured value after it. The distance label shows the unit's name in place of its
        // own word.
        menu._textHole = &Label(object, "TextHole", "Hole");
        menu._textPar = &Label(object, "TextPar", "Par");
        menu._textDistance = &Label(object, "TextDistance", "Distance");
        menu._textHandicap = &Label(object, "TextHandicap", "Handicap");
        return menu;
    }
    // Valid only once the menu has put up a slide, because the sprite is read directly.
    static std::string Slide(const CourseInfoMenu& menu) {
        return menu._slideshowCourseImage->sprite()->name();
    }
    // Returns the configuration so that a test can switch units while the menu is alive.
    SystemConfig& Units(DistanceUnits units) {
        auto& config = Create("SystemConfig").AddComponent<SystemConfig>();
        config.unitSystem = units;
        return config;
    }
};

TEST_F(CourseInfoScreens, TheSlideshowTurnsEveryFourSecondsAndResumesWhereItStopped) {
    CourseInfoMenu& menu = InfoMenu();
    menu.gameObject().SetActive(true);
    EXPECT_EQ(Slide(menu), "slide0");
    EXPECT_EQ(menu._slideshowInfoImage->sprite()->name(), "info0");
    EXPECT_EQ(TextOf(*menu._slideshowInfo), "Caption 0");
    // The cast drops any fraction of a frame, so one more frame is added to be sure that the four
    // seconds have passed.
    Step(static_cast<int>(4.0f / kFrame) + 1);
    EXPECT_EQ(Slide(menu), "slide1");
    Step(static_cast<int>(4.0f / kFrame) + 1);
    EXPECT_EQ(Slide(menu), "slide2");
    menu.gameObject().SetActive(false);
    // Ten seconds would be enough for two more turns. The slide is still the same afterwards, so
    // hidden time does not count and reopening does not restart the show.
    Step(static_cast<int>(10.0f / kFrame));
    menu.gameObject().SetActive(true);
    EXPECT_EQ(Slide(menu), "slide2");
    Step(static_cast<int>(4.0f / kFrame) + 1);
    // With three slides, the index after 2 wraps round to 0.
    EXPECT_EQ(Slide(menu), "slide0");
}

TEST_F(CourseInfoScreens, TheCardShowsTheHoleInMetresOrYards) {
    struct Case {
        DistanceUnits units;
        std::string distance;
    } cases[] = {{DistanceUnits::Metric, "meters <color=#FDFDFD>301</color>"},
                 // 301 m is 329.18 yd.
                 {DistanceUnits::US, "yards <color=#FDFDFD>329</color>"}};
    SystemConfig& config = Units(DistanceUnits::Metric);
    CourseInfoMenu& menu = InfoMenu();
    for (const Case& c : cases) {
        // The unit is changed on the existing configuration and the records are delivered again,
        // so the card has to read the unit each time it is filled and not keep the first one.
        config.unitSystem = c.units;
        const HolesInfoList list = Holes(1, 18);
        menu.OnHolesInfo(Ok(), &list);
        EXPECT_EQ(TextOf(*menu._textHole), "Hole <color=#FDFDFD>1</color>");
        EXPECT_EQ(TextOf(*menu._textPar), "Par <color=#FDFDFD>4</color>");
        EXPECT_EQ(TextOf(*menu._textDistance), c.distance);
        EXPECT_EQ(TextOf(*menu._textHandicap), "Handicap <color=#FDFDFD>18</color>");
        // Index 17 is hole 18, with par 3 + 18 % 3 = 3. It is not the selected hole, which shows
        // that the row of par labels is filled apart from the card.
        EXPECT_EQ(TextOf(*menu._textHolePar[17]), "3");
        EXPECT_EQ(menu._selectedHole.get(), menu._holes[0].get());
        EXPECT_EQ(menu._imageSelectedHole->sprite()->name(), "hole0");
    }
}

// ChangeHoleSet takes true for the front nine and false for the back nine, and selects the first
// hole of that half: index 0 or index 9.
TEST_F(CourseInfoScreens, TheBackNineOpensOnHoleTenAndAShortCourseKeepsItsTexts) {
    Units(DistanceUnits::Metric);
    CourseInfoMenu& menu = InfoMenu();
    // Before any records the buttons move and the texts stay.
    menu.ChangeHoleSet(false);
    EXPECT_EQ(menu._selectedHole.get(), menu._holes[9].get());
    EXPECT_EQ(TextOf(*menu._textHole), "Hole");
    const HolesInfoList all = Holes(1, 18);
    // The selection was made before the records came, so their arrival must fill the card for hole
    // 10 and not jump back to hole 1.
    menu.OnHolesInfo(Ok(), &all);
    EXPECT_EQ(TextOf(*menu._textHole), "Hole <color=#FDFDFD>10</color>");
    EXPECT_EQ(menu._imageSelectedHole->sprite()->name(), "hole9");
    // Three holes only: the back nine has no record to show, and nothing is read past them.
    const HolesInfoList three = Holes(16, 18);
    menu.OnHolesInfo(Ok(), &three);
    EXPECT_EQ(TextOf(*menu._textHole), "Hole <color=#FDFDFD>10</color>");
    // The card takes its record by position and its title from the selected index. The first of
    // the three records is hole 16, with par 3 + 16 % 3 = 4, and it appears under the title 1.
    menu.ChangeHoleSet(true);
    EXPECT_EQ(TextOf(*menu._textHole), "Hole <color=#FDFDFD>1</color>");
    EXPECT_EQ(TextOf(*menu._textPar), "Par <color=#FDFDFD>4</color>");
    // Both numbers lie outside the 18 buttons, so the selection is ignored and the card stays as
    // it was.
    menu.SelectHole(40);
    menu.SelectHole(-1);
    EXPECT_EQ(TextOf(*menu._textHole), "Hole <color=#FDFDFD>1</color>");
}

// Three replies bring nothing to show: a failure, a success with an empty list and a success with
// null. None of them may clear the 18 records already held; the failure is also logged.
TEST_F(CourseInfoScreens, AFailedOrEmptyReplyKeepsTheLastRecords) {
    Units(DistanceUnits::Metric);
    CourseInfoMenu& menu = InfoMenu();
    const HolesInfoList all = Holes(1, 18);
    menu.OnHolesInfo(Ok(), &all);
    menu.OnHolesInfo(Failed(), nullptr);
    const auto errors = log().errors();
    EXPECT_NE(std::find(errors.begin(), errors.end(), "Error getting hole info"), errors.end());
    const HolesInfoList none;
    menu.OnHolesInfo(Ok(), &none);
    menu.OnHolesInfo(Ok(), nullptr);
    EXPECT_EQ(menu._holesInfo.size(), 18u);
    EXPECT_EQ(TextOf(*menu._textHole), "Hole <color=#FDFDFD>1</color>");
}

TEST_F(CourseInfoScreens, TheHoleByHolePageEnablesOnlyTheHolesTheReplyLists) {
    engine::SceneObject& object = Create("Pages");
    auto& pages = object.AddComponent<MenuHoleByHolePages>();
    pages.course = "forest";
    for (int h = 0; h < 18; ++h) {
        engine::SceneObject& tile =
            engine::SceneObject::Create("Tile" + std::to_string(h), object.transform());
        auto& info = tile.AddComponent<HoleMiniInfo>();
        info.button = &tile.AddComponent<engine::Button>();
        info.txtPar =
            &engine::SceneObject::Create("Par", tile.transform()).AddComponent<engine::Text>();
        pages.holesInfoUI.emplace_back(&info);
    }
    // Tile h stands for hole h + 1, so holes 10 to 18 enable the tiles from index 9 on. The others
    // lose both their button and their par text.
    HolesInfoList list = Holes(10, 18);
    // Hole numbers without a tile are skipped.
    list.rows.push_back(HolesInfo{.holeNum = 0, .par = 4});
    // Numbers 0 and 25 would lead to the indices -1 and 24, outside the 18 tiles, so each must be
    // checked before it is used as an index.
    list.rows.push_back(HolesInfo{.holeNum = 25, .par = 4});
    pages.OnHolesInfo(Ok(), &list);
    for (int h = 0; h < 18; ++h) {
        const HoleMiniInfo& tile = *pages.holesInfoUI[static_cast<std::size_t>(h)];
        EXPECT_EQ(tile.button->interactable(), h >= 9) << h;
        EXPECT_EQ(tile.txtPar->gameObject().activeSelf(), h >= 9) << h;
    }
    EXPECT_EQ(pages.holesInfoUI[9]->txtPar->text(), "4");
    EXPECT_EQ(pages.GetCourseName(), "forest");
}

TEST_F(CourseInfoScreens, TheChosenCourseIsQuenbyUntilThePlayerChoosesAnother) {
    // Nothing has been stored yet, so this is the fallback value.
    EXPECT_EQ(DefaultCourse(), "quenby");
    engine::SceneObject& object = Create("HoleByHole");
    auto& menu = object.AddComponent<MenuHoleByHole>();
    std::vector<MenuHoleByHolePages*> pages;
    for (const char* course : {"forest", "quenby"}) {
        // The menu is given no list of pages, so it has to find them among its child objects.
        engine::SceneObject& page = engine::SceneObject::Create(course, object.transform());
        pages.push_back(&page.AddComponent<MenuHoleByHolePages>());
        pages.back()->course = course;
    }
    menu.Open();
    EXPECT_FALSE(pages[0]->gameObject().activeSelf());
    EXPECT_TRUE(pages[1]->gameObject().activeSelf());
    // The preference is read on every Open, so a new choice takes effect the next time the menu is
    // opened, and the page shown before is hidden.
    world().prefs().SetString("DefaultCourse", "forest");
    menu.Open();
    EXPECT_TRUE(pages[0]->gameObject().activeSelf());
    EXPECT_FALSE(pages[1]->gameObject().activeSelf());
    // A stored name that matches no page leaves every page hidden; the fallback covers only a
    // missing preference.
    world().prefs().SetString("DefaultCourse", "nowhere");
    menu.Open();
    EXPECT_FALSE(pages[0]->gameObject().activeSelf() || pages[1]->gameObject().activeSelf());
}

}  // namespace
