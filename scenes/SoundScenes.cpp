/*
 * Builds the sound side of the scenes: the mixer and its groups, the sources and clips of the game
 * logic, the settings screen, and the music and trigger sounds of single scenes. AddGameLogicSound
 * comes first, as it creates the mixer and stores its groups in the Music component. The menu,
 * drone and trigger builders later fetch those groups through Music::instance() and leave the
 * output unset if there is no instance. The controls of the settings screen write straight into
 * SoundSettings and GraphicSettings through listeners. Clips are looked up by name in the
 * AudioSystem.
 */
#include "scenes/SoundScenes.h"

#include "scenes/CommentaryScene.h"

#include <algorithm>

#include <array>
#include <utility>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/VoiceChatUI.h"
#include "platform/TriggerAudio.h"
#include "presentation/AudioSelector.h"
#include "presentation/DebugAudio.h"
#include "presentation/DroneCameraAudio.h"
#include "presentation/GraphicSettings.h"
#include "presentation/InterfaceSound.h"
#include "presentation/MainMenuAudio.h"
#include "presentation/Music.h"
#include "presentation/SoundSettings.h"
#include "presentation/SoundSettingsMenu.h"
#include "round/EventManager.h"
#include "scenes/CourseLayers.h"
#include "shot/BounceSounds.h"
#include "shot/Club.h"
#include "shot/HoleSound.h"

