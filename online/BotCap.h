#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tarsel {

class ClubMovement;
class ClubSelector;

// A computer opponent's cap, which serves as its head: it looks ahead while standing, bends to
// the ball as the swing deepens, and follows the ball after the shot.
class BotCap : public engine::Component {
public:
    enum class CapState { Stand = 0, Prepare = 1, Swing = 2, Hit = 3 };

    engine::Ref<ClubSelector> clubSelector;
    float neckBend = 0.5f;
    float lookSpeedSwing = 1.0f;
    float lookSpeedAfterShot = 2.0f;
    float lookSpeedStand = 0.5f;
    CapState state = CapState::Stand;

    BotCap();
    BotCap(const BotCap& other);
    ~BotCap() override;

    void OnReady() { Set(CapState::Prepare); }
    void OnStartShot() { Set(CapState::Swing); }
    void OnClubHit() { Set(CapState::Hit); }
    void OnStopBall() { Set(CapState::Stand); }

    void Update() override;

private:
    void Set(CapState s);
    ClubMovement* Movement() const;
};

}  // namespace Tarsel
