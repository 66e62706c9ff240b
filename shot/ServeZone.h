#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "shot/IZoneCheck.h"
#include "shot/ServeMode.h"

namespace engine {
class SceneObject;
}

namespace Tarsel {

// The zone where the player sets or drops the ball. Before the ball is set it answers for the
// lie below it, so a computer opponent can choose its club from the zone.
class ServeZone : public engine::Component, public IZoneCheck {
public:
    ServeMode serveMode = ServeMode::SetTheBall;
    int terrainMask = -1;  // terrain for placing the disc
    int grassMask = -1;    // course surfaces for the lie questions
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> setPicture;
    engine::Ref<engine::SceneObject> dropPicture;

    void EnableBallPosition();
    void EnableHolePosition();
    // At the ball's last hit position, when the ball has one.
    void EnableLastShotPosition();
    // Hiding also turns DropTheBall back into SetTheBall.
    void Hide();
    void Show();
    void Initialize();
    bool IsVisible() const { return visible_; }
    bool IsAtGreen() const override { return SurfaceTagBelow() == "green"; }
    bool IsAtBunker() const override { return SurfaceTagBelow() == "bunker"; }
    void SetVisible(bool visible);
    void SaveInitial() { initialPosition_ = transform().position(); }
    engine::Vector3 initialPosition() const { return initialPosition_; }
    void SetMode(ServeMode mode) { serveMode = mode; }
    void SetModeDropTheBall();
    void SetModeSetTheBall();
    void SetPosition(const engine::Vector3& position);

    bool enabled = false;

private:
    void EnableAt(const engine::Vector3& position);
    // Tag of the first course surface straight below the zone; empty when there is none.
    std::string SurfaceTagBelow() const;

    bool visible_ = true;
    engine::Vector3 initialPosition_;
};

}  // namespace Tarsel
