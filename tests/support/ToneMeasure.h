#pragma once

#include <cmath>
#include <vector>

namespace testing_support {

// The frequency of a tone from its rising zero crossings; 0 with fewer than two.
inline double MeasuredFrequency(const std::vector<float>& samples, int rate) {
    std::vector<double> rises;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            rises.push_back(static_cast<double>(i));
        }
    }
    if (rises.size() < 2) {
        return 0.0;
    }
    return (static_cast<double>(rises.size()) - 1.0) * rate / (rises.back() - rises.front());
}

// The root mean square of the samples.
inline double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (float s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

}  // namespace testing_support