namespace Tarsel::Scenes {

namespace {

std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioSystem::Get().Clip(name);
}

// Adds a source that plays into `group`, so that group's volume governs it. Callers set clip and
// blend themselves.
engine::AudioSource& SourceOn(engine::SceneObject& object,
                              std::shared_ptr<engine::AudioMixerGroup> group) {
    auto& source = object.AddComponent<engine::AudioSource>();
    source.outputAudioMixerGroup = std::move(group);
    return source;
}

// Creates the looping ambient object under the name and tag that SoundSettings and Music declare
// as constants. Using those constants keeps a lookup by name or tag working if they change. The
// menu and the ambient sound both start from this object.
engine::SceneObject& MusicObject(engine::Scene& scene) {
    engine::SceneObject& object = scene.CreateObject(SoundSettings::kAmbientSoundName);
    object.SetTag(Music::kAmbientSoundTag);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.loop = true;
    // Music follows the player wherever the scene puts him.
    source.spatialBlend = 0.0f;
    return object;
}

// The ball trail's colour wheel on the settings screen: a flat disc facing the player, its
// collider named for the wheel's ray, the pointer's and the choice's markers and the swatch.
void AddTrailColorWheel(engine::SceneObject& screen, GraphicSettings& graphics) {
    // One radius gives both the collider's size, 0.5 by 0.5, and the greatest length of the colour
    // vector, 0.25, so the area the ray can hit and the range of the choice stay in step.
    constexpr float kRadius = 0.25f;
    engine::SceneObject& wheel = engine::SceneObject::Create("TrailColorWheel", screen.transform());
    engine::SceneObject& disc =
        engine::SceneObject::Create(GraphicSettings::kWheelCollider, wheel.transform());
    disc.SetLayer(CourseLayers::kUI);
    disc.AddComponent<engine::BoxCollider>().SetSize(
        engine::Vector3(2.0f * kRadius, 2.0f * kRadius, 0.01f));
    graphics.colorWheelObject = &wheel;
    graphics.colorVectorMaxLength = kRadius;
    graphics.colorSelector = &engine::SceneObject::Create("ColorSelector", wheel.transform());
    graphics.colorIndicator = &engine::SceneObject::Create("ColorIndicator", wheel.transform());
    graphics.colorBox =
        &engine::SceneObject::Create("ColorBox", screen.transform()).AddComponent<engine::Image>();
    // The avatar's part: its switch, picture, loading marker and the two help texts.
    auto& avatarSwitch = engine::SceneObject::Create("AvatarToggle", screen.transform())
                             .AddComponent<engine::Toggle>();
    graphics.avatarToggleControl = &avatarSwitch.gameObject();
    // The listener holds a Ref and tests it before use, so a toggle that outlives the settings
    // does nothing. The same pattern guards the other listeners on this screen.
    engine::Ref<GraphicSettings> owner(&graphics);
    avatarSwitch.onValueChanged.AddListener([owner](bool on) {
        if (owner) {
            owner->avatarToggle = on;
            owner->UpdateSettings();  // shows or hides the local avatar at once
        }
    });
    graphics.avatarImage = &engine::SceneObject::Create("AvatarImage", screen.transform())
                                .AddComponent<engine::Image>();
    graphics.avatarLoading = &engine::SceneObject::Create("AvatarLoading", screen.transform());
    graphics.avatarLoading->SetActive(false);
    // Each pair joins an object's name to the address of the field that receives it, so both help
    // texts are created hidden by the same code.
    for (auto [name, field] : {std::pair{"TextNoAvatarHelp", &graphics.textNoAvatarHelp},
                               std::pair{"TextAvatarHelp", &graphics.textAvatarHelp}}) {
        engine::SceneObject& help = engine::SceneObject::Create(name, screen.transform());
        help.AddComponent<engine::Text>();
        help.SetActive(false);
        *field = &help;
    }
}

// The graphic settings' sliders and switches with their captions. A slider applies its value at
// once; the green aids' and putt trail's switches are only stored (their readers look them up),
// a tenth of a second later so that a quick flick back and forth writes once.
void AddGraphicControls(engine::SceneObject& screen, GraphicSettings& graphics) {
    // Captures by reference, which is fine because it is used up before this function returns. The
    // listeners below outlive the function and therefore capture by value.
    auto label = [&](const char* name) {
        return &engine::SceneObject::Create(name, screen.transform()).AddComponent<engine::Text>();
    };
    graphics.numberTrailIntensity = label("NumberTrailIntensity");
    graphics.resolutionTitle = label("ResolutionTitle");
    graphics.languageTitle = label("LanguageTitle");
    graphics.languageHint = &engine::SceneObject::Create("LanguageHint", screen.transform());
    engine::Ref<GraphicSettings> owner(&graphics);
    // Builds one slider from pointers to members: `value` names the field it writes and `apply`
    // the method that runs afterwards. Moving the trail slider to 7.5, for example, stores 7.5 in
    // trailIntensitySlider and then calls UpdateSettings. The order matters, as `apply` takes no
    // argument and has to find the new value in the field.
    auto slider = [&](const char* name, float max, bool whole, float GraphicSettings::*value,
                      void (GraphicSettings::*apply)()) {
        auto& control =
            engine::SceneObject::Create(name, screen.transform()).AddComponent<engine::Slider>();
        control.minValue = 0.0f;
        control.maxValue = max;
        control.wholeNumbers = whole;
        control.onValueChanged.AddListener([owner, value, apply](float v) {
            if (owner) {
                (*owner).*value = v;
                ((*owner).*apply)();
            }
        });
        return &control;
    };
    graphics.trailIntensityControl =
        slider("TrailIntensitySlider", 10.0f, false, &GraphicSettings::trailIntensitySlider,
               &GraphicSettings::UpdateSettings);
    // With whole numbers from 0 to 4 this slider has five positions, and the language slider, from
    // 0 to 3, has four. The trail intensity above moves freely between 0 and 10.
    graphics.resolutionControl =
        slider("ResolutionSlider", 4.0f, true, &GraphicSettings::resolutionSlider,
               &GraphicSettings::UpdateSettings);
    // Language has its own apply method, so moving this slider does not run UpdateSettings from
    // here.
    graphics.languageControl =
        slider("LanguageSlider", 3.0f, true, &GraphicSettings::languageSlider,
               &GraphicSettings::UpdateLanguageSettings);
    // The counterpart of `slider` for switches. The field changes at once, but the listener asks
    // for a delayed save and applies nothing itself.
    auto toggle = [&](const char* name, bool GraphicSettings::*value) {
        auto& control =
            engine::SceneObject::Create(name, screen.transform()).AddComponent<engine::Toggle>();
        control.onValueChanged.AddListener([owner, value](bool on) {
            if (owner) {
                (*owner).*value = on;
                owner->DelayedSaveSettings();
            }
        });
        return &control;
    };
    graphics.linesToggleControl = toggle("LinesToggle", &GraphicSettings::linesToggle);
    graphics.arrowToggleControl = toggle("ArrowToggle", &GraphicSettings::arrowToggle);
    graphics.gridToggleControl = toggle("GridToggle", &GraphicSettings::gridToggle);
    graphics.greenTrailToggleControl =
        toggle("GreenTrailToggle", &GraphicSettings::greenTrailToggle);
}

// The screen's labels beside its sliders and its voice-chat switch.
void AddSettingsScreen(engine::Scene& scene, SoundSettings& settings) {
    engine::SceneObject& screen = scene.CreateObject("SoundSettingsMenu");
    screen.SetActive(false);
    auto& menu = screen.AddComponent<SoundSettingsMenu>();
    // Menu and settings point at each other: the menu reaches the values through soundSettings,
    // and the settings reach their screen through settingsPanel.
    menu.soundSettings = &settings;
    settings.settingsPanel = &menu;
    auto label = [&](const char* name) {
        return &engine::SceneObject::Create(name, screen.transform()).AddComponent<engine::Text>();
    };
    settings.numberMusic = label("NumberMusic");
    settings.numberAmbient = label("NumberAmbient");
    settings.numberComments = label("NumberComments");
    settings.numberFX = label("NumberFX");
    settings.numberVoice = label("NumberVoice");
    settings.numberUI = label("NumberUI");
    settings.numberAudience = label("NumberAudience");
    auto& toggle = engine::SceneObject::Create("VoiceChatToggle", screen.transform())
                       .AddComponent<engine::Toggle>();
    engine::Ref<SoundSettings> owner(&settings);
    toggle.onValueChanged.AddListener([owner](bool on) {
        if (owner) {
            owner->OnVoiceChatToggle(on);
        }
    });
    settings.voiceChatToggle = &toggle;
    // The graphic controls appear only if a GraphicSettings sits on the same object as the
    // SoundSettings. Without one, the screen is built with the sound labels and the voice-chat
    // parts alone.
    if (auto* graphics = settings.GetComponent<GraphicSettings>()) {
        AddTrailColorWheel(screen, *graphics);
        AddGraphicControls(screen, *graphics);
    }
    // The voice button beside it shows what the switch set.
    engine::SceneObject& buttonObject =
        engine::SceneObject::Create("VoiceChatButton", screen.transform());
    auto& button = buttonObject.AddComponent<VoiceChatButton>();
    auto text = [&](const char* name) {
        return &engine::SceneObject::Create(name, buttonObject.transform())
                    .AddComponent<engine::Text>();
    };
    button.txtStatus = text("Status");
    button.txtUsersInChat = text("UsersInChat");
    button.txtError = text("Error");
    button.imgToggle = &engine::SceneObject::Create("Toggle", buttonObject.transform())
                            .AddComponent<engine::Image>();
    button.imgBackground = &buttonObject.AddComponent<engine::Image>();
    engine::Ref<VoiceChatButton> shown(&button);
    engine::Ref<engine::Toggle> from(&toggle);
    // This is a second listener on the same toggle, added after the one that passes the value to
    // the settings. It ignores the bool and hands over the toggle itself. Both Refs are tested
    // because the button and the toggle are separate objects.
    toggle.onValueChanged.AddListener([shown, from](bool) {
        if (shown && from) {
            shown->OnEnableChatClickFromSettings(*from);
        }
    });
}

}  // namespace

