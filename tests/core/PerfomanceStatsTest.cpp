/*
 * Checks the frame time average over a limited number of samples, and the log lines written when
 * an object is switched off and on.
 */
#include <gtest/gtest.h>

#include "core/LogEnable.h"
#include "core/PerfomanceStats.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/support/WorldTest.h"

namespace {

using Tarsel::PerfomanceStats;

class PerfomanceStatsTest : public testing_support::WorldTest {};

TEST_F(PerfomanceStatsTest, TheMeanCoversTheLastSamplesOnly) {
    auto& stats = Create("Stats").AddComponent<PerfomanceStats>();
    auto& label = Create("Label").AddComponent<engine::Text>("");
    stats.frametimeDisplay = &label;
    stats.totalSamples = 4;
    Step(3, 0.04f);
    // Four fast frames push out the three slow ones: the mean is 20 ms, or 50 fps. Over all seven
    // it would be about 28.57 ms.
    Step(4, 0.02f);
    ASSERT_EQ(stats.samples.size(), 4u);
    EXPECT_EQ(stats.StatsText(12'340'000, 0),
              "Total time:20.00ms fps:50.00\nTotal Memory:12.34Mbs\nGPU Memory:.00Mbs\n");
    // The label shows live memory figures, so the comparison stops before them.
    EXPECT_NE(label.text().find("Total time:20.00ms fps:50.00\nTotal Memory:"), std::string::npos);
}

TEST_F(PerfomanceStatsTest, LogEnableTellsWhenItsObjectIsSwitched) {
    engine::SceneObject& panel = Create("ScorePanel");
    panel.AddComponent<Tarsel::LogEnable>();
    Step();
    panel.SetActive(false);
    panel.SetActive(true);
    EXPECT_TRUE(log().ContainsExactly("LogEnable: disabled ScorePanel"));
    EXPECT_TRUE(log().ContainsExactly("LogEnable: enabled ScorePanel"));
}

}  // namespace
