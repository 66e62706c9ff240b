#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "platform/PanelBase.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace Tarsel {

class ScoreLogicPG;

// One player's strip of the putting green and mini golf: a cell per hole with his strokes, and
// his total. The strip is built for the game's number of holes and stays centred when short.
class ScoreCurrentPGRow : public engine::Component {
public:
    static constexpr float kFullWidth = 700.0f;
    static constexpr int kMaxHoles = 18;

    engine::Ref<engine::Transform> boxPlayer;
    engine::Ref<engine::SceneObject> txtHolesPrefab;
    engine::Ref<engine::Image> tableBackground;
    engine::Ref<engine::RichText> txtNick;
    engine::Ref<engine::RichText> txtTotal;
    engine::Ref<engine::SceneObject> iconTurn;
    // The seat shown, from 1.
    int player = 1;
    std::vector<engine::Ref<engine::RichText>> holes;
    int numHoles = 0;

    void Initialize(int holesToShow);
    void UpdatePanel();
    // How far a strip of `numHoles` holes is shorter than a full one, in canvas units.
    float GetHOffset() const;

private:
    ScoreLogicPG* Score() const;
};

// The current score of the putting green and mini golf, one strip per player.
class ScoreCurrentPG : public PanelBase {
public:
    std::vector<engine::Ref<ScoreCurrentPGRow>> rows;
    engine::Vector3 summaryPosition{0.0f, 61.0f, 0.0f};

    void Initialize() override;
    void UpdatePanel() override;
    void UpdateTurn();
    // As the end-of-game summary: at `summaryPosition`, moved left by what the strip is short.
    void SetSummaryPosition();
};

}  // namespace Tarsel
