#include "platform/TextGlowAnimation.h"

#include <array>

namespace Tarsel {

namespace {
constexpr const char* kStep = "Glow";
const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1.0f);
}  // namespace

void TextGlowAnimation::Start() {
    text = GetComponent<engine::RichText>();
    if (text) {
        text->enableVertexGradient = true;
    }
}

void TextGlowAnimation::OnEnable() {
    Schedule();
}

void TextGlowAnimation::OnDisable() {
    CancelInvoke(kStep);
}

void TextGlowAnimation::Schedule() {
    Invoke(kStep, time, [this] {
        Glow();
        Schedule();
    });
}

void TextGlowAnimation::Glow() {
    if (!text) {
        return;
    }
    auto& g = text->colorGradient;
    std::array<engine::Color*, 4> corners = {&g.topLeft, &g.topRight, &g.bottomLeft,
                                             &g.bottomRight};
    // The first corner still of the colour being swept away takes the other one, and so do all
    // corners before it; with none left the sweep turns.
    const engine::Color& from = inv ? kGrey : kWhite;
    const engine::Color& to = inv ? kWhite : kGrey;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (*corners[i] == from) {
            for (std::size_t j = 0; j < corners.size(); ++j) {
                *corners[j] = j <= i ? to : from;
            }
            return;
        }
    }
    inv = !inv;
}

}  // namespace Tarsel
