#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Vector3.h"
#include "shot/BallState.h"

namespace engine {
class Rigidbody;
}

namespace Tarsel {

class Club;
class DDAManager;

// What the adaptive shot correctors share: a help level between 0 and 1 kept in the
// preference store, scaled by the player's handicap, lowered after good shots and raised when
// help was needed.
class DDABase : public engine::Component {
public:
    static constexpr const char* greenTag = "green";
    static constexpr const char* fairwayTag = "rough1";
    static constexpr const char* firstcutTag = "rough2";
    static constexpr const char* teeTag = "tee";
    static constexpr float defaultDDALevel = 0.5f;
    static constexpr float averageGreenRadious = 24.0f;
    static constexpr float kScratchHandicap = 48.0f;

    float ddaIncrement = 0.1f;
    float ddaDecrement = 0.05f;
    float allowedError = 30.0f;
    float minHitSpeed = 0.5f;
    bool overrideDDALevel = false;
    float manualDDALevel = 1.0f;
    engine::Ref<BallState> ball;
    engine::Ref<DDAManager> dda;

    // The help is scaled by the player's handicap.
    static bool& limitedByHandicap() { return limitedByHandicap_->value; }

    virtual void Initialize();
    virtual bool CheckConditions();
    virtual bool BadPrediction();
    virtual std::string GetPrefsToken() const = 0;
    virtual void OnClubHit();
    virtual void CorrectByDDA() = 0;
    // Clamped into [0, 1] and stored.
    virtual void SetDDALevel(float level);

    // The level in effect: the manual one, or the stored one scaled by the handicap; always in
    // [0, 1].
    float GetDDALevel() const;
    float ddaLevel() const { return ddaLevel_; }
    float DistanceToHole() const;
    bool CanReachHole(float offset) const;

    void Start() override;

protected:
    // The force and direction help: a full shot (no putter) played off the green.
    bool FullShotConditions();
    // A full shot's landing is bad also off the green when the green is in reach.
    bool FullShotBadPrediction();
    Club* SelectedClub() const;
    engine::Rigidbody* BallBody() const;
    engine::Vector3 HolePosition() const;
    // The selected club's longest carry, in metres.
    float AverageDistance() const;

    float ddaLevel_ = 1.0f;

private:
    struct Flag {
        bool value = true;
    };
    inline static engine::WorldLocal<Flag> limitedByHandicap_;
};

}  // namespace Tarsel

// The manager and its correctors refer to each other; both are complete wherever either is used.
#include "shot/DDAManager.h"  // IWYU pragma: keep
