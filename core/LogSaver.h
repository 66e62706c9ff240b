#pragma once

#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
class RichText;
class SceneObject;
}  // namespace engine

namespace Tarsel {

// Keeps the app's recent log in memory and uploads it to the services ("logSave") for the
// developers. Every entry has its secrets hidden when it is captured, so neither the list nor
// the upload ever holds a token, password, key or session id in clear.
class LogSaver : public engine::Component {
public:
    // The panel shown while the log is sent, and its message.
    engine::Ref<engine::SceneObject> msgCanvas;
    engine::Ref<engine::RichText> msgText;
    // The oldest entry goes once the list holds more than this, so it keeps maxLogs + 1.
    int maxLogs = 10000;
    std::deque<std::string> logs;
    // Releasing button One sends the log. One is also the laser's click in every menu, so a
    // played build keeps this off and sends from the developer panel only.
    bool sendOnButtonOne = false;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SendLogs();
    void LogCallback(const std::string& condition, const std::string& stackTrace,
                     engine::LogType type);

    // The upload's "gameInfo": hole set, score type, scoring variant and number of players of
    // the current game ("All_Classic_1_2"), or "_" without one.
    static std::string GameInfoText();

private:
    // The message panel goes 5 s after the last reply.
    void HideMessageLater();

    engine::LogSubscription subscription_;
};

}  // namespace Tarsel
