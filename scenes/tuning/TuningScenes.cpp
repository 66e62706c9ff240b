/*
 * Builds the developer panel's pages in code and registers the stimpmeter scene. AddTuningPanels
 * makes one root object and, for each tool, a child page that is switched off and added to the
 * panel's list; the helpers above it then hang texts, sliders, buttons and inputs on that page.
 * The wiring runs both ways: the tool component keeps references to its widgets, and the widgets'
 * listeners call methods of the component. The listeners run long after the builders have
 * returned, so they capture engine::Ref handles by value and test them first. The drone page is
 * also handed to the game's player anchor, if there is one at that moment.
 */
#include "scenes/tuning/TuningScenes.h"

#include <string>

#include "core/GetTextComponents.h"
#include "core/TestDownloadManager.h"
#include "course/SceneryEffects.h"
#include "course/VisibleZonesSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "online/TestConnection.h"
#include "online/TestStress.h"
#include "platform/Checkbox.h"
#include "platform/DebugPanel.h"
#include "platform/NumberInput.h"
#include "presentation/CameraDrone.h"
#include "presentation/DebugDroneCam.h"
#include "round/GolfManager.h"
#include "round/TestScoreFinalGC.h"
#include "scenes/CourseScenery.h"
#include "scenes/tuning/StimpmeterRig.h"
#include "shot/DebugSwing.h"
#include "shot/PlayerOffset.h"
#include "shot/tuning/DebugCanvas.h"
#include "shot/tuning/DebugClubWind.h"
#include "shot/tuning/DebugFloat.h"
#include "shot/tuning/DebugHit.h"
#include "shot/tuning/DebugPositions.h"
#include "shot/tuning/DebugPutt.h"
#include "shot/tuning/DebugSea.h"
#include "shot/tuning/DebugWeather.h"
#include "shot/tuning/TestShot.h"
#include "shot/tuning/TestShotBallParams.h"
#include "shot/tuning/TestShotClubParams.h"

