#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// One player's row of a current-score table: nick, handicap, last shot's distance and the marker
// of the player who plays now.
class ScoreCurrentRowBase : public engine::Component {
public:
    engine::Ref<engine::RichText> txtHandicap;
    engine::Ref<engine::RichText> txtNick;
    engine::Ref<engine::RichText> txtLastDistance;
    engine::Ref<engine::SceneObject> turnInfo;

    virtual void Initialize();
    void SetTurn(bool hasTurn);
    // At most one decimal: 12.0 shows as 12.
    void SetHandicap(float handicap);
    void SetNick(const std::string& nick);
    // `distance` in metres; a negative one (no shot yet) shows "-".
    void SetLastDistance(float distance);
};

}  // namespace Tarsel