// Creates one group per name and exposes its volume under the name plus "Volume", for example
// "MusicVolume" for "Music". FindGroup is called elsewhere with these same strings, so a renamed
// group has to be renamed there as well.
std::shared_ptr<engine::AudioMixer> BuildGameMixer() {
    auto mixer = engine::AudioMixer::Create("GameMixer");
    for (const char* name :
         {"Music", "Ambient", "SFX", "UI", "Comments", "Audience", "VoiceChat"}) {
        mixer->ExposeVolume(std::string(name) + "Volume", mixer->AddGroup(name));
    }
    return mixer;
}

// Wires the game's persistent sound in dependency order: mixer, Music, commentary, interface, club
// and bounces, and finally the settings, which take the sources made before them. Music,
// EventManager and SoundSettings are each optional on `managers`, and a missing one skips its own
// part. `rig` may be null, while `bounce` is required.
void AddGameLogicSound(engine::Scene& scene, engine::SceneObject& managers,
                       engine::SceneObject* rig, BounceSounds& bounce) {
    std::shared_ptr<engine::AudioMixer> mixer = BuildGameMixer();
    auto musicGroup = mixer->FindGroup("Music");
    auto sfxGroup = mixer->FindGroup("SFX");
    auto uiGroup = mixer->FindGroup("UI");

    auto* music = managers.GetComponent<Music>();
    if (music != nullptr) {
        music->_musicAudioMixer = mixer;
        // Storing the groups here is what lets AddMenuMusic, AddDroneMusic and AddTriggerSound
        // route their sources later without being given the mixer.
        music->_musicMixer = musicGroup;
        music->_ambientMixer = mixer->FindGroup("Ambient");
        // soundSM is read now, so the EventManager must have it before this call for Music to
        // receive it.
        if (auto* events = managers.GetComponent<EventManager>()) {
            music->_soundSM = events->soundSM;
        }
    }
    // Commentary does not depend on Music, so it is routed separately. It needs both the
    // EventManager and its soundSM, and sends speech and audience to two groups with volumes of
    // their own.
    if (auto* events = managers.GetComponent<EventManager>(); events && events->soundSM) {
        RouteCommentary(*events->soundSM, mixer->FindGroup("Comments"),
                        mixer->FindGroup("Audience"));
    }
    if (music != nullptr) {
        // This source gets its own object, so the start tune of a game type does not share a
        // source with the looping ambient music.
        music->_oneShotTypeOfGameSource =
            &SourceOn(scene.CreateObject("GameStartMusic"), musicGroup);
        music->_golfCourse = Clip("GameStartGolfCourse");
        music->_drivingRange = Clip("GameStartDrivingRange");
        music->_puttingGreen = Clip("GameStartPuttingGreen");
        music->_miniGolf = Clip("GameStartMiniGolf");
    }

    engine::SceneObject& uiObject = scene.CreateObject("InterfaceSound");
    auto& ui = uiObject.AddComponent<InterfaceSound>();
    auto& uiSource = SourceOn(uiObject, uiGroup);
    engine::SceneObject& hoverObject =
        engine::SceneObject::Create("HoverSound", uiObject.transform());
    // Hovering has a source on a child object, apart from the one used for the other interface
    // sounds. Both play into the UI group and both are listed in uiSources below.
    ui.hoverSource = &SourceOn(hoverObject, uiGroup);
    ui.hover = Clip("UIHover");
    ui.click = Clip("UIClick");
    ui.clickMain = Clip("UIClickMain");
    ui.keyHover = Clip("UIKeyHover");
    ui.keyPress = Clip("UIKeyPress");
    ui.error = Clip("UIError");
    ui.notification = Clip("UINotification");
    ui.silentNotification = Clip("UISilentNotification");
    ui.achievementNotification = Clip("UIAchievementNotification");
    ui.gameNotice = Clip("UIGameNotice");
    ui.selectClub = Clip("UISelectClub");

    // Collects the effect sources as they are made: the club's first, if there is a club, then the
    // bounces'. The list is given to the settings at the end, so a new effect source has to be
    // added before that.
    std::vector<engine::Ref<engine::AudioSource>> fx;
    // A missing rig also means no club, which is why the club's block needs no test of the rig.
    // Without a rig no listener is added here either.
    Club* club = rig != nullptr ? rig->GetComponentInChildren<Club>(true) : nullptr;
    if (rig != nullptr) {
        rig->AddComponent<engine::AudioListener>();
    }
    if (club != nullptr) {
        auto& clubSource = SourceOn(club->gameObject(), sfxGroup);
        club->audioSource = &clubSource;
        fx.emplace_back(&clubSource);
    }

    auto& bounceSource = SourceOn(bounce.gameObject(), sfxGroup);
    // Full spatial blend makes the bounce heard from where the ball is, unlike the music with its
    // blend of 0.
    bounceSource.spatialBlend = 1.0f;
    bounce.source = &bounceSource;
    fx.emplace_back(&bounceSource);
    // Green and grass have two clips each, bunker and water one. They are lists, so more variants
    // can be added here, while trunk and leaves hold a single clip.
    bounce.greenSounds = {Clip("BounceGreen1"), Clip("BounceGreen2")};
    bounce.grassSounds = {Clip("BounceGrass1"), Clip("BounceGrass2")};
    bounce.bunkerSounds = {Clip("BounceBunker1")};
    bounce.waterSounds = {Clip("BounceWater1")};
    bounce.treeTrunkSound = Clip("BounceTreeTrunk");
    bounce.treeLeavesSound = Clip("BounceTreeLeaves");

    // Comes last because it needs the mixer, the groups and the finished source lists. If
    // SoundSettings is absent, there is no debug object and no settings screen, and
    // bounce.settings keeps the value it had.
    if (auto* settings = managers.GetComponent<SoundSettings>()) {
        settings->mixer = mixer;
        settings->fxOutput = sfxGroup;
        settings->uiOutput = uiGroup;
        settings->fxSources = fx;
        settings->uiSources = {&uiSource, ui.hoverSource};
        // DebugAudio gets an object of its own but the same mixer, so it sees the volumes that the
        // settings change.
        auto& debug = scene.CreateObject("DebugAudio").AddComponent<DebugAudio>();
        debug._mixer = mixer;
        settings->debugAudio = &debug;
        bounce.settings = settings;
        // The screen takes its GraphicSettings from the object of these settings, so that
        // component must already be on `managers`.
        AddSettingsScreen(scene, *settings);
    }
}