namespace Tarsel::Scenes {

namespace {

// The page is inactive before the caller adds a component to it, so tools are attached to a page
// that is already off. Pages enter panel.panels in call order, so moving a call in AddTuningPanels
// moves its page in that list.
engine::SceneObject& Page(DebugPanel& panel, const std::string& name) {
    engine::SceneObject& page = engine::SceneObject::Create(name, panel.transform());
    page.SetActive(false);
    panel.panels.emplace_back(&page);
    return page;
}

// Each text gets a child object of its own, so a page can carry many of them. The reference is to
// a component in the scene, not to a local, which is why callers can store its address in a tool's
// field.
engine::Text& Readout(engine::SceneObject& page, const std::string& name) {
    return engine::SceneObject::Create(name, page.transform()).AddComponent<engine::Text>();
}

// A +/- control over the selected club's force.
void ForceControl(engine::SceneObject& page, DebugCanvas& canvas, const std::string& name,
                  float increment) {
    // The control has its own object under the page and its "Value" text sits under that object,
    // so two controls on one page do not share a number.
    engine::SceneObject& object = engine::SceneObject::Create(name, page.transform());
    auto& control = object.AddComponent<DebugFloat>();
    // Getter and setter outlive this call, so they hold a handle instead of the canvas parameter.
    // Without a canvas the getter gives 0 and the setter gives false.
    engine::Ref<DebugCanvas> owner = &canvas;
    control.getter = [owner] { return owner ? owner->getForce() : 0.0f; };
    control.setter = [owner](float v) { return owner && owner->setForce(v); };
    control.increment = increment;
    control.format = "0.0";
    control.txtValue = &Readout(object, "Value");
}

// A button of a page calling `pressed` on `target`.
template <class T>
void PageButton(engine::SceneObject& page, const std::string& name, T& target,
                void (T::*pressed)()) {
    // T is deduced from both the target and the method pointer, and the two must agree: a method
    // that the target's class merely inherits has the base class in its pointer type and does not
    // compile here.
    auto& button =
        engine::SceneObject::Create(name, page.transform()).AddComponent<engine::Button>();
    engine::Ref<T> owner = &target;
    // Handle and method pointer are copied into the listener, as the parameters are gone by the
    // time of a click.
    button.onClick.AddListener([owner, pressed] {
        if (owner) {
            ((*owner).*pressed)();
        }
    });
}

// The four channel sliders (0 to 255), their numbers and the swatch of one zone material.
void ZoneControls(engine::SceneObject& page, VisibleZonesSettings& settings,
                  const std::string& zone, VisibleZonesSettings::Channels& controls,
                  void (VisibleZonesSettings::*changed)(float)) {
    // Names are built from the zone: "Hazard" and the first channel give the slider "HazardR" and
    // the text "HazardRNumber".
    engine::Ref<VisibleZonesSettings> owner = &settings;
    // The position in this array is also the index into controls.sliders and controls.numbers, so
    // 0 is red and 3 is alpha in both. Reordering the letters would change which channel each
    // stored widget belongs to.
    const char* channels[] = {"R", "G", "B", "A"};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string name = zone + channels[i];
        auto& slider =
            engine::SceneObject::Create(name, page.transform()).AddComponent<engine::Slider>();
        // The range is set before the listener is added, so setting it cannot call the handler
        // while the controls are only partly filled.
        slider.minValue = 0.0f;
        slider.maxValue = 255.0f;
        slider.wholeNumbers = true;
        // All four sliders of a zone share one handler, which gets the new value but not the
        // channel it came from.
        slider.onValueChanged.AddListener([owner, changed](float value) {
            if (owner) {
                ((*owner).*changed)(value);
            }
        });
        controls.sliders[i] = &slider;
        controls.numbers[i] = &Readout(page, name + "Number");
    }
    // One swatch serves the whole zone, so it is made once, after the channel loop.
    controls.swatch = &engine::SceneObject::Create(zone + "Swatch", page.transform())
                           .AddComponent<engine::Image>();
}

// A number input of the drone page whose changes go to `changed`. The drone fills it when it
// binds the page, so it shows no default of its own at start.
engine::Ref<NumberInput> DroneInput(engine::SceneObject& page, DebugDroneCam& debug,
                                    const std::string& name, float min, float max, float increment,
                                    void (DebugDroneCam::*changed)(const NumberInput&)) {
    engine::SceneObject& object = engine::SceneObject::Create(name, page.transform());
    auto& input = object.AddComponent<NumberInput>();
    input.updateOnStart = false;
    input.min = min;
    input.max = max;
    input.increment = increment;
    input.format = "0.#";
    input.txtValue = &Readout(object, "Value");
    // A null handler means that no listener is added: the number is then only available through
    // the returned reference, as with SwitchTime, LimitA and LimitB.
    if (changed != nullptr) {
        engine::Ref<DebugDroneCam> owner = &debug;
        engine::Ref<NumberInput> field = &input;
        // The input's event carries no argument, so the listener also keeps a handle to the input
        // and passes it on. Both handles are tested, because either object may be missing when the
        // event comes.
        input.OnValueChanged.AddListener([owner, field, changed] {
            if (owner && field) {
                ((*owner).*changed)(*field);
            }
        });
    }
    return &input;
}

// The drone flight's page; the game's player anchor holds it for the drone to bind.
void DroneCamPage(engine::SceneObject& page) {
    auto& debug = page.AddComponent<DebugDroneCam>();
    debug.chkCameraMode =
        &engine::SceneObject::Create("CameraMode", page.transform()).AddComponent<engine::Toggle>();
    // The returned handles are kept for every input, including those with a handler, so the
    // component can reach them all by field.
    debug._switchTargetLerpTime = DroneInput(page, debug, "SwitchTime", 0.0f, 10.0f, 0.1f, nullptr);
    debug._takeOffTweenTime = DroneInput(page, debug, "TakeOffTime", 0.0f, 30.0f, 0.5f,
                                         &DebugDroneCam::SetTakeOffTweenTime);
    debug._limitA = DroneInput(page, debug, "LimitA", 0.0f, 100.0f, 1.0f, nullptr);
    debug._limitB = DroneInput(page, debug, "LimitB", 0.0f, 100.0f, 1.0f, nullptr);
    debug._droneSpeed =
        DroneInput(page, debug, "DroneSpeed", 1.0f, 60.0f, 0.5f, &DebugDroneCam::SetDroneSpeed);
    debug._droneHeight =
        DroneInput(page, debug, "DroneHeight", 5.0f, 200.0f, 1.0f, &DebugDroneCam::SetDroneHeight);
    debug._cameraInclination = DroneInput(page, debug, "Inclination", 0.0f, 90.0f, 1.0f,
                                          &DebugDroneCam::SetCameraInclination);
    debug._cameraFOV =
        DroneInput(page, debug, "FOV", 20.0f, 120.0f, 1.0f, &DebugDroneCam::SetCameraFOV);
    // These texts are children of the page and are separate from the "Value" text that DroneInput
    // puts under each input.
    debug.txtSwitchTime = &Readout(page, "SwitchTimeLabel");
    debug.txtTakeOffTime = &Readout(page, "TakeOffTimeLabel");
    debug.txtLimitA = &Readout(page, "LimitALabel");
    debug.txtLimitB = &Readout(page, "LimitBLabel");
    debug.txtDroneSpeed = &Readout(page, "DroneSpeedLabel");
    debug.txtInclination = &Readout(page, "InclinationLabel");
    debug.txtFOV = &Readout(page, "FOVLabel");
    // The link is made once, while the panel is being built. The manager and its player anchor
    // must exist by then; otherwise the page is still built, but nothing is handed over.
    GolfManager* gm = GolfManager::instance();
    if (gm != nullptr && gm->playerOffset) {
        gm->playerOffset->debugDroneCam = &page;
    }
}

}  // namespace

