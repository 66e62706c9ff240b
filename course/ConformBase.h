#pragma once

#include <string>

#include "engine/core/Component.h"

namespace Tarsel {

// Base of the components that lay a flat object onto the ground below it.
class ConformBase : public engine::Component {
public:
    int layerMask = 0;
    std::string targetTag;
    // How far above the object the downward ray starts.
    float maxHeight = 10.0f;
    float offset = 0.0f;
    // Off: the object conforms only when asked, and stops being stepped.
    bool conformOnUpdate = true;

    virtual void Conform() {}

    void Update() override;
};

// Lifts or lowers the object onto the ground hit straight below it, optionally turning it to lie
// along the ground's normal.
class QuadConform : public ConformBase {
public:
    bool enableRotation = false;
    bool localRotation = false;

    void Conform() override;
};

}  // namespace Tarsel