// Puts the source and the HoleSound on the cup itself, so the sound comes from the hole's
// position. The clip is set on the source in advance, and HoleSound just receives the source.
void AddCupSound(engine::SceneObject& cup) {
    auto& source = cup.AddComponent<engine::AudioSource>();
    source.clip = Clip("BallInCup");
    source.spatialBlend = 1.0f;
    cup.AddComponent<HoleSound>().audioSource = &source;
}

// Builds two sources: the looping ambient one on the returned object, and one on its child
// "MainMenuAudio" for the menu's tunes. Removing the returned object takes the child with it.
engine::SceneObject& AddMenuMusic(engine::Scene& scene) {
    engine::SceneObject& object = MusicObject(scene);
    engine::SceneObject& modeObject =
        engine::SceneObject::Create("MainMenuAudio", object.transform());
    auto& modeSource = modeObject.AddComponent<engine::AudioSource>();
    // The group was stored by AddGameLogicSound, so that has to run before this for the menu's
    // volume to follow the Music group.
    if (Music* music = Music::instance()) {
        modeSource.outputAudioMixerGroup = music->_musicMixer;
    }
    auto& menu = modeObject.AddComponent<MainMenuAudio>();
    // Three tunes serve the main menu. Golf course, driving range and zelk have a start clip and a
    // loop, while mini golf, putting green, medal and online have a loop alone.
    menu._mainMenuClips = {Clip("MainMenuTune1"), Clip("MainMenuTune2"), Clip("MainMenuTune3")};
    menu._golfCourseStart = Clip("GolfCourseStart");
    menu._golfCourseLoop = Clip("GolfCourseLoop");
    menu._drivingRangeStart = Clip("DrivingRangeStart");
    menu._drivingRangeLoop = Clip("DrivingRangeLoop");
    menu._zelkStart = Clip("ZelkStart");
    menu._zelkLoop = Clip("ZelkLoop");
    menu._miniGolfLoop = Clip("MiniGolfLoop");
    menu._puttingGreenLoop = Clip("PuttingGreenLoop");
    menu._medalLoop = Clip("MedalLoop");
    menu._onlineLoop = Clip("OnlineLoop");
    return object;
}

