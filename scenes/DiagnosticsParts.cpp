#include "scenes/DiagnosticsParts.h"

#include "account/TestLocationLauncher.h"
#include "core/LogEnable.h"
#include "core/LogSaver.h"
#include "core/PerfomanceStats.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "scenes/SceneSettings.h"

namespace Tarsel::Scenes {

LogSaver& BuildLogSaver(engine::SceneObject& managers, engine::SceneObject& menuCanvas) {
    auto& saver = managers.AddComponent<LogSaver>();
    engine::SceneObject& panel = engine::SceneObject::Create("LogMessage", menuCanvas.transform());
    saver.msgText =
        &engine::SceneObject::Create("Text", panel.transform()).AddComponent<engine::RichText>("");
    panel.AddComponent<LogEnable>();
    panel.SetActive(false);
    saver.msgCanvas = &panel;
    saver.sendOnButtonOne = SceneSettings::Current().sendLogsOnButtonOne;
    // The developer's join buttons, switched off in play.
    engine::SceneObject& joins =
        engine::SceneObject::Create("TestLocationLauncher", managers.transform());
    joins.AddComponent<TestLocationLauncher>();
    joins.SetActive(false);
    // The frame-time and memory overlay, switched off in play.
    engine::SceneObject& stats =
        engine::SceneObject::Create("PerfomanceStats", menuCanvas.transform());
    stats.AddComponent<PerfomanceStats>().frametimeDisplay =
        &engine::SceneObject::Create("Label", stats.transform()).AddComponent<engine::Text>("");
    stats.SetActive(false);
    return saver;
}

}  // namespace Tarsel::Scenes
