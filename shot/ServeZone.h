#pragma once

#include <memory>
#include <string>

#include "course/PlaneConform.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "platform/DontShowAgainButton.h"
#include "shot/IZoneCheck.h"
#include "shot/ServeMode.h"

namespace engine {
class SceneObject;
class Texture;
class Transform;
}  // namespace engine

namespace Tarsel {

// The zone where the player sets or drops the ball. Before the ball is set it answers for the
// lie below it, so a computer opponent can choose its club from the zone.
class ServeZone : public engine::Component, public IZoneCheck {
public:
    static constexpr float kDropHeight = 200.0f;
    static constexpr float kPracticeTeleportSeparation = 0.8f;

    ServeMode serveMode = ServeMode::SetTheBall;
    // Terrain for placing the disc; with none (0) the zone takes the point it is given.
    int terrainMask = 0;
    int grassMask = -1;  // course surfaces for the lie questions
    engine::Ref<engine::SceneObject> container;
    std::shared_ptr<engine::Texture> texSetTheBall;
    std::shared_ptr<engine::Texture> texDropTheBall;
    std::shared_ptr<engine::Texture> texSelectAClub;
    std::shared_ptr<engine::Texture> texOpponentTurn;
    engine::Ref<engine::Renderer> image;
    engine::Ref<engine::SceneObject> arrow;
    // The disc, draped over the ground wherever the zone stands.
    engine::Ref<PlaneConform> serveConform;
    float rotationSpeed = 0.1f;
    bool isOpponentZone = false;
    engine::Ref<DontShowAgainButton> selectClub;
    engine::Ref<DontShowAgainButton> setBall;
    engine::Ref<DontShowAgainButton> dropBall;
    engine::Ref<DontShowAgainButton> directionHelp;
    engine::Ref<DontShowAgainButton> topographyHelp;
    engine::Vector3 posAtBallLocalSpace;
    bool posAtBallLocalSpaceValid = false;
    engine::Vector3 hitPlayerForward = engine::Vector3::forward();
    // The pictures of the set and drop modes on the disc (besides its texture).
    engine::Ref<engine::SceneObject> setPicture;
    engine::Ref<engine::SceneObject> dropPicture;

    bool IsVisible() const;
    void SetVisible(bool visible);
    void Show();
    // Hiding also turns DropTheBall back into SetTheBall.
    void Hide();
    void Initialize();
    void SaveInitial();
    engine::Vector3 initialPosition() const { return initialPosition_; }
    // At the local player's hit: the zone's offset from the ball and the player's facing.
    void SaveHitPosition();
    // Drops the disc on the terrain below `position`; where the ray finds none it stays put.
    void SetPosition(const engine::Vector3& position);
    void SetRotation(const engine::Quaternion& rotation);
    // Beside the ball as it was at the local hit, turned with the player's stance; else on it.
    void SetBallPosition();
    void SetInFrontOfPlayer(float separation);
    void EnableInitial() { EnablePosition(initialPosition_); }
    void EnablePosition(const engine::Vector3& position);
    // At the ball's last hit position, when the ball has one.
    void EnableLastShotPosition();
    void EnableHolePosition();
    void EnableBallPosition();
    void EnablePlayerPosition();
    void EnablePlayerPosition(int) {}

    void SetMode(ServeMode mode);
    void SetModeSetTheBall();
    void SetModeDropTheBall();
    void SetModeSelectAClub();
    void SetModeOpponentTurn();
    bool IsDropTheBall() const;

    // The ball may be served at `target`.
    bool CanServe(const engine::Vector3& target) const;
    bool PositionAtServeZone(const engine::Vector3& position) const;
    bool PlayerAtServeZone() const;
    bool IsAtGreen() const override { return SurfaceTagBelow() == "green"; }
    bool IsAtBunker() const override { return SurfaceTagBelow() == "bunker"; }

    void Update() override;
    void OnDisable() override;

private:
    void SetTexture(const std::shared_ptr<engine::Texture>& texture);
    void AimArrow();
    // Tag of the first course surface straight below the zone; empty when there is none.
    std::string SurfaceTagBelow() const;

    engine::Vector3 initialPosition_;
    // The visibility when the zone has no container of its own.
    bool visible_ = true;
};

}  // namespace Tarsel
