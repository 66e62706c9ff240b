#pragma once

#include <string>

#include "displays/ScoreShotBase.h"

namespace Tarsel {

class BallStateBase;
class ScoreLogicGC;

// The course-play shot panel: hole, par, stroke index and length before a stroke; after it the
// stroke's distance, the holed score and the next-stroke, try-again, next-hole or finish button.
class ScoreShotClassic : public ScoreShotBase {
public:
    engine::Ref<engine::RichText> textHole;
    engine::Ref<engine::RichText> textPar;
    engine::Ref<engine::RichText> textHandicap;
    engine::Ref<engine::RichText> textTotalDistance;
    engine::Ref<engine::RichText> textStroke;
    engine::Ref<engine::RichText> textShotDistance;
    engine::Ref<engine::RichText> textHoleDistance;
    engine::Ref<engine::RichText> textHoleGross;
    engine::Ref<engine::RichText> textHoleNet;
    engine::Ref<engine::SceneObject> outOfBounds;
    engine::Ref<engine::SceneObject> lblShotDistance;
    engine::Ref<engine::SceneObject> lblHoleDistance;
    engine::Ref<engine::SceneObject> lblHoleGross;
    engine::Ref<engine::SceneObject> lblHoleNet;
    engine::Ref<engine::SceneObject> btnNextStroke;
    engine::Ref<engine::SceneObject> btnNextHole;
    engine::Ref<engine::SceneObject> btnTryAgain;
    engine::Ref<engine::SceneObject> optionsFinish;
    bool firstStroke = true;
    // The hole's length in whole display units, taken at its first stroke.
    float totalDistance = 0.0f;

    void Initialize() override;
    void UpdateMessage() override;
    void UpdatePanel(bool resultMode, bool interactiveMode) override;
    void OnNextTurn() override;
    void SetTheBall(bool initializing) override;
    void Ready() override;
    void ShowNextTarget() override;
    void DisableControls();
    void InitializeBase() { ScoreShotBase::Initialize(); }

    // The play panel's result message for the stopped ball: "IN THE HOLE!" with the score term
    // when it holed out outside practice, nothing when the hole is otherwise over, else its lie.
    std::string ResultMessage();
    // The first lie that matches, out of the scene first; empty for none.
    static std::string LieMessage(const BallStateBase& ball);
    // Strokes against par: "+2", "E", "-1".
    static std::string NetText(int strokesMinusPar);

protected:
    virtual ScoreLogicGC* Score() const;

private:
    void ShowHoledScore(bool shown);
};

}  // namespace Tarsel
