/*
 * Plays the game's music through frames of simulated time and reads which clip sounds, how loud
 * and in which mixer group. SetUp registers short made-up clips and builds the managers with the
 * game's own builder; menu and game scenes are loaded beside them and unloaded again, so Music and
 * the settings last through a test while the scenes' sources come and go. After a menu load
 * CheckMusicPrefs starts the tune, and PlayTournamentMusic then switches between the tune on the
 * parent object and the mode's music on its child. A frame lasts 0.02 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "presentation/AudioSelector.h"
#include "presentation/DroneCameraAudio.h"
#include "presentation/MainMenuAudio.h"
#include "presentation/Music.h"
#include "presentation/SoundSettings.h"
#include "round/GolfManager.h"
#include "scenes/SoundScenes.h"
#include "shot/BounceSounds.h"
#include "tests/support/WorldTest.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;
using namespace Tarsel;

// One channel at 1000 samples a second, so the length in samples is the seconds times 1000: a 3 s
// loop has 3000. The level is a constant 0.1, as the tests look at names, times and volumes and
// not at the sound.
void AddClip(const std::string& name, float seconds) {
    engine::AudioSystem::Get().RegisterClip(AudioClip::Create(
        name, 1, 1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.1f)));
}

// The "GameLogic" sound of the game's own builder, and the menu scene's music object loaded and
// unloaded as the menu scene is.
class MusicTest : public testing_support::WorldTest {
protected:
    void SetUp() override {
        // The clips are registered before a builder runs, because they are asked for by name.
        // Their lengths matter to the tests: a start piece ends after 1 s so that its loop can
        // follow, and a tune of 20 s does not run out within a test.
        for (const char* tune : {"MainMenuTune1", "MainMenuTune2", "MainMenuTune3"}) {
            AddClip(tune, 20.0f);
        }
        for (const char* piece : {"GolfCourseStart", "ZelkStart", "DrivingRangeStart"}) {
            AddClip(piece, 1.0f);
        }
        for (const char* loop : {"GolfCourseLoop", "ZelkLoop", "DrivingRangeLoop",
                                 "PuttingGreenLoop", "MiniGolfLoop", "MedalLoop", "OnlineLoop"}) {
            AddClip(loop, 3.0f);
        }
        for (const char* piece : {"GameStartGolfCourse", "GameStartDrivingRange",
                                  "GameStartPuttingGreen", "GameStartMiniGolf", "ForestAmbience"}) {
            AddClip(piece, 2.0f);
        }
        SceneObject& managers = Create("Managers");
        // Kept inactive while the components are added and wired, so that they start with their
        // references in place.
        managers.SetActive(false);
        settings = &managers.AddComponent<SoundSettings>();
        gm = &managers.AddComponent<GolfManager>();
        music = &managers.AddComponent<Music>();
        auto& bounce = Create("Ball").AddComponent<BounceSounds>();
        Scenes::AddGameLogicSound(scene(), managers, nullptr, bounce);
        managers.SetActive(true);
        Step();
    }

    // The load is additive, so the managers stay alive beside the new scene. It finishes over
    // later frames, hence the bounded wait before the scene is taken from the operation.
    engine::Scene& Load(const std::string& name, std::function<void(engine::Scene&)> builder) {
        auto op = world().scenes().LoadBuilderAsync(name, "", std::move(builder),
                                                    engine::LoadSceneMode::Additive);
        RunUntil([&] { return op->isDone(); }, 10);
        return *op->scene();
    }
    void LoadMenu() {
        menuScene = &Load("Forest", [](engine::Scene& s) { Scenes::AddMenuMusic(s); });
        menu = menuScene->GetRootObjects().front()->GetComponentInChildren<MainMenuAudio>();
    }
    void UnloadMenu() {
        auto op = world().scenes().UnloadAsync(*menuScene);
        RunUntil([&] { return op->isDone(); }, 10);
        // The object goes with its scene, so Tune, Mode and ModeClip need a new LoadMenu first.
        menu = nullptr;
    }
    AudioSource& Tune() { return *menu->parentAudioSource(); }
    AudioSource& Mode() { return *menu->audioSource(); }
    std::string ModeClip() { return Mode().clip ? Mode().clip->name() : "none"; }

    SoundSettings* settings = nullptr;
    GolfManager* gm = nullptr;
    Music* music = nullptr;
    engine::Scene* menuScene = nullptr;
    MainMenuAudio* menu = nullptr;
};

TEST_F(MusicTest, EachMenuLoadPlaysTheNextTuneAndWrapsAround) {
    std::vector<std::string> heard;
    // Four loads for three tunes show the wrap: 1, 2, 3 and then 1 again. The place in the list
    // has to outlast the menu scene, which is gone between loads.
    for (int load = 0; load < 4; ++load) {
        LoadMenu();
        music->CheckMusicPrefs();
        EXPECT_TRUE(Tune().isPlaying());
        heard.push_back(Tune().clip->name());
        UnloadMenu();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"MainMenuTune1", "MainMenuTune2", "MainMenuTune3",
                                               "MainMenuTune1"}));
}

TEST_F(MusicTest, TheMenuMusicFadesInToTheStoredVolume) {
    world().prefs().SetFloat("musicVolume", 8.0f);
    LoadMenu();
    music->CheckMusicPrefs();
    EXPECT_TRUE(music->MusicActive());
    EXPECT_LT(Tune().volume, 0.1f);
    EXPECT_EQ(Tune().outputAudioMixerGroup, music->_musicMixer) << "the menu's track is music";
    // 123 frames are 2.46 s, just short of the fade's end; two more reach 2.5 s. The stored 8 on a
    // scale of 10 gives the volume 0.8.
    Step(123);
    EXPECT_LT(Tune().volume, 0.8f) << "still rising before 2.5 s";
    Step(2);
    EXPECT_FLOAT_EQ(Tune().volume, 0.8f);
    EXPECT_FLOAT_EQ(Mode().volume, 0.8f) << "the mode music gets the same volume";
}

TEST_F(MusicTest, AMenuMusicVolumeOfZeroKeepsModeAndSelectorMusicSilent) {
    world().prefs().SetFloat("musicVolume", 0.0f);
    LoadMenu();
    music->CheckMusicPrefs();
    EXPECT_FALSE(music->MusicActive());
    music->PlayTournamentMusic(ScoreType::PuttingGreen);
    EXPECT_FALSE(Mode().isPlaying());
    EXPECT_EQ(menu->currentTournamentMode(), ScoreType::None) << "the request never arrived";

    // The menu is left before the game scene loads. The last argument of AddAmbientSound marks the
    // track as music, so the music volume of 0 applies to it.
    gm->mainMenu = false;
    engine::Scene& game = Load(
        "ForestDR", [](engine::Scene& s) { Scenes::AddAmbientSound(s, "ForestAmbience", true); });
    Step();
    auto* track = game.GetRootObjects().front()->GetComponent<AudioSource>();
    EXPECT_EQ(track->clip->name(), "ForestAmbience");
    EXPECT_FALSE(track->isPlaying()) << "the selector plays only while music is active";
}

TEST_F(MusicTest, MenusOfTheModesSwitchTheMenuMusic) {
    struct Case {
        const char* name;
        std::vector<ScoreType> menus;
        std::string modeClip;  // after the menus, once the start pieces are over
        bool tunePlays;
    };
    // Course, target challenge and driving range begin with a start piece that hands over to a
    // loop; putting green, minigolf, match and medal have only a loop. Going from Classic straight
    // to Points keeps the course's music although the new mode is recorded, whereas a None between
    // them stops it and lets Points begin its own.
    const std::vector<Case> cases{
        {"course", {ScoreType::Classic}, "GolfCourseLoop", false},
        {"course then target challenge",
         {ScoreType::Classic, ScoreType::Points},
         "GolfCourseLoop",
         false},
        {"course, none, target challenge",
         {ScoreType::Classic, ScoreType::None, ScoreType::Points},
         "ZelkLoop",
         false},
        {"none after the course", {ScoreType::Classic, ScoreType::None}, "none", true},
        {"loops", {ScoreType::Minigolf, ScoreType::Match}, "OnlineLoop", false},
        {"medal", {ScoreType::Medal}, "MedalLoop", false},
        {"lessons leave the tune", {ScoreType::Learning}, "none", true},
        {"a loop after a start piece",
         {ScoreType::Distance, ScoreType::PuttingGreen},
         "PuttingGreenLoop",
         false},
        {"a start piece after a loop",
         {ScoreType::PuttingGreen, ScoreType::Distance},
         "DrivingRangeLoop",
         false},
    };
    for (const Case& c : cases) {
        // A freshly loaded menu for every case drops the mode left by the one before.
        LoadMenu();
        music->CheckMusicPrefs();
        Step(10);
        for (ScoreType type : c.menus) {
            music->PlayTournamentMusic(type);
            Step(5);
        }
        EXPECT_EQ(menu->currentTournamentMode(), c.menus.back()) << c.name;
        // After 3 s the 1 s start piece is over and its loop has taken the source, which the loop
        // flag below confirms.
        Step(150);
        EXPECT_EQ(ModeClip(), c.modeClip) << c.name;
        if (c.modeClip != "none") {
            EXPECT_TRUE(Mode().isPlaying()) << c.name;
            EXPECT_TRUE(Mode().loop) << c.name;
        }
        EXPECT_EQ(Tune().isPlaying(), c.tunePlays) << c.name;
        UnloadMenu();
    }
}

TEST_F(MusicTest, AfterTheModeMusicTheTuneFadesBackInFromItsStart) {
    world().prefs().SetFloat("musicVolume", 5.0f);
    LoadMenu();
    music->CheckMusicPrefs();
    // 4 s takes the tune past its fade and well into the clip, so a time near 0 later can only
    // mean a restart.
    Step(200);
    music->PlayTournamentMusic(ScoreType::Classic);
    EXPECT_FALSE(Tune().isPlaying());
    Step(20);
    music->PlayTournamentMusic(ScoreType::None);
    EXPECT_FALSE(Mode().isPlaying());
    EXPECT_FALSE(Mode().clip);
    EXPECT_TRUE(Tune().isPlaying());
    EXPECT_LT(Tune().time(), 0.05f) << "from its beginning";
    EXPECT_LT(Tune().volume, 0.05f);
    // 126 frames are 2.52 s, enough for the fade back to 5 / 10 = 0.5.
    Step(126);
    EXPECT_FLOAT_EQ(Tune().volume, 0.5f) << "over 2.5 s";
}

TEST_F(MusicTest, TwoPuttingGreenMenusStartTheLoopOnce) {
    LoadMenu();
    music->CheckMusicPrefs();
    music->PlayTournamentMusic(ScoreType::PuttingGreen);
    Step(25);
    // The same mode again after 0.5 s: a restart would bring the time back to about 0.
    music->PlayTournamentMusic(ScoreType::PuttingGreen);
    EXPECT_NEAR(Mode().time(), 0.5f, 1e-3f) << "not restarted";
}

TEST_F(MusicTest, VoiceChatMutesTheMusicAndGivesBackTheLevelOfTheStart) {
    auto mixer = music->_musicAudioMixer;
    float db = 0.0f;
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(music->defaultMusicGain, db);
    music->ApplyVoiceChatMute(true);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -80.0f);
    EXPECT_TRUE(music->muted);
    // -12 is not the muted level and stands in for a change made meanwhile: the second mute must
    // leave it alone, since muted is already set, and the unmute must replace it with
    // defaultMusicGain.
    mixer->SetFloat("MusicVolume", -12.0f);
    music->ApplyVoiceChatMute(true);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, -12.0f) << "muted once, not every frame";
    music->ApplyVoiceChatMute(false);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", db));
    EXPECT_EQ(db, music->defaultMusicGain) << "the level read at start, not the one set since";
    EXPECT_FALSE(music->muted);
}

TEST_F(MusicTest, AGameStartPlaysTheTrackAndThePieceOfTheMode) {
    struct Case {
        ScoreType type;
        bool isMusic;
        const char* piece;  // none: no piece for that mode
        const char* key;
    };
    // The player's sliders, stored as he moves them.
    settings->musicSlider = 9.0f;
    settings->ambientSlider = 3.0f;
    settings->UpdateVolumes();
    for (const Case c : {Case{ScoreType::Classic, false, "GameStartGolfCourse", "ambientVolume"},
                         Case{ScoreType::Distance, true, "GameStartDrivingRange", "musicVolume"},
                         Case{ScoreType::PuttingGreen, false, "GameStartPuttingGreen", nullptr},
                         Case{ScoreType::Minigolf, false, "GameStartMiniGolf", nullptr},
                         Case{ScoreType::Points, false, nullptr, nullptr}}) {
        gm->mainMenu = false;
        gm->scoreType = c.type;
        // A plain copy, because the builder runs during the load and captures the flag by value.
        const bool isMusic = c.isMusic;
        engine::Scene& game = Load("Game", [isMusic](engine::Scene& s) {
            Scenes::AddAmbientSound(s, "ForestAmbience", isMusic);
        });
        Step();
        settings->OnGameStarted();
        // Cleared after the load and the game start, so the line looked for below comes from the
        // calls that follow.
        log().Clear();
        music->ToggleAmbient();
        music->PlayOneShotTypeOfGame();
        auto* track = game.GetRootObjects().front()->GetComponent<AudioSource>();
        const std::string name = engine::EnumName(c.type);
        EXPECT_TRUE(track->isPlaying()) << name;
        EXPECT_TRUE(log().ContainsExactly("Play ambient")) << name;
        // A music track takes the music slider, 9 / 10 = 0.9, and an ambient one the ambient
        // slider, 3 / 10 = 0.3. The piece of the mode follows the music slider in both cases.
        EXPECT_FLOAT_EQ(track->volume, isMusic ? 0.9f : 0.3f) << name;
        EXPECT_EQ(track->outputAudioMixerGroup, isMusic ? music->_musicMixer : music->_ambientMixer)
            << name;
        AudioSource& piece = *music->_oneShotTypeOfGameSource;
        if (c.piece != nullptr) {
            EXPECT_TRUE(piece.isPlaying()) << name;
            EXPECT_EQ(piece.clip->name(), c.piece) << name;
            EXPECT_FLOAT_EQ(piece.volume, 0.9f) << name;
        } else {
            EXPECT_FALSE(piece.isPlaying()) << name;
        }
        // This source outlives the game scene. A piece lasts 2 s, so without the stop the one of
        // Minigolf would still sound in the Points case, which expects none.
        piece.Stop();
        auto op = world().scenes().UnloadAsync(game);
        RunUntil([&] { return op->isDone(); }, 10);
    }
}

TEST_F(MusicTest, AMenuMusicObjectWithoutItsSourcesComplains) {
    SceneObject& object = Create("AmbientSound");
    object.SetActive(false);
    SceneObject& child = SceneObject::Create("MainMenuAudio", object.transform());
    child.AddComponent<MainMenuAudio>();
    // Activation is what sets off the complaint, once the child is in place; neither it nor its
    // parent has an AudioSource.
    object.SetActive(true);
    EXPECT_TRUE(log().Contains("AudioSources cant be null"));
}

// The drone's music needs the music object's source to hand back to; a tune-less drone only
// silences the track.
TEST_F(MusicTest, TheDronesMusicNeedsItsParentsSourceAndPlaysNothingWithoutTunes) {
    SceneObject& bare = Create("AmbientSound");
    bare.SetActive(false);
    SceneObject::Create("DroneMusic", bare.transform()).AddComponent<DroneCameraAudio>();
    bare.SetActive(true);
    EXPECT_TRUE(log().Contains("Parent does not have an AudioSource attached"));

    engine::Scene& game = Load("Game", [](engine::Scene& s) {
        AudioSelector& selector = Scenes::AddAmbientSound(s, "ForestAmbience", false);
        Scenes::AddDroneMusic(selector);
    });
    auto* track = game.GetRootObjects().front()->GetComponent<AudioSource>();
    auto* drone = game.GetRootObjects().front()->GetComponentInChildren<DroneCameraAudio>(true);
    ASSERT_NE(drone, nullptr);
    drone->_audioClips.clear();
    // The track is given a clip and started by hand, so that both its silence after
    // PlayDroneAudio(true) and its return after false can be seen.
    track->clip = engine::AudioSystem::Get().Clip("ForestAmbience");
    track->Play();
    drone->PlayDroneAudio(true);
    EXPECT_FALSE(track->isPlaying());
    EXPECT_FALSE(drone->audioSource()->isPlaying());
    drone->PlayDroneAudio(false);
    EXPECT_TRUE(track->isPlaying());
}

}  // namespace
