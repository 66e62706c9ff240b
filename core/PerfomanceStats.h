#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Tarsel {

// Developer overlay: the mean frame time and rate of the last frames and the memory in use.
class PerfomanceStats : public engine::Component {
public:
    engine::Ref<engine::Text> frametimeDisplay;
    // Frame durations in seconds, newest first.
    std::deque<float> samples;
    std::size_t totalSamples = 250;

    void Update() override;
    // The label's text for the samples as they are and the given memory counters.
    std::string StatsText(std::uint64_t totalBytes, std::uint64_t gpuBytes) const;
};

}  // namespace Tarsel
