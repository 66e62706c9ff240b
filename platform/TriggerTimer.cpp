/*
 * Keeps at most one call pending: enabling and the manual call both cancel first.
 */
#include "platform/TriggerTimer.h"

namespace Tarsel {

void TriggerTimer::OnEnable() {
    CancelInvoke("_callEvent");
    Invoke("_callEvent", seconds, [this] { _callEvent(); });
}

void TriggerTimer::CallEvent() {
    CancelInvoke("_callEvent");
    _callEvent();
}

}  // namespace Tarsel
