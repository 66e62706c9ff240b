/*
 * Drives the ball's trail through two materials that share one colour and differ in which of them
 * is drawn first. OnPoleHit puts the opaque one first and starts emission at the hit position;
 * FadeAway puts the transparent one first and sets fadingAway, after which Update lowers its alpha
 * until the trail is cleared. Reset cancels a running fade, so a new hit or a placed ball never
 * inherits one.
 */
#include "shot/BallTrail.h"

#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "presentation/GraphicSettings.h"
#include "round/GolfManager.h"
#include "shot/BallState.h"
#include "shot/ClubType.h"

namespace Tarsel {

namespace {

constexpr const char* kBaseColor = "_BaseColor";

void SetBaseColor(const std::shared_ptr<engine::Material>& material, const engine::Color& color) {
    if (material) {
        material->SetColor(kBaseColor, color);
    }
}

}  // namespace

// The lookup is repeated until it succeeds and then kept. It may return null, in which case the
// callers fall back to white and an intensity of 8.
GraphicSettings* BallTrail::Settings() {
    if (!settings) {
        if (GolfManager* gm = GolfManager::instance()) {
            settings = gm->gameObject().GetComponent<GraphicSettings>();
        }
    }
    return settings.get();
}

engine::Color BallTrail::TrailColor() {
    const GraphicSettings* s = Settings();
    return s != nullptr ? s->trailColor : engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void BallTrail::Reset() {
    fadingAway = false;
    currentAlpha = 1.0f;
    if (normalTrail) {
        normalTrail->Clear();
    }
}

void BallTrail::UseFirst(const std::shared_ptr<engine::Material>& first) {
    if (normalTrail) {
        // The other material takes the second slot, so both stay on the renderer whichever leads.
        normalTrail->SetMaterials({first, first == matOpaque ? matTransparent : matOpaque});
    }
    engine::Color color = TrailColor();
    color.a = 1.0f;
    SetBaseColor(matOpaque, color);
    SetBaseColor(matTransparent, color);
}

void BallTrail::OnPoleHit() {
    UseFirst(matOpaque);
    Reset();
    // This has to follow UseFirst, which leaves both materials at alpha 1; here the player's
    // intensity is put back.
    UpdateMaterial();
    GolfManager* gm = GolfManager::instance();
    // The check comes after Reset, so a putt without a trail still drops the old points and ends a
    // fade.
    if (gm != nullptr && gm->clubType == ClubType::Putt &&
        world().prefs().GetInt(kGreenTrailKey, 0) != 1) {
        return;
    }
    if (!normalTrail) {
        return;
    }
    if (const BallState* ball = GetComponent<BallState>()) {
        normalTrail->transform().SetPosition(ball->data.hitPosition);
    }
    normalTrail->gameObject().SetActive(true);
    normalTrail->emitting = true;
}

// The transparent material leads because it is the one whose alpha Update lowers.
void BallTrail::FadeAway() {
    fadingAway = true;
    currentAlpha = 1.0f;
    UseFirst(matTransparent);
}

void BallTrail::OnPlaceBall() {
    Reset();
    UpdateMaterial();
}

void BallTrail::OnWaitBall() {
    Reset();
    UpdateMaterial();
}

// Only emission ends; the points already laid stay until they are cleared or expire.
void BallTrail::StopTrail() {
    if (normalTrail) {
        normalTrail->emitting = false;
    }
}

void BallTrail::ClearTrail() {
    if (normalTrail) {
        normalTrail->Clear();
        normalTrail->gameObject().SetActive(false);
    }
}

bool BallTrail::IsNormalTrailActive() const {
    return normalTrail && normalTrail->gameObject().activeSelf();
}

void BallTrail::UpdateMaterial() {
    const GraphicSettings* s = Settings();
    // Intensity is on a scale of ten: the fallback 8 gives an opacity of 0.8.
    UpdateMaterial((s != nullptr ? s->trailIntensity : 8.0f) / 10.0f);
}

void BallTrail::UpdateMaterial(float opacity) {
    engine::Color color = TrailColor();
    // Below this nothing would be seen anyway: fully transparent.
    color.a = opacity < 0.005f ? 0.0f : opacity;
    SetBaseColor(matOpaque, color);
    SetBaseColor(matTransparent, color);
}

void BallTrail::Update() {
    if (!fadingAway) {
        return;
    }
    // At 0.5 per second a 0.02 s frame takes 0.01 off. The last step may overshoot zero, hence the
    // floor on the colour's alpha.
    currentAlpha -= kFadeSpeed * engine::Time::deltaTime();
    engine::Color color = TrailColor();
    color.a = currentAlpha > 0.0f ? currentAlpha : 0.0f;
    SetBaseColor(matTransparent, color);
    if (currentAlpha <= 0.0f) {
        fadingAway = false;
        currentAlpha = 1.0f;
        if (normalTrail) {
            // Emission stops before the clear so that no new points follow. The trail object stays
            // active, unlike after ClearTrail.
            normalTrail->emitting = false;
            normalTrail->Clear();
        }
    }
}

}  // namespace Tarsel
