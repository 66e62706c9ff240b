/*
 * Follows a volume from the stored preferences through the sliders to audio sources, labels and
 * mixer parameters, and back into the preferences when a slider or switch changes. The tests call
 * Build themselves, so that one can store values before the settings load them. After that a test
 * moves a slider field and calls UpdateVolumes, which applies and stores it, while LoadVolumes or
 * opening the panel brings stored values back. The developer controls at the end set mixer
 * parameters directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "presentation/AudioMixerVolumeAdjuster.h"
#include "presentation/AudioSelector.h"
#include "presentation/DebugAudio.h"
#include "presentation/MainMenuAudio.h"
#include "presentation/Music.h"
#include "presentation/SoundSettings.h"
#include "round/GolfManager.h"
#include "scenes/SoundScenes.h"
#include "shot/BounceSounds.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioSource;
using engine::SceneObject;
using namespace Tarsel;

TEST(SoundSettingsMixer, SliderValuesBecomeDecibels) {
    struct Case {
        float slider;
        float db;
    };
    // Two straight lines meet at 5: below it a step is worth 16 dB, above it 4 dB. So 2.5 gives
    // (2.5 - 5) * 16 = -40 and 7.5 gives (7.5 - 5) * 4 = 10.
    for (const Case c : {Case{0.0f, -80.0f}, Case{2.5f, -40.0f}, Case{4.9f, -1.6f},
                         Case{5.0f, 0.0f}, Case{7.5f, 10.0f}, Case{10.0f, 20.0f}}) {
        EXPECT_NEAR(SoundSettings::GetValueForMixer(c.slider), c.db, 1e-4f) << c.slider;
    }
}

// The sound settings on the game manager's object, placed with the game's own builder.
class SoundSettingsTest : public testing_support::WorldTest {
protected:
    // Without withToggle the switch and labels placed by the builder stay. With it they are
    // replaced after the builder has run: the new toggle's listener counts each change before
    // passing it on, and the music and voice labels are bare texts.
    void Build(bool withToggle = true) {
        managers = &Create("Managers");
        managers->SetActive(false);
        settings = &managers->AddComponent<SoundSettings>();
        managers->AddComponent<GolfManager>();
        managers->AddComponent<Music>();
        auto& bounce = Create("Ball").AddComponent<BounceSounds>();
        Scenes::AddGameLogicSound(scene(), *managers, nullptr, bounce);
        if (withToggle) {
            toggle = &Create("VoiceToggle").AddComponent<engine::Toggle>();
            toggle->onValueChanged.AddListener([this](bool on) {
                ++toggled;
                settings->OnVoiceChatToggle(on);
            });
            settings->voiceChatToggle = toggle;
        }
        if (withToggle) {
            for (auto* label : {&settings->numberMusic, &settings->numberVoice}) {
                *label = &Create("Label").AddComponent<engine::Text>();
            }
        }
        managers->SetActive(true);  // the game manager's enabling loads the settings
    }
    // The check on GetFloat matters because 0 dB is also an expected level, and a name the mixer
    // does not know could return the same 0.
    float Param(const char* name) {
        float db = 0.0f;
        EXPECT_TRUE(settings->mixer->GetFloat(name, db)) << name;
        return db;
    }
    engine::Prefs& prefs() { return world().prefs(); }

    SceneObject* managers = nullptr;
    SoundSettings* settings = nullptr;
    engine::Toggle* toggle = nullptr;
    int toggled = 0;
};

TEST_F(SoundSettingsTest, TheFirstRunWritesEveryKeyWithItsDefault) {
    EXPECT_FALSE(prefs().HasKey("musicVolume"));
    Build();
    struct Case {
        const char* key;
        float value;
    };
    for (const Case c : {Case{"musicVolume", 5}, Case{"ambientVolume", 5}, Case{"fxVolume", 5},
                         Case{"commentsVolume2", 0}, Case{"uiVolume", 5}, Case{"audienceVolume", 5},
                         Case{"voiceChatVolume", 5}}) {
        EXPECT_TRUE(prefs().HasKey(c.key)) << c.key;
        // The fallback of -1 lies outside the sliders' range, so an absent key cannot pass for a
        // default, not even for the comments' 0.
        EXPECT_EQ(prefs().GetFloat(c.key, -1.0f), c.value) << c.key;
    }
    EXPECT_EQ(prefs().GetInt("VoiceChatEnabled", -1), 1);
    EXPECT_EQ(Param("VoiceChatVolume"), 0.0f);
    EXPECT_TRUE(settings->canBeUpdated);
    EXPECT_FALSE(settings->firstInitialization);
    EXPECT_EQ(toggled, 0) << "loading shows the stored switch without switching voice chat";
}

TEST_F(SoundSettingsTest, StoredVolumesReachTheSourcesTheLabelsAndTheVoiceChannel) {
    prefs().SetFloat("fxVolume", 3.0f);
    prefs().SetFloat("uiVolume", 8.0f);
    prefs().SetFloat("musicVolume", 6.7f);
    prefs().SetFloat("voiceChatVolume", 7.5f);
    Build();
    for (const auto& fx : settings->fxSources) {
        EXPECT_FLOAT_EQ(fx->volume, 0.3f);
    }
    // Without this an empty list would let the loop pass with nothing checked.
    ASSERT_FALSE(settings->uiSources.empty());
    for (const auto& ui : settings->uiSources) {
        EXPECT_FLOAT_EQ(ui->volume, 0.8f);
    }
    EXPECT_EQ(settings->numberMusic->text(), "6") << "whole numbers, cut";
    EXPECT_EQ(settings->numberVoice->text(), "7.5") << "the voice value as it is";
    EXPECT_EQ(Param("VoiceChatVolume"), 10.0f);
    settings->voiceSlider = 0.0f;
    settings->UpdateVolumes();
    EXPECT_EQ(Param("VoiceChatVolume"), -80.0f) << "a voice slider at 0 mutes the channel";
    EXPECT_EQ(prefs().GetFloat("voiceChatVolume", -1.0f), 0.0f) << "stored at once";
}

TEST_F(SoundSettingsTest, NothingIsAppliedBeforeTheFirstLoad) {
    SceneObject& object = Create("Settings");
    // No game manager stands on this object, so nothing loads the settings and UpdateVolumes has
    // to leave both sides alone: the source keeps its 1.0 where the slider would give 0.2, and no
    // key is written.
    auto& early = object.AddComponent<SoundSettings>();
    early.fxSources = {&Create("Fx").AddComponent<AudioSource>()};
    early.fxSlider = 2.0f;
    early.UpdateVolumes();
    EXPECT_FLOAT_EQ(early.fxSources.front()->volume, 1.0f);
    EXPECT_FALSE(prefs().HasKey("fxVolume"));
}

TEST_F(SoundSettingsTest, AnAmbientTrackFollowsTheAmbientSliderOnly) {
    Build();
    SceneObject& ambient = Create("AmbientSound");
    ambient.SetActive(false);
    auto& track = ambient.AddComponent<AudioSource>();
    auto& selector = ambient.AddComponent<AudioSelector>();
    selector.SetIsCurrentMusic(false);
    ambient.SetActive(true);

    // The two sliders differ, so the volume tells which one is followed: 0.2 for ambience, 0.9 if
    // it were music. Marking the same track as music further down moves it to the music slider's
    // 0.3.
    settings->musicSlider = 9.0f;
    settings->ambientSlider = 2.0f;
    settings->UpdateVolumes();
    EXPECT_FLOAT_EQ(track.volume, 0.2f) << "ambience follows the ambient slider";
    settings->musicSlider = 3.0f;
    settings->UpdateVolumes();
    EXPECT_FLOAT_EQ(track.volume, 0.2f) << "and not the music slider";
    EXPECT_FALSE(settings->SelectorIsMusic());
    selector.SetIsCurrentMusic(true);
    settings->UpdateVolumes();
    EXPECT_FLOAT_EQ(track.volume, 0.3f);
}

TEST_F(SoundSettingsTest, AGameStartKeepsTheVoiceChatChoiceMadeElsewhere) {
    Build();
    // The voice control switched voice chat off after the settings were loaded.
    prefs().SetInt("VoiceChatEnabled", 0);
    // Only the preference was changed, so the toggle is now out of date; the game start must not
    // write the toggle's state back over the stored 0.
    settings->OnGameStarted();
    EXPECT_EQ(prefs().GetInt("VoiceChatEnabled", -1), 0);
    EXPECT_TRUE(toggle->isOn()) << "the panel shows the last load until it opens again";
    settings->LoadVolumes();
    EXPECT_FALSE(toggle->isOn());
    // The load turned the toggle and its listener ran once, passing on the same off state that was
    // stored. The SetIsOn below takes the same path through the listener, this time with a new
    // value.
    EXPECT_EQ(toggled, 1);
    EXPECT_EQ(prefs().GetInt("VoiceChatEnabled", -1), 0) << "showing it switched nothing";
    toggle->SetIsOn(true);
    EXPECT_EQ(prefs().GetInt("VoiceChatEnabled", -1), 1) << "the player's own change is kept";
}

TEST_F(SoundSettingsTest, OpeningTheSettingsScreenShowsTheStoredValuesAndSwitchesNothing) {
    Build(false);  // the screen of the builder, with its own switch and labels
    ASSERT_TRUE(settings->settingsPanel);
    ASSERT_TRUE(settings->voiceChatToggle);
    EXPECT_TRUE(settings->voiceChatToggle->isOn());
    // Changed in the preferences alone, so that only a new load on Open can bring the panel up to
    // date.
    prefs().SetInt("VoiceChatEnabled", 0);
    prefs().SetFloat("uiVolume", 2.0f);
    settings->settingsPanel->Open();
    EXPECT_TRUE(settings->settingsPanel->gameObject().activeSelf());
    EXPECT_FALSE(settings->voiceChatToggle->isOn());
    EXPECT_EQ(prefs().GetInt("VoiceChatEnabled", -1), 0);
    EXPECT_EQ(settings->numberUI->text(), "2");
    // The panel now shows off, so one click turns it on and goes through the builder's own wiring
    // to the preferences.
    settings->voiceChatToggle->Click();
    EXPECT_EQ(prefs().GetInt("VoiceChatEnabled", -1), 1) << "the player's switch is stored";
}

TEST_F(SoundSettingsTest, ResetGivesTheDefaultsBackAndStoresThem) {
    Build();
    // These are moved off their defaults and stored first, so the values read back can only come
    // from the reset. Voice goes from 10, which is 20 dB, back to 5 and 0 dB.
    settings->musicSlider = 1.0f;
    settings->commentsSlider = 9.0f;
    settings->voiceSlider = 10.0f;
    toggle->SetIsOn(false);
    settings->UpdateVolumes();
    settings->ResetToDefault();
    EXPECT_EQ(prefs().GetFloat("musicVolume", -1.0f), 5.0f);
    EXPECT_EQ(prefs().GetFloat("commentsVolume2", -1.0f), 0.0f);
    EXPECT_EQ(prefs().GetFloat("voiceChatVolume", -1.0f), 5.0f);
    EXPECT_EQ(prefs().GetInt("VoiceChatEnabled", -1), 1);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(Param("VoiceChatVolume"), 0.0f);
}

TEST_F(SoundSettingsTest, TheDeveloperPanelsSetExposedParameters) {
    Build();
    auto* debug = settings->debugAudio.get();
    ASSERT_NE(debug, nullptr);
    struct Case {
        void (DebugAudio::*handler)(float);
        const char* parameter;
        const char* logged;
    };
    for (const Case c :
         {Case{&DebugAudio::SetMusicGain, "MusicVolume", "Debug Audio: Set Music Gain: -12.5"},
          Case{&DebugAudio::SetAmbientGain, "AmbientVolume",
               "Debug Audio: Set Ambient Gain: -12.5"},
          Case{&DebugAudio::SetUIGain, "UIVolume", "Debug Audio: Set UI Gain: -12.5"},
          Case{&DebugAudio::SetSFXGain, "SFXVolume", "Debug Audio: Set SFX Gain: -12.5"},
          Case{&DebugAudio::SetCommentsGain, "CommentsVolume",
               "Debug Audio: Set Comments Gain: -12.5"},
          Case{&DebugAudio::SetAudienceGain, "AudienceVolume", nullptr}}) {
        // Cleared for each handler, so that an empty log in the audience case speaks for that call
        // alone.
        log().Clear();
        (debug->*c.handler)(-12.5f);
        EXPECT_EQ(Param(c.parameter), -12.5f) << c.parameter;
        if (c.logged != nullptr) {
            EXPECT_TRUE(log().ContainsExactly(c.logged)) << c.parameter;
        } else {
            EXPECT_TRUE(log().entries().empty()) << c.parameter;
        }
    }
    debug->SetVoiceChatGain(3.0f);
    EXPECT_TRUE(log().ContainsExactly("Debug Audio: Set Voice Chat Gain: 3"));
    EXPECT_EQ(Param("VoiceChatVolume"), 0.0f) << "logged only";

    settings->mixer->SetFloat("SFXVolume", -6.0f);
    SceneObject& knob = Create("Knob");
    // The mixer, the parameter's name and the text are set before activation, because that is when
    // the current level is read and written out as "-6db".
    knob.SetActive(false);
    auto& adjuster = knob.AddComponent<AudioMixerVolumeAdjuster>();
    adjuster._mixer = settings->mixer;
    adjuster._exposedVariable = "SFXVolume";
    adjuster._text = &Create("Readout").AddComponent<engine::Text>();
    knob.SetActive(true);
    EXPECT_EQ(adjuster._text->text(), "-6db");
    adjuster.SetVolume(4.5f);
    EXPECT_EQ(Param("SFXVolume"), 4.5f);
    EXPECT_EQ(adjuster._text->text(), "4.5db");
}

}  // namespace
