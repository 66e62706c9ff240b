#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameRunner.h"
#include "engine/core/Log.h"
#include "tests/app/HeadlessPlay.h"

namespace {

using Tarsel::App::ParseCommandLine;

TEST(CameraLogOption, NamesTheFileAndRefusesAnEmptyOne) {
    auto parsed = ParseCommandLine({"--camera-log", "cameras.tsv"});
    ASSERT_EQ(parsed.error, "");
    ASSERT_TRUE(parsed.options.cameraLog);
    EXPECT_EQ(parsed.options.cameraLog->string(), "cameras.tsv");
    EXPECT_EQ(ParseCommandLine({"--camera-log"}).error, "--camera-log needs a value");
    EXPECT_EQ(ParseCommandLine({"--camera-log", ""}).error, "--camera-log needs a file");
}

struct Row {
    long long frame = 0;
    std::string camera;
    std::string shot;
    float x = 0, y = 0, z = 0;
};

std::vector<Row> ReadRows(const std::filesystem::path& path, std::string& header) {
    std::ifstream in(path);
    std::getline(in, header);
    std::vector<Row> rows;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row row;
        double time = 0;
        fields >> row.frame >> time >> row.camera >> row.shot >> row.x >> row.y >> row.z;
        rows.push_back(row);
    }
    return rows;
}

// A drive on the first forest hole, played as a new user plays it headless: the broadcast
// camera stands behind the player at address, chases the ball through its flight and frames the
// landing from beyond it, in that order.
TEST(CameraLogRun, ADriveSwitchesFromAddressToFlightToLanding) {
    apptest::HeadlessPlay play("camera-log-run", R"({
  "courseId": "forest", "scene": "ForestClassic", "scoreType": 0, "gameMode": 0,
  "numHoles": 1,
  "holesInfo": [{"name": "Hole 1", "holeNum": 1, "par": 4, "handicap": 1}]
})",
                               apptest::OneSwingTimeline(113));
    const auto logFile = play.folder() / "cameras.tsv";
    ASSERT_EQ(play.Run(3000, {"--camera-log", logFile.string()}), 0);
    std::string header;
    const std::vector<Row> rows = ReadRows(logFile, header);
    const int stops = static_cast<int>(play.stops.size());
    EXPECT_EQ(header, "frame\ttime\tcamera\tshot\tx\ty\tz\tpitch\tyaw\troll");
    ASSERT_EQ(rows.size(), 3000u) << "one line per frame";
    EXPECT_EQ(stops, 1);

    // The shots in the order they came, each once per run of frames.
    std::vector<std::string> shots;
    std::vector<const Row*> firstOf;
    std::vector<const Row*> lastOf;
    for (const Row& row : rows) {
        if (row.camera != "Camera7") {
            continue;
        }
        if (shots.empty() || shots.back() != row.shot) {
            shots.push_back(row.shot);
            firstOf.push_back(&row);
            lastOf.push_back(&row);
        }
        lastOf.back() = &row;
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_EQ(shots[0], "Address");
    EXPECT_EQ(shots[1], "Flight");
    EXPECT_EQ(shots[2], "Landing");
    // The flight shot travels with the ball, far down the hole.
    const float dx = lastOf[1]->x - firstOf[1]->x;
    const float dz = lastOf[1]->z - firstOf[1]->z;
    EXPECT_GT(dx * dx + dz * dz, 50.0f * 50.0f);
    // The landing is framed from far down the hole, not from the tee.
    const float lx = firstOf[2]->x - firstOf[0]->x;
    const float lz = firstOf[2]->z - firstOf[0]->z;
    EXPECT_GT(lx * lx + lz * lz, 100.0f * 100.0f);
    // Every position of the flexible camera is a number.
    for (const Row& row : rows) {
        if (row.camera == "Camera7") {
            EXPECT_TRUE(std::isfinite(row.x) && std::isfinite(row.y) && std::isfinite(row.z))
                << "frame " << row.frame;
        }
    }
}

}  // namespace
