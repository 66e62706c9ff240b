/*
 * Evaluates a colour ramp from two independent key lists, one for colour and one for alpha.
 * SetKeys does the sorting that Sample's forward search relies on, and Evaluate joins the two
 * results.
 */
#include "engine/math/Gradient.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value none, Get get) {
    if (keys.empty()) {
        return none;
    }
    if (time <= keys.front().time) {
        return get(keys.front());
    }
    // The first key at or after time ends the segment. The key before it lies strictly earlier, so
    // the two times always differ here.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float t = Mathf::InverseLerp(a.time, b.time, time);
            return get(a) + (get(b) - get(a)) * t;
        }
    }
    return get(keys.back());
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    // A stable sort keeps keys of equal time in the given order, which allows a hard step: with
    // two keys at 0.5, time 0.5 yields the first, and just above it the blend starts from the
    // second.
    std::stable_sort(colorKeys_.begin(), colorKeys_.end(),
                     [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(),
                     [](const AlphaKey& a, const AlphaKey& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    const Color rgb =
        Sample(colorKeys_, time, Color::white(), [](const ColorKey& k) { return k.color; });
    const float alpha = Sample(alphaKeys_, time, 1.0f, [](const AlphaKey& k) { return k.alpha; });
    // The alpha inside a colour key is dropped; only alpha keys count.
    return Color(rgb.r, rgb.g, rgb.b, alpha);
}

}  // namespace engine
