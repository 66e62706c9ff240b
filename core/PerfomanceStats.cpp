/*
 * Collects one frame time per Update, keeps the newest totalSamples of them and writes their mean,
 * the rate and two memory counters to a label.
 */
#include "core/PerfomanceStats.h"

#include "engine/core/Format.h"
#include "engine/core/MemoryCounters.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Tarsel {

// The rate is the inverse of the mean time, not a mean of rates: samples of 0.010 and 0.030 s give
// 20.00 ms and 50.00 fps. Without samples, or with a mean of 0, the rate is 0. A megabyte counts
// as 1,000,000 bytes.
std::string PerfomanceStats::StatsText(std::uint64_t totalBytes, std::uint64_t gpuBytes) const {
    double sum = 0.0;
    for (float sample : samples) {
        sum += sample;
    }
    const double mean = samples.empty() ? 0.0 : sum / static_cast<double>(samples.size());
    std::string text =
        engine::Format("Total time:{0}ms fps:{1}\n", engine::Format("{0:00.00}", mean * 1000.0),
                       engine::Format("{0:###.00}", mean > 0.0 ? 1.0 / mean : 0.0));
    text +=
        engine::Format("Total Memory:{0}Mbs\n",
                       engine::Format("{0:##.00}", static_cast<double>(totalBytes) / 1000000.0));
    text += engine::Format("GPU Memory:{0}Mbs\n",
                           engine::Format("{0:##.00}", static_cast<double>(gpuBytes) / 1000000.0));
    return text;
}

void PerfomanceStats::Update() {
    samples.push_front(engine::Time::unscaledDeltaTime());
    // A loop, so lowering totalSamples at run time trims the surplus at once.
    while (samples.size() > totalSamples) {
        samples.pop_back();
    }
    if (frametimeDisplay) {
        frametimeDisplay->SetText(
            StatsText(engine::MemoryCounters::TotalAllocatedBytes(),
                      engine::MemoryCounters::GraphicsDriverAllocatedBytes()));
    }
}

}  // namespace Tarsel
