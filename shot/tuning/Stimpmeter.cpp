/*
 * Keeps a ball and a green ready for repeated rolls. Start puts the ball in stimpmeter mode and
 * sets the friction; after that Update shows the distance on each frame and polls the two buttons.
 * Reset applies the friction again before the new roll, so a changed reading takes effect there.
 */
#include "shot/tuning/Stimpmeter.h"

#include <cmath>
#include <memory>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/ImmediateGui.h"
#include "shot/tuning/SurfaceFriction.h"

namespace Tarsel {

void Stimpmeter::Start() {
    if (ball) {
        ball->stimpmeterMode = true;
        ball->stimpmeterLandingSpeed = landingSpeed;
        // A zero start position counts as unset and is replaced by the place where the ball stands
        // in the scene.
        if (startPosition == engine::Vector3::zero()) {
            startPosition = ball->transform().position();
        }
    }
    UpdateFriction();
}

void Stimpmeter::UpdateFriction() {
    // Friction falls as the reading rises: 0.0576 * 10 / 10 = 0.0576 at a reading of 10, and 0.576
    // / 12 = 0.048 at 12.
    SetFrictionFromGreenSpeed(terrain.get(), speed, referenceFriction * 10.0f, "Stimpmeter");
}

void Stimpmeter::Reset() {
    UpdateFriction();
    if (!ball) {
        return;
    }
    if (engine::Rigidbody* body = ball->RigidBody()) {
        body->SetVelocity(engine::Vector3::zero());
        body->SetAngularVelocity(engine::Vector3::zero());
        body->SetPosition(startPosition);
    }
    ball->transform().SetPosition(startPosition);
    ball->OnClubHit();
}

void Stimpmeter::SetDown() {
    if (!ball) {
        return;
    }
    const engine::Vector3 spot(0.0f, 0.023f, 0.0f);
    if (engine::Rigidbody* body = ball->RigidBody()) {
        body->SetPosition(spot);
    }
    ball->transform().SetPosition(spot);
}

float Stimpmeter::Distance() const {
    // Only x counts, measured from the world's origin, so sideways drift adds nothing; x = 3 reads
    // 9.84 ft.
    return ball ? ball->transform().position().x * conversion : 0.0f;
}

void Stimpmeter::Update() {
    if (txtDistance) {
        txtDistance->SetText(engine::FormatInvariant("{0:0.00}", Distance()) + " ft");
    }
    if (engine::ImmediateGui::Button(engine::Rect(10, 30, 100, 30), "Reset")) {
        Reset();
    }
    if (engine::ImmediateGui::Button(engine::Rect(10, 70, 100, 30), "Set down")) {
        SetDown();
    }
}

}  // namespace Tarsel
