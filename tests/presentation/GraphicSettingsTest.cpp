#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "platform/VRController.h"
#include "platform/VRControllerDummy.h"
#include "presentation/GraphicSettings.h"
#include "shot/ControllerSelector.h"
#include "tests/support/WorldTest.h"

namespace {

using namespace Tarsel;

class Headset : public VRControllerDummy {
public:
    explicit Headset(int model) : model_(model) {}
    int GetModel() override { return model_; }

private:
    int model_;
};

// The graphic settings of a first start: nothing stored yet, the running language chosen by
// the localisation.
class GraphicSettingsTest : public testing_support::WorldTest {
protected:
    // The controller is handed a plain pointer to headset_, so it is cleared here, before the
    // fixture's members are destroyed.
    void TearDown() override { VRController::SetHelper(nullptr); }
    // The model and the running language are set before the settings are added and stepped, since
    // the defaults depend on them. The localisation component is disabled and given its language
    // by hand, so the caller decides it.
    GraphicSettings& Start(int model, Languages running) {
        headset_ = std::make_unique<Headset>(model);
        VRController::SetHelper(headset_.get());
        auto& localization = Create("Localization").AddComponent<LocalizationManager>();
        localization.SetEnabled(false);
        localization.currentLang = running;
        engine::SceneObject& object = Create("Managers");
        auto& settings = object.AddComponent<GraphicSettings>();
        settings.resolutionTitle = &Create("Resolution").AddComponent<engine::Text>();
        settings.languageTitle = &Create("Language").AddComponent<engine::Text>();
        settings.numberTrailIntensity = &Create("Trail").AddComponent<engine::Text>();
        hint_ = &Create("Hint");
        settings.languageHint = hint_;
        Step();
        return settings;
    }
    engine::Prefs& prefs() { return world().prefs(); }

