/*
 * Loads the "GameLogic" scene, opens its settings panel and works the toggles and sliders to check
 * that controls, component fields and stored preferences agree. StartAndOpen has to run first in a
 * test, because it fills the pointers that Control and the assertions go through. A change then
 * travels from a control to a field of GraphicSettings and to Prefs, with captions and the render
 * scale following the sliders. The restart test takes the same path twice, the second time on a
 * reopened world that must bring the choices back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/MenuBase.h"
#include "presentation/GraphicSettings.h"
#include "presentation/SoundSettings.h"
#include "round/GolfLoader.h"
#include "tests/support/GameProgram.h"

namespace {

using Tarsel::GraphicSettings;

// The settings screen of "GameLogic" as the program builds it, opened over the menu.
class GraphicSettingsScreen : public golftest::GameProgram {
protected:
    // The pipeline asset is set through a static call, not held by the fixture, so it is cleared
    // here to keep the one installed by the slider test out of later tests.
    void TearDown() override { engine::GraphicsSettings::SetRenderPipelineAsset(nullptr); }

    // Loads "GameLogic" (its managers start and load the settings) and opens the screen.
    void StartAndOpen() {
        // The load is asynchronous: frames run until the loader's instance appears, then two more
        // before the scene is searched.
        world().scenes().LoadAsync("GameLogic", engine::LoadSceneMode::Single);
        ASSERT_TRUE(RunUntil([] { return Tarsel::GolfLoader::instance() != nullptr; }, 20, kFrame));
        Step(2, kFrame);
        engine::Scene* scene = world().scenes().GetByName("GameLogic");
        ASSERT_NE(scene, nullptr);
        // The loop has no early exit because the managers and the screen are different roots; the
        // assertions below catch a root or component that was not found.
        for (engine::SceneObject* root : scene->GetRootObjects()) {
            if (root->name() == "Managers") {
                graphics = root->GetComponent<GraphicSettings>();
                sound = root->GetComponent<Tarsel::SoundSettings>();
            }
            if (root->name() == "SoundSettingsMenu") {
                screen = root;
            }
        }
        ASSERT_NE(graphics, nullptr);
        ASSERT_NE(sound, nullptr);
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(graphics->canBeUpdated);
        ASSERT_TRUE(sound->settingsPanel);
        sound->settingsPanel->Open();
        ASSERT_TRUE(screen->activeSelf());
    }
    // Searches under the screen's root, so it needs the pointer set by StartAndOpen. The checks
    // are EXPECT because a gtest ASSERT needs a function returning void, and the streamed name
    // tells which control failed.
    template <class T>
    T& Control(const char* name) {
        engine::Transform* child = screen->transform().Find(name);
        EXPECT_NE(child, nullptr) << name;
        T* control = child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    // The switch's own change, as a click makes it (the avatar's may be hidden by then).
    static void Flip(engine::Toggle& control) { control.SetIsOn(!control.isOn()); }
    engine::Prefs& prefs() { return world().prefs(); }

    // Borrowed pointers into the loaded scene, null until StartAndOpen finds their objects; after
    // a restart they have to be looked up again.
    GraphicSettings* graphics = nullptr;
    Tarsel::SoundSettings* sound = nullptr;
    engine::SceneObject* screen = nullptr;
};

// Ties one toggle to the places where its state can be read: the control, the stored integer and
// the component's field.
struct SwitchCase {
    const char* control;
    const char* key;
    // A pointer to member lets one loop read a different field for each row, through
    // (*graphics).*c.value.
    bool GraphicSettings::*value;
    // The state expected while nothing is stored yet; one flip must give the opposite.
    bool firstStart;
};

// The rows start in both states, so flipping each once covers switching on as well as switching
// off.
constexpr SwitchCase kSwitches[] = {
    {"GreenTrailToggle", "greenTrailToggle", &GraphicSettings::greenTrailToggle, true},
    {"ArrowToggle", "arrowToggle", &GraphicSettings::arrowToggle, false},
    {"LinesToggle", "linesToggle", &GraphicSettings::linesToggle, true},
    {"GridToggle", "gridToggle", &GraphicSettings::gridToggle, false},
    {"AvatarToggle", "avatarToggle", &GraphicSettings::avatarToggle, true},
};

TEST_F(GraphicSettingsScreen, AFirstStartShowsTheDefaultsOnTheControls) {
    StartAndOpen();
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(Control<engine::Toggle>(c.control).isOn(), c.firstStart);
        // The fallback of -1 tells a key that was never written apart from a stored 0.
        EXPECT_EQ(prefs().GetInt(c.key, -1), c.firstStart ? 1 : 0) << "stored by the first load";
    }
    EXPECT_EQ(Control<engine::Slider>("TrailIntensitySlider").value(), 8.0f);
    EXPECT_EQ(Control<engine::Slider>("ResolutionSlider").value(),
              static_cast<float>(GraphicSettings::DefaultResolution()));
    EXPECT_EQ(Control<engine::Slider>("LanguageSlider").value(),
              static_cast<float>(Tarsel::LocalizationManager::instance()->currentLang));
    EXPECT_EQ(Control<engine::Text>("NumberTrailIntensity").text(), "Ball Trail Intensity: 8");
    EXPECT_EQ(Control<engine::Text>("ResolutionTitle").text(),
              GraphicSettings::ResolutionCaption(GraphicSettings::DefaultResolution()));
    // The hint stays hidden while the language slider matches the running language.
    EXPECT_FALSE(screen->transform().Find("LanguageHint")->gameObject().activeSelf());
}

// The aids' switches are stored a tenth of a second after the flick; the avatar's is applied
// and stored at once.
TEST_F(GraphicSettingsScreen, EachSwitchChangesItsSettingAndItsStoredValue) {
    StartAndOpen();
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.control);
        // The key is wrapped in std::string because comparing two char pointers would compare
        // addresses, not text.
        const bool delayed = std::string(c.key) != "avatarToggle";
        Flip(Control<engine::Toggle>(c.control));
        EXPECT_EQ((*graphics).*c.value, !c.firstStart);
        // Right after the flip a delayed switch still has its old value stored, while the avatar's
        // already has the new one. GreenTrailToggle gives true == true, so the old 1 is expected;
        // AvatarToggle gives false == true, so the new 0 is.
        EXPECT_EQ(prefs().GetInt(c.key, -1), delayed == c.firstStart ? 1 : 0);
        Step(8, kFrame);  // past 0.1 s
        EXPECT_EQ(prefs().GetInt(c.key, -1), c.firstStart ? 0 : 1);
    }
    // A second pass over the finished store, since the check inside the loop sees each key only
    // before the later switches are flipped.
    for (const SwitchCase& other : kSwitches) {
        EXPECT_EQ(prefs().GetInt(other.key, -1), other.firstStart ? 0 : 1)
            << other.key << ": a later switch keeps the earlier ones";
    }
}

TEST_F(GraphicSettingsScreen, TheSlidersApplyTheirValuesAtOnce) {
    StartAndOpen();
    using Kind = engine::RenderPipelineAsset::Kind;
    // The test keeps its own shared pointer so that it can read renderScale back after the sliders
    // have changed it.
    auto pipeline = std::make_shared<engine::RenderPipelineAsset>(Kind::Universal);
    engine::GraphicsSettings::SetRenderPipelineAsset(pipeline);

    auto& trail = Control<engine::Slider>("TrailIntensitySlider");
    // The fraction is kept in the field and in the store, but the caption cuts it off: 3.6 shows
    // as 3, where rounding would show 4.
    trail.SetValue(3.6f);
    EXPECT_FLOAT_EQ(graphics->trailIntensity, 3.6f) << "what the ball trail reads";
    EXPECT_FLOAT_EQ(prefs().GetFloat("trailIntensity", -1.0f), 3.6f);
    EXPECT_EQ(Control<engine::Text>("NumberTrailIntensity").text(), "Ball Trail Intensity: 3");
    trail.SetValue(25.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("trailIntensity", -1.0f), 10.0f) << "the slider's range";

    struct Level {
        float set;
        float level;
        const char* caption;
    };
    auto& resolution = Control<engine::Slider>("ResolutionSlider");
    // The level is the nearest whole number, not the truncated one: 2.6 becomes 3, which gives the
    // caption "Very High" and a render scale of 1 + 0.25 * 3 = 1.75, while 0.2 falls to 0 and
    // leaves the scale at 1.
    for (const Level& c :
         {Level{4.0f, 4.0f, "Resolution: Extreme"}, Level{0.2f, 0.0f, "Resolution: Low"},
          Level{2.6f, 3.0f, "Resolution: Very High"}}) {
        SCOPED_TRACE(c.set);
        resolution.SetValue(c.set);
        EXPECT_EQ(graphics->resolutionSlider, c.level) << "whole levels";
        EXPECT_EQ(prefs().GetFloat("resolution", -1.0f), c.level);
        EXPECT_EQ(Control<engine::Text>("ResolutionTitle").text(), c.caption);
        EXPECT_FLOAT_EQ(pipeline->renderScale, 1.0f + 0.25f * c.level) << "the eye scale";
    }

    const auto running = static_cast<int>(Tarsel::LocalizationManager::instance()->currentLang);
    // Picks a language that surely differs from the running one: 1 if 3 is running, otherwise 3.
    const int other = running == 3 ? 1 : 3;
    auto& language = Control<engine::Slider>("LanguageSlider");
    engine::SceneObject& hint = screen->transform().Find("LanguageHint")->gameObject();
    language.SetValue(static_cast<float>(other));
    EXPECT_EQ(prefs().GetInt("language", -1), other);
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(static_cast<int>(Tarsel::LocalizationManager::instance()->currentLang), running)
        << "the running texts stay until the next start";
    // Going back to the running language must store it again and hide the hint, as no change is
    // pending any more.
    language.SetValue(static_cast<float>(running));
    EXPECT_EQ(prefs().GetInt("language", -1), running);
    EXPECT_FALSE(hint.activeSelf());
}

// The program ends with the player's choices stored and starts again: the controls show them.
TEST_F(GraphicSettingsScreen, TheNextStartShowsTheStoredValues) {
    StartAndOpen();
    Flip(Control<engine::Toggle>("ArrowToggle"));
    Flip(Control<engine::Toggle>("GreenTrailToggle"));
    Flip(Control<engine::Toggle>("AvatarToggle"));
    Control<engine::Slider>("TrailIntensitySlider").SetValue(2.0f);
    // Lets the delayed switches reach the store before it is saved; without these frames the arrow
    // and green trail choices would still have their old values there.
    Step(8, kFrame);
    // A value outside a slider's range, as an older store may hold, reads as the nearest end.
    prefs().SetFloat("resolution", 7.0f);
    prefs().Save();

    ReopenWorld();
    // Gtest calls SetUp once per test, so the second start has to call it by hand.
    SetUp();
    // The old pointers refer to objects of the first world. Once cleared, they make the null
    // checks in StartAndOpen fail if the new scene lacks an object, instead of passing on a stale
    // address.
    graphics = nullptr;
    screen = nullptr;
    StartAndOpen();
    struct Shown {
        const char* control;
        bool on;
    };
    // The lines and grid switches were never touched and must still show their first-start states
    // beside the three flipped ones.
    for (const Shown& c :
         {Shown{"ArrowToggle", true}, Shown{"GreenTrailToggle", false},
          Shown{"AvatarToggle", false}, Shown{"LinesToggle", true}, Shown{"GridToggle", false}}) {
        EXPECT_EQ(Control<engine::Toggle>(c.control).isOn(), c.on) << c.control;
    }
    EXPECT_FALSE(graphics->greenTrailToggle);
    EXPECT_FALSE(graphics->avatarToggle);
    EXPECT_EQ(Control<engine::Slider>("TrailIntensitySlider").value(), 2.0f);
    EXPECT_EQ(graphics->trailIntensity, 2.0f);
    EXPECT_EQ(Control<engine::Slider>("ResolutionSlider").value(), 4.0f);
    EXPECT_EQ(graphics->resolutionSlider, 4.0f);
    // The stored 7 is not just shown as 4: the corrected value is written back to the store too.
    EXPECT_EQ(prefs().GetFloat("resolution", -1.0f), 4.0f);
    EXPECT_EQ(Control<engine::Text>("ResolutionTitle").text(), "Resolution: Extreme");
}

}  // namespace