// Creates the ambient object with a selector whose entries all name the same clip, so any index
// from 0 to `variants` - 1 gives the same sound.
AudioSelector& AddAmbientSound(engine::Scene& scene, const std::string& clip, bool isMusic,
                               int variants) {
    engine::SceneObject& object = MusicObject(scene);
    auto& selector = object.AddComponent<AudioSelector>();
    // At least one entry is made: variants of 0 or -2 give 1, and 3 gives 3. Clamping before the
    // cast matters, as a negative int would become a huge size.
    const std::size_t count = static_cast<std::size_t>(std::max(variants, 1));
    selector.objects.assign(count, engine::AudioSystem::Get().Clip(clip));
    // Runs parallel to `objects`, so the two lists must keep the same length. The flag is the same
    // for each entry.
    selector.isMusic.assign(count, isMusic);
    // Index 0 is valid for whatever `variants` was, because the count is never below 1.
    selector.defaultSelected = 0;
    return selector;
}

// Hangs the drone's tunes under the ambient object, so they share its lifetime, but on a source of
// their own, so the ambient clip is not replaced. The blend of 0 keeps them at an even level while
// the camera moves.
void AddDroneMusic(AudioSelector& musicObject) {
    engine::SceneObject& object =
        engine::SceneObject::Create("DroneMusic", musicObject.gameObject().transform());
    auto& source = object.AddComponent<engine::AudioSource>();
    source.spatialBlend = 0.0f;
    if (Music* music = Music::instance()) {
        source.outputAudioMixerGroup = music->_musicMixer;
    }
    object.AddComponent<DroneCameraAudio>()._audioClips = {Clip("DroneTune1"), Clip("DroneTune2")};
}

// Places a sound in a box-shaped zone. `center` becomes the object's world position and `size` the
// full edge lengths, so a size of 10 reaches 5 to either side.
engine::SceneObject& AddTriggerSound(engine::Scene& scene, const std::string& name,
                                     const engine::Vector3& center, const engine::Vector3& size,
                                     const std::string& clip, const std::string& tag) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.transform().SetPosition(center);
    auto& volume = object.AddComponent<engine::BoxCollider>();
    volume.SetSize(size);
    // As a trigger the box reports what enters without blocking it, so neither ball nor player is
    // stopped by the zone.
    volume.SetIsTrigger(true);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.clip = engine::AudioSystem::Get().Clip(clip);
    source.spatialBlend = 1.0f;
    source.minDistance = 10.0f;
    // Zone sounds go to the ambient group and not the music group, so they follow the ambient
    // volume.
    if (Music* music = Music::instance()) {
        source.outputAudioMixerGroup = music->_ambientMixer;
    }
    // The tag is passed on as given. TriggerAudio sits on the same object as the collider and the
    // source.
    object.AddComponent<TriggerAudio>().triggerTag = tag;
    return object;
}

}  // namespace Tarsel::Scenes