    std::unique_ptr<Headset> headset_;
    engine::SceneObject* hint_ = nullptr;
};

struct FirstStart {
    const char* name;
    int model;
    float resolution;
    const char* caption;
};

class GraphicSettingsByHeadset : public GraphicSettingsTest,
                                 public testing::WithParamInterface<FirstStart> {};

TEST_P(GraphicSettingsByHeadset, TheFirstStartStoresEveryDefault) {
    GraphicSettings& settings = Start(GetParam().model, Languages::en);
    EXPECT_EQ(settings.resolutionSlider, GetParam().resolution);
    EXPECT_EQ(settings.resolutionTitle->text(), GetParam().caption);
    EXPECT_EQ(prefs().GetFloat("resolution"), GetParam().resolution);
    // The first element fixes the pair type and the others convert to it. HasKey is asked apart
    // from the value, so that a fallback for an absent key cannot pass for a stored 0, as with
    // arrowToggle.
    for (auto [key, value] : {std::pair{"greenTrailToggle", 1},
                              {"arrowToggle", 0},
                              {"linesToggle", 1},
                              {"gridToggle", 0},
                              {"avatarToggle", 1}}) {
        ASSERT_TRUE(prefs().HasKey(key)) << key;
        EXPECT_EQ(prefs().GetInt(key), value) << key;
    }
    EXPECT_EQ(prefs().GetFloat("trailIntensity"), 8.0f);
    EXPECT_EQ(settings.trailIntensity, 8.0f);
    EXPECT_EQ(settings.numberTrailIntensity->text(), "Ball Trail Intensity: 8");
    EXPECT_EQ(settings.trailColor.r, 1.0f);
    EXPECT_EQ(settings.trailColor.b, 1.0f);
}

// Model 1 starts at resolution 1, while 2 and the unknown 0 both get 2. The name ends up in the
// test's name, where GoogleTest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Headsets, GraphicSettingsByHeadset,
                         testing::Values(FirstStart{"FirstGeneration", 1, 1.0f,
                                                    "Resolution: Medium"},
                                         FirstStart{"Later", 2, 2.0f, "Resolution: High"},
                                         FirstStart{"Unknown", 0, 2.0f, "Resolution: High"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GraphicSettingsTest, TheFirstStartKeepsTheDetectedLanguage) {
    GraphicSettings& settings = Start(2, Languages::es);
    EXPECT_EQ(settings._currentLang, Languages::es);
    EXPECT_EQ(prefs().GetInt("language"), static_cast<int>(Languages::es))
        << "English is not written over the language of the first start";
    EXPECT_EQ(settings.languageTitle->text(), "Español");
    EXPECT_FALSE(hint_->activeSelf());
}

TEST_F(GraphicSettingsTest, ADifferentLanguageShowsTheHintAndIsStored) {
    GraphicSettings& settings = Start(2, Languages::en);
    // The slider carries the language as a number: 3 differs from the running English and brings
    // up the hint, while 0 below is English again and takes it away.
    settings.languageSlider = 3.0f;
    settings.UpdateLanguageSettings();
    EXPECT_TRUE(hint_->activeSelf());
    EXPECT_EQ(prefs().GetInt("language"), 3);
    EXPECT_EQ(LocalizationManager::instance()->currentLang, Languages::en)
        << "the running texts stay until the next start";
    settings.languageSlider = 0.0f;
    settings.UpdateLanguageSettings();
    EXPECT_FALSE(hint_->activeSelf());
}

TEST_F(GraphicSettingsTest, ResettingTurnsTheAvatarOffAndWhitensTheTrail) {
    GraphicSettings& settings = Start(2, Languages::en);
    // Red has a green part of 0, and that is saved first, so a stored trailGreen of 1 shows that
    // the reset wrote white over it.
    settings.trailColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    settings.SaveColor();
    settings.ResetToDefault();
    EXPECT_EQ(prefs().GetInt("avatarToggle", 1), 0);
    EXPECT_EQ(prefs().GetFloat("trailGreen"), 1.0f);
}

struct HslCase {
    float h, s, l;
    float r, g, b;
};

// Hue is in degrees; saturation and lightness run from 0 to 1. For 60, 1, 0.75 the chroma is (1 -
// |2 * 0.75 - 1|) * 1 = 0.5 and the base 0.75 - 0.25 = 0.5, so red and green reach 1 and blue
// stays at 0.5. The hue -120 counts as 240, which is blue.
TEST(GraphicSettingsColour, HslGivesWhiteAtTheCentreAndFullColourAtTheRim) {
    for (const HslCase& c : {HslCase{0, 0, 1, 1, 1, 1},                // wheel centre
                             HslCase{0, 1, 0.5f, 1, 0, 0},             // rim, up
                             HslCase{120, 1, 0.5f, 0, 1, 0},           // green
                             HslCase{-120, 1, 0.5f, 0, 0, 1},          // a negative hue turns once
                             HslCase{360, 1, 0.5f, 0.5f, 0.5f, 0.5f},  // grey at 360
                             HslCase{60, 1, 0.75f, 1, 1, 0.5f}}) {
        const engine::Color colour = GraphicSettings::HSLtoRGB(c.h, c.s, c.l);
        EXPECT_NEAR(colour.r, c.r, 1e-5f) << c.h << " " << c.s << " " << c.l;
        EXPECT_NEAR(colour.g, c.g, 1e-5f) << c.h;
        EXPECT_NEAR(colour.b, c.b, 1e-5f) << c.h;
        EXPECT_EQ(colour.a, 1.0f);
    }
}

// The controller's club-hand trigger, pulled or not.
class Trigger : public VRControllerDummy {
public:
    // Holds the address of the test's flag, so the trigger can be pulled or let go between frames
    // without a new controller; the flag must outlive this object.
    explicit Trigger(const bool* held) : held_(held) {}
    bool Get(VRButton button, Controller) override {
        return *held_ && button == VRButton::SecondaryIndexTrigger;
    }

private:
    const bool* held_;
};

// The trail colour's wheel, a disc of radius 0.25 facing a pointer 5 m before it: the pointer's
// marker follows the ray on the wheel, and only a held trigger takes the colour under it.
TEST_F(GraphicSettingsTest, TheWheelGivesTheColourUnderThePointerWhileTheTriggerIsHeld) {
    GraphicSettings& settings = Start(2, Languages::en);
    bool held = false;
    VRController::SetImpl(std::make_unique<Trigger>(&held));
    engine::SceneObject& wheel = Create("Wheel");
    wheel.transform().SetPosition(engine::Vector3(0.0f, 1.5f, 0.0f));
    engine::SceneObject& disc = Create(GraphicSettings::kWheelCollider);
    // With false the local pose is kept, which centres the disc on the wheel at height 1.5. Its
    // half width of 0.25 equals colorVectorMaxLength, so the box reaches as far as the colours do.
    disc.transform().SetParent(&wheel.transform(), false);
    disc.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(0.5f, 0.5f, 0.01f));
    engine::SceneObject& other = Create("PanelBehind");
    other.transform().SetPosition(engine::Vector3(0.0f, 10.0f, 0.0f));
    other.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(4.0f, 4.0f, 0.01f));
    engine::SceneObject& pointer = Create("Pointer");
    settings.selector = &pointer.AddComponent<ControllerSelector>();
    settings.colorWheelObject = &wheel;
    settings.colorVectorMaxLength = 0.25f;
    settings.colorSelector = &Create("Selector");
    settings.colorIndicator = &Create("Indicator");
    settings.colorBox = &Create("Box").AddComponent<engine::Image>();

