/*
 * Counts a displayed integer towards a target over several updates. SetValue fixes the target and
 * the direction in mult, Update moves the float `current`, and Show writes its whole part to the
 * label. A mult of 0 means no count is running.
 */
#include "platform/NumberAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace Tarsel {

void NumberAnimation::Start() {
    // Starts at the target, so the first display does not count up.
    current = static_cast<float>(target);
    richText = GetComponent<engine::RichText>();
    text = GetComponent<engine::Text>();
    audioSource = GetComponent<engine::AudioSource>();
    Show();
}

void NumberAnimation::Show() {
    const int shown = static_cast<int>(std::trunc(current));
    // With numDigits 4 the format becomes {0:D4}. A rich-text label takes precedence over a plain
    // one.
    const std::string digits = "{0:D" + std::to_string(numDigits) + "}";
    if (richText) {
        const std::string width = engine::ToString(monospace, "0.0", engine::Culture::Invariant());
        richText->SetText(engine::Format("<mspace=" + width + "em>" + digits + "</mspace>", shown));
    } else if (text) {
        text->SetText(engine::Format(digits, shown));
    }
}

void NumberAnimation::SetValue(int value, bool animate) {
    if (current == static_cast<float>(value)) {
        return;
    }
    if (!animate) {
        mult = 0;
        target = value;
        current = static_cast<float>(value);
        Show();
        return;
    }
    mult = static_cast<float>(value) > current ? 1 : -1;
    target = value;
    if (audioSource) {
        audioSource->Play();
    }
}

void NumberAnimation::Update() {
    const float goal = static_cast<float>(target);
    // mult keeps its sign after arrival; reaching the goal is what ends the count.
    if (!((mult == 1 && current < goal) || (mult == -1 && current > goal))) {
        return;
    }
    const float delta = engine::Time::deltaTime();
    // delta is a divisor below, so zero must not get through.
    if (delta <= 0.0f) {
        return;
    }
    const float step = std::max(std::fabs(goal - current) * speed / 100.0f, speed);
    current += static_cast<float>(mult) * step / delta;
    // Overshooting lands exactly on the goal, so the count cannot swing back and forth.
    if ((mult == 1 && current > goal) || (mult == -1 && current < goal)) {
        current = goal;
    }
    if (audioSource && !audioSource->isPlaying()) {
        audioSource->Play();
    }
    Show();
}

}  // namespace Tarsel
