/*
 * Builds the developer tools that hang under the game's managers and on the menu canvas.
 * BuildLogSaver is the entry point and calls BuildObjectLoader on its way. The log saver sits on
 * the managers' own object, while the other tools live on child objects that are switched off once
 * they are wired and do nothing visible until activated.
 */
#include "scenes/DiagnosticsParts.h"

#include "account/TestLocationLauncher.h"
#include "core/LogEnable.h"
#include "core/LogSaver.h"
#include "core/PerfomanceStats.h"
#include "core/TestLoadAddressable.h"
#include "engine/content/ContentCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "scenes/SceneSettings.h"

namespace Tarsel::Scenes {

TestLoadAddressable& BuildObjectLoader(engine::SceneObject& managers) {
    // What it loads: a plain marker object of the game's own content.
    engine::SceneObject& marker = managers.scene()->CreateTemplate("DeveloperMarker");
    marker.AddComponent<engine::MeshRenderer>();
    engine::Ref<engine::SceneObject> original(marker);
    // The Ref is captured by value, since this function's locals are gone when a later load calls
    // back. It is returned as std::any, so the loading side must cast to the very same Ref type.
    engine::ContentCatalogue::Get().RegisterAsset(kDeveloperObjectAddress,
                                                  [original] { return std::any(original); });
    engine::SceneObject& object =
        engine::SceneObject::Create("TestLoadAddressable", managers.transform());
    auto& loader = object.AddComponent<TestLoadAddressable>();
    loader.reference = kDeveloperObjectAddress;
    object.SetActive(false);
    return loader;
}

LogSaver& BuildLogSaver(engine::SceneObject& managers, engine::SceneObject& menuCanvas) {
    auto& saver = managers.AddComponent<LogSaver>();
    engine::SceneObject& panel = engine::SceneObject::Create("LogMessage", menuCanvas.transform());
    saver.msgText =
        &engine::SceneObject::Create("Text", panel.transform()).AddComponent<engine::RichText>("");
    panel.AddComponent<LogEnable>();
    panel.SetActive(false);
    // The saver keeps a pointer to the panel, through which it can still be reached after being
    // switched off.
    saver.msgCanvas = &panel;
    // Taken while the scene is built, so the scene settings have to be in place before this call.
    saver.sendOnButtonOne = SceneSettings::Current().sendLogsOnButtonOne;
    // The developer's join buttons, switched off in play.
    engine::SceneObject& joins =
        engine::SceneObject::Create("TestLocationLauncher", managers.transform());
    joins.AddComponent<TestLocationLauncher>();
    joins.SetActive(false);
    // The developer's loader of downloadable objects, switched off in play.
    BuildObjectLoader(managers);
    // The frame-time and memory overlay, switched off in play.
    engine::SceneObject& stats =
        engine::SceneObject::Create("PerfomanceStats", menuCanvas.transform());
    stats.AddComponent<PerfomanceStats>().frametimeDisplay =
        &engine::SceneObject::Create("Label", stats.transform()).AddComponent<engine::Text>("");
    stats.SetActive(false);
    return saver;
}

}  // namespace Tarsel::Scenes
