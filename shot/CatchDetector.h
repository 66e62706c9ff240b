#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/TriggerListener.h"

namespace Tarsel {

// A tracked hand's volume that picks an object up between the thumb and two fingers and lets it
// go when the grip opens.
class CatchDetector : public engine::Component, public engine::ITriggerListener {
public:
    static constexpr int kIndex = 0;
    static constexpr int kMiddle = 1;
    static constexpr int kRing = 2;
    static constexpr int kLittle = 3;

    bool thumbPresent = false;
    std::array<bool, 4> otherPresent{};
    // Layer names of the objects that can be caught.
    std::vector<std::string> catchableObjects;
    // Share of the remaining distance to the hand covered each frame.
    float catchSpeed = 0.2f;
    engine::Ref<engine::Transform> catchingObject;
    engine::Ref<engine::Transform> prevParent;
    bool prevUseGravity = false;
    bool prevIsKinematic = false;
    bool prevIsTrigger = false;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void Update() override;

    bool CanCatch() const;
    bool IsHolding() const;

private:
    void Track(engine::Collider& other, bool present);
    void UpdateCatch();
    void Catch();
    void Release();
};

}  // namespace Tarsel
