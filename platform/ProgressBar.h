#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RichText.h"

namespace Tarsel {

// A bar scaled horizontally with a download's progress, under a title.
class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::Transform> bar;
    engine::Ref<engine::RichText> title;

    // `percent` from 0 to 1.
    void OnProgress(float percent);
    void SetTitle(const std::string& text);
};

}  // namespace Tarsel
