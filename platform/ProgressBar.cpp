/*
 * Stretches a bar along x to the given fraction and sets its title; an unset reference is skipped.
 */
#include "platform/ProgressBar.h"

namespace Tarsel {

void ProgressBar::OnProgress(float percent) {
    if (bar) {
        bar->SetLocalScale(engine::Vector3(percent, 1.0f, 1.0f));
    }
}

void ProgressBar::SetTitle(const std::string& text) {
    if (title) {
        title->SetText(text);
    }
}

}  // namespace Tarsel
