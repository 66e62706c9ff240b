#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

class ScoreDistance;

// The shot panel of the play panel: where the player stands before a stroke and, after it, its
// result and the buttons for what comes next. One kind per kind of game; the play panel drives
// it through these operations.
class ScoreShotBase : public engine::Component {
public:
    // How many ancestors of `controls` must be shown for its buttons to act.
    static constexpr int kControlAncestors = 4;

    // The live shot distance shown during the flight (may be absent).
    engine::Ref<ScoreDistance> shot;
    engine::Ref<engine::SceneObject> controls;
    engine::Ref<engine::SceneObject> PinDistance;
    engine::Ref<engine::RichText> txtPinDistance;
    engine::Ref<engine::RichText> txtPinUnits;
    engine::Ref<engine::SceneObject> PinDistanceInTheHole;
    std::vector<engine::Ref<engine::AudioSource>> audioSources;

    virtual void Initialize();
    virtual void UpdateMessage() {}
    virtual void UpdatePanel(bool resultMode, bool interactiveMode);
    virtual void UpdatePinDistance();
    virtual void OnNextTurn();
    virtual void SetTheBall(bool initializing);
    virtual void Ready();
    virtual void ShowHit();
    virtual void ShowResult();
    virtual void Hide();
    virtual void ShowNextTarget() {}

    void EnableSounds(bool enable);
    void UpdateControls();
    // `distance` in display units: feet or inches (metres or centimetres) on the green, whole
    // yards (metres) elsewhere; the in-the-hole mark instead when the ball is holed.
    void SetPinDistanceText(float distance);
    // The button the trigger presses outside practice: the last shown button under `controls`;
    // none while paused or when the controls are hidden.
    engine::Button* GetActiveActionButton() const;
    // The active action button of the shot panel selected in the shot view ("ShotView") under
    // the play panel's object; none without one.
    static engine::Button* ActiveActionButtonIn(const engine::SceneObject& playPanel);
    // The play panel's result box: shows `text` (nothing for an empty one), or closes it.
    static void ShowResultMessage(const std::string& text);
    static void CloseResultMessage();

protected:
    void ShowShot(bool shown);
    static bool IsLocalTurn();
};

}  // namespace Tarsel
