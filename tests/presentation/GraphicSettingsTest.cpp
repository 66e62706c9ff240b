#include <gtest/gtest.h>

#include <string>

#include "core/LocalizationManager.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "platform/VRController.h"
#include "platform/VRControllerDummy.h"
#include "presentation/GraphicSettings.h"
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
    void TearDown() override { VRController::SetHelper(nullptr); }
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

}  // namespace
