#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace Tarsel {

// A retry or cancel panel inside a screen, shown after a failed service load.
class RetryMessage : public engine::Component {
public:
    std::function<void()> _onRetry;
    std::function<void()> _onCancel;

    void ShowMessage(std::function<void()> onRetry, std::function<void()> onCancel);
    void HideMessage();
    void OnRetryClicked();
    void OnCancelClicked();
};

}  // namespace Tarsel
