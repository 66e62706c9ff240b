/*
 * Adapts the course-play panel to lessons: it reads the lesson's score logic, waits for the first
 * ball before filling in, and writes the inputs the current step accepts.
 */
#include "displays/ScoreShotLearning.h"

#include "displays/ScoreShotPanelScreen.h"
#include "lessons/SMAction.h"
#include "round/GolfManager.h"
#include "round/ScoreLogicLearning.h"

namespace Tarsel {

// With any other score logic the cast gives null, and the inherited UpdatePanel returns before
// writing.
ScoreLogicGC* ScoreShotLearning::Score() const {
    GolfManager* gm = GolfManager::instance();
    return gm != nullptr ? dynamic_cast<ScoreLogicLearning*>(gm->GetScoreLogic()) : nullptr;
}

void ScoreShotLearning::Initialize() {
    // A lesson's panel fills in at the lesson's first ball, not at the start.
    InitializeBase();
    // Makes the refresh started by SetTheBall measure the hole.
    firstStroke = true;
}

void ScoreShotLearning::SetTheBall(bool /*initializing*/) {
    ScoreShotClassic::SetTheBall(false);
}

std::string ScoreShotLearning::InputText(const std::vector<SMAction>& actions) {
    std::string text;
    for (const SMAction& action : actions) {
        // The break goes between rows only; an empty list gives an empty text, which clears the
        // display.
        if (!text.empty()) {
            text += "\n";
        }
        text += "Input(Condition) -> " + action.GetInputAndConditionString();
    }
    return text;
}

void ScoreShotLearning::UpdateInputText(const std::vector<SMAction>& actions) {
    if (inputs) {
        inputs->SetText(InputText(actions));
    }
}

void ScoreShotLearning::DeactivateAllPanels() {
    for (const auto* screen : {&fullScreen, &leftScreen, &rightScreen}) {
        if (*screen) {
            (*screen)->DeactivateSelf();
        }
    }
}

}  // namespace Tarsel