    struct Case {
        const char* name;
        float x, y;  // on the wheel
        bool held;
        engine::Color expected;
    };
    const engine::Color white(1, 1, 1, 1);
    // The hue is the angle from straight up, growing to the right; the distance from the centre
    // over 0.25 is the saturation, while lightness falls from 1 to 0.5. Half way up: 0.125 / 0.25
    // = 0.5, lightness 0.75, chroma 0.5 * 0.5 = 0.25, base 0.75 - 0.125 = 0.625, hence red 0.875
    // and the rest 0.625. The case without the trigger comes first because it expects the
    // untouched white of the start.
    for (const Case& c :
         {Case{"rim up, not held", 0.0f, 0.25f, false, white},
          Case{"centre", 0.0f, 0.0f, true, white},
          Case{"rim up", 0.0f, 0.2499f, true, engine::Color(1, 0, 0, 1)},
          Case{"rim right", 0.2499f, 0.0f, true, engine::Color(0.5f, 1, 0, 1)},
          Case{"rim left", -0.2499f, 0.0f, true, engine::Color(0.5f, 0, 1, 1)},
          Case{"half way up", 0.0f, 0.125f, true, engine::Color(0.875f, 0.625f, 0.625f, 1)}}) {
        SCOPED_TRACE(c.name);
        held = c.held;
        const engine::Vector3 on(c.x, 1.5f + c.y, 0.0f);
        pointer.transform().SetPosition(on - engine::Vector3(0.0f, 0.0f, 5.0f));
        const engine::Vector3 indicatorBefore = settings.colorIndicator->transform().position();
        Step();
        // The tolerance leaves room for the box's thickness: its front face lies 0.005 before the
        // plane of the wheel.
        EXPECT_NEAR((settings.colorSelector->transform().position() - on).magnitude(), 0.0f, 0.01f)
            << "the marker follows the pointer";
        EXPECT_NEAR(settings.trailColor.r, c.expected.r, 1e-3f);
        EXPECT_NEAR(settings.trailColor.g, c.expected.g, 1e-3f);
        EXPECT_NEAR(settings.trailColor.b, c.expected.b, 1e-3f);
        if (c.held) {
            EXPECT_EQ(settings.colorIndicator->transform().position(),
                      settings.colorSelector->transform().position());
            EXPECT_NEAR(prefs().GetFloat("trailGreen", -1.0f), c.expected.g, 1e-3f) << "saved";
            EXPECT_NEAR(settings.colorBox->color().b, c.expected.b, 1e-3f) << "the swatch";
        } else {
            EXPECT_EQ(settings.colorIndicator->transform().position(), indicatorBefore);
        }
    }
    // Another collider under the ray is not the wheel.
    const engine::Vector3 marker = settings.colorSelector->transform().position();
    // The ray now meets PanelBehind at height 10, with the trigger still held from the last case,
    // and the marker has to stay where it was.
    pointer.transform().SetPosition(engine::Vector3(0.0f, 10.0f, -5.0f));
    Step();
    EXPECT_EQ(settings.colorSelector->transform().position(), marker);
    // The trigger points at the local flag, so it is taken out before the flag goes out of scope;
    // TearDown clears only the helper.
    VRController::SetImpl(nullptr);
}

TEST_F(GraphicSettingsTest, TheDeveloperSwitchShowsAndHidesEveryDeveloperDisplay) {
    GraphicSettings& settings = Start(2, Languages::en);
    settings.debugTextPanel = &Create("TextPanel");
    settings.debugCameraPanel = &Create("CameraPanel");
    settings.debugTexts = {&Create("Text1").AddComponent<engine::Text>(),
                           &Create("Text2").AddComponent<engine::Text>()};
    auto& cb = Create("Switch").AddComponent<engine::Toggle>();
    // Going off, on and off again shows that the displays take the switch's state and are not
    // merely flipped.
    for (const bool on : {false, true, false}) {
        cb.SetIsOnWithoutNotify(on);
        settings.EnableDebugTexts(cb);
        EXPECT_EQ(settings.debugTextPanel->activeSelf(), on);
        EXPECT_EQ(settings.debugCameraPanel->activeSelf(), on);
        for (const auto& text : settings.debugTexts) {
            EXPECT_EQ(text->gameObject().activeSelf(), on);
        }
    }
}

}  // namespace