void RegisterTuningScenes(engine::SceneManager& scenes) {
    // The wrapper drops the reference that the builder returns, since the callback has no use for
    // it.
    scenes.Register("Stimpmeter", [](engine::Scene& scene) { BuildStimpmeterRig(scene); });
}

DebugPanel& AddTuningPanels(engine::Scene& gameLogic) {
    // Root of the whole panel: Page parents each tool page to this object through the panel's
    // transform.
    engine::SceneObject& root = gameLogic.CreateObject("DebugPanel");
    auto& panel = root.AddComponent<DebugPanel>();
    // The text collector of the developer key G: new English texts go to the translators of the
    // game's other languages.
    root.AddComponent<GetTextComponents>()._languagesList = {Languages::es, Languages::kr,
                                                             Languages::jp};

    engine::SceneObject& weather = Page(panel, "DebugWeather");
    weather.AddComponent<DebugWeather>().txtAirDensity = &Readout(weather, "AirDensity");

    Page(panel, "DebugPutt").AddComponent<DebugPutt>();

    engine::SceneObject& club = Page(panel, "DebugCanvas");
    auto& canvas = club.AddComponent<DebugCanvas>();
    canvas.txtHitSpeed = &Readout(club, "HitSpeed");
    // Both controls read and write the same force through the canvas, one in steps of 1 and the
    // other in steps of 0.1.
    ForceControl(club, canvas, "Force", 1.0f);
    ForceControl(club, canvas, "ForceFine", 0.1f);

    engine::SceneObject& swing = Page(panel, "DebugSwing");
    auto& readouts = swing.AddComponent<DebugSwing>();
    readouts.txtAttackAngle = &Readout(swing, "AttackAngle");
    readouts.txtForcedLoft = &Readout(swing, "ForcedLoft");
    readouts.txtError = &Readout(swing, "Error");
    readouts.txtRealSpeed = &Readout(swing, "RealSpeed");
    readouts.txtContSpeed = &Readout(swing, "ContSpeed");
    readouts.txtAngularSpeed = &Readout(swing, "AngularSpeed");

    engine::SceneObject& hits = Page(panel, "DebugHit");
    hits.AddComponent<DebugHit>().debugText = &Readout(hits, "DebugText");
    Page(panel, "DebugPositions").AddComponent<DebugPositions>();
    Page(panel, "DebugClubWind").AddComponent<DebugClubWind>();
    engine::SceneObject& seaPage = Page(panel, "DebugSea");
    auto& sea = seaPage.AddComponent<DebugSea>();
    // One number control per value of the sea's look, each applied as it changes.
    engine::Ref<DebugSea> seaRef = &sea;
    // One row describes a whole control. The member pointer says which field of the component
    // receives the input, so a single loop can fill differently named fields.
    struct SeaControl {
        const char* name;
        engine::Ref<NumberInput> DebugSea::*input;
        float min, max, increment;
        // A plain function pointer: the lambdas in the table convert to it only as long as they
        // capture nothing, so the component has to come in as an argument.
        void (*apply)(DebugSea&, float);
    };
    // The hue, saturation and value rows ignore the number they are given, because SetLightColor
    // and SetSeaBedColor take no argument. Three rows therefore lead to one call for each colour,
    // while the other rows pass their own number on.
    const SeaControl seaControls[] = {
        {"SeaLevel", &DebugSea::seaLevel, -20.0f, 20.0f, 0.01f,
         [](DebugSea& d, float v) { d.SetSeaLevel(v); }},
        {"LightHue", &DebugSea::lightHue, 0.0f, 1.0f, 0.01f,
         [](DebugSea& d, float) { d.SetLightColor(); }},
        {"LightSaturation", &DebugSea::lightSaturation, 0.0f, 1.0f, 0.01f,
         [](DebugSea& d, float) { d.SetLightColor(); }},
        {"LightValue", &DebugSea::lightValue, 0.0f, 1.0f, 0.01f,
         [](DebugSea& d, float) { d.SetLightColor(); }},
        {"SeaOpacity", &DebugSea::seaOpacity, 0.0f, 1.0f, 0.01f,
         [](DebugSea& d, float v) { d.SetSeaOpacity(v); }},
        {"BedHue", &DebugSea::bedHue, 0.0f, 1.0f, 0.01f,
         [](DebugSea& d, float) { d.SetSeaBedColor(); }},
        {"BedSaturation", &DebugSea::bedSaturation, 0.0f, 1.0f, 0.01f,
         [](DebugSea& d, float) { d.SetSeaBedColor(); }},
        {"BedValue", &DebugSea::bedValue, 0.0f, 1.0f, 0.01f,
         [](DebugSea& d, float) { d.SetSeaBedColor(); }},
        {"SandDistance", &DebugSea::sandDistance, 0.0f, 100.0f, 0.1f,
         [](DebugSea& d, float v) { d.SetSandDistance(v); }},
        {"CausticsIntensity", &DebugSea::causticsIntensity, 0.0f, 10.0f, 0.01f,
         [](DebugSea& d, float v) { d.SetCausticsIntensity(v); }},
        {"BorderDepth", &DebugSea::borderDepth, 0.0f, 10.0f, 0.01f,
         [](DebugSea& d, float v) { d.SetBorderDepth(v); }},
    };
    for (const SeaControl& control : seaControls) {
        // Unlike the drone inputs, these keep NumberInput's own defaults for updateOnStart, format
        // and txtValue.
        auto& input = engine::SceneObject::Create(control.name, seaPage.transform())
                          .AddComponent<NumberInput>();
        input.min = control.min;
        input.max = control.max;
        input.increment = control.increment;
        // This reads as sea.*(control.input): the row's member pointer picks the field. For the
        // "SeaLevel" row the line sets sea.seaLevel.
        sea.*control.input = &input;
        engine::Ref<NumberInput> inputRef = &input;
        // The function pointer is copied out of the row, since the table is a local array and is
        // gone when this function returns. Capturing the row by reference would leave the listener
        // with a dangling reference.
        input.OnValueChanged.AddListener([seaRef, inputRef, apply = control.apply] {
            if (seaRef && inputRef) {
                apply(*seaRef, inputRef->value);
            }
        });
    }
    // The render pipeline's depth texture, which the shore's blend with the sea reads.
    auto& depth =
        engine::SceneObject::Create("DepthTexture", seaPage.transform()).AddComponent<Checkbox>();
    sea.depthTexture = &depth;
    engine::Ref<Checkbox> depthOwner = &depth;
    // The event has no argument here either, so the state is read from the checkbox when the
    // listener runs.
    depth.OnValueChanged.AddListener([seaRef, depthOwner] {
        if (seaRef && depthOwner) {
            seaRef->SetDepthTexture(depthOwner->value);
        }
    });
    Page(panel, "TestShot").AddComponent<TestShot>();
    Page(panel, "TestShotClubParams").AddComponent<TestShotClubParams>();
    Page(panel, "TestShotBallParams").AddComponent<TestShotBallParams>();
    // The detail level of the scenery, 0 to 7.
    engine::SceneObject& graphics = Page(panel, "DebugGraphics");
    graphics.AddComponent<DebugGraphics>();
    // The component is kept in a variable because both buttons below need it as their target.
    auto& lod = graphics.AddComponent<MaxLodOption>();
    lod.displayText = &Readout(graphics, "MaxLod");
    PageButton(graphics, "MaxLodUp", lod, &MaxLodOption::IncreaseLevel);
    PageButton(graphics, "MaxLodDown", lod, &MaxLodOption::DecreaseLevel);
    // The colours of the zones shown while a grip is held.
    engine::SceneObject& zones = Page(panel, "VisibleZonesSettings");
    auto& zoneSettings = zones.AddComponent<VisibleZonesSettings>();
    zoneSettings.visibleZone_Hazard = HazardZoneMaterial();
    zoneSettings.visibleZone_OutOfBounds = OutOfBoundsZoneMaterial();
    // Each call must pair a zone's channels with that same zone's handler. Both handlers have the
    // same type, so a crossed pair would compile and send the hazard sliders' moves to the out of
    // bounds handler.
    ZoneControls(zones, zoneSettings, "Hazard", zoneSettings.hazard,
                 &VisibleZonesSettings::OnSliderHazardValueChanged);
    ZoneControls(zones, zoneSettings, "OutOfBounds", zoneSettings.outOfBounds,
                 &VisibleZonesSettings::OnSliderOutOfBoundsValueChanged);
    // The resilience menus of an online game, without losing the connection.
    Page(panel, "TestConnection").AddComponent<TestConnection>();
    // The web services under a steady load of typical requests, with the replies per second.
    engine::SceneObject& stress = Page(panel, "TestStress");
    auto& load = stress.AddComponent<TestStress>();
    load.txtRecv = &Readout(stress, "Recv");
    load.txtSent = &Readout(stress, "Sent");
    engine::SceneObject& picture = Page(panel, "TestDownloadManager");
    picture.AddComponent<engine::SpriteRenderer>();
    picture.AddComponent<TestDownloadManager>();
    DroneCamPage(Page(panel, "DebugDroneCam"));
    // Fixed cards at the last hole of a course game, to reach its final screens at once.
    Page(panel, "TestScoreFinalGC").AddComponent<TestScoreFinalGC>();
    return panel;
}

}  // namespace Tarsel::Scenes
