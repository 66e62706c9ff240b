#include "scenes/tuning/TuningScenes.h"

#include <string>

#include "core/GetTextComponents.h"
#include "core/TestDownloadManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "online/TestConnection.h"
#include "platform/DebugPanel.h"
#include "scenes/tuning/StimpmeterRig.h"
#include "shot/DebugSwing.h"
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

engine::SceneObject& Page(DebugPanel& panel, const std::string& name) {
    engine::SceneObject& page = engine::SceneObject::Create(name, panel.transform());
    page.SetActive(false);
    panel.panels.emplace_back(&page);
    return page;
}

engine::Text& Readout(engine::SceneObject& page, const std::string& name) {
    return engine::SceneObject::Create(name, page.transform()).AddComponent<engine::Text>();
}

// A +/- control over the selected club's force.
void ForceControl(engine::SceneObject& page, DebugCanvas& canvas, const std::string& name,
                  float increment) {
    engine::SceneObject& object = engine::SceneObject::Create(name, page.transform());
    auto& control = object.AddComponent<DebugFloat>();
    engine::Ref<DebugCanvas> owner = &canvas;
    control.getter = [owner] { return owner ? owner->getForce() : 0.0f; };
    control.setter = [owner](float v) { return owner && owner->setForce(v); };
    control.increment = increment;
    control.format = "0.0";
    control.txtValue = &Readout(object, "Value");
}

}  // namespace

void RegisterTuningScenes(engine::SceneManager& scenes) {
    scenes.Register("Stimpmeter", [](engine::Scene& scene) { BuildStimpmeterRig(scene); });
}

DebugPanel& AddTuningPanels(engine::Scene& gameLogic) {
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
    Page(panel, "DebugSea").AddComponent<DebugSea>();
    Page(panel, "TestShot").AddComponent<TestShot>();
    Page(panel, "TestShotClubParams").AddComponent<TestShotClubParams>();
    Page(panel, "TestShotBallParams").AddComponent<TestShotBallParams>();
    // The resilience menus of an online game, without losing the connection.
    Page(panel, "TestConnection").AddComponent<TestConnection>();
    engine::SceneObject& picture = Page(panel, "TestDownloadManager");
    picture.AddComponent<engine::SpriteRenderer>();
    picture.AddComponent<TestDownloadManager>();
    return panel;
}

}  // namespace Tarsel::Scenes
